#pragma once

#include "ui/controls/Button.h"

/// A click on it moves the slider beside it to the nearest notch, or, if that has only two, to the other one.
class SliderTrack final : public Zarel::Ui::Button {
public:
    static void Describe(Base::TypeBuilder<SliderTrack>& type);

    void Click() override;

private:
    bool TouchEnded(const Zarel::Ui::BrisvaleTouch& touch) override;

    float clickedX = 0;
};
