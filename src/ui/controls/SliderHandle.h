#pragma once

#include "ui/controls/Control.h"

namespace Zarel::Ui {

class ValueSlider;

/// Follows the finger along its slider, clicks into a notch that it comes near, and settles on the nearest when let go.
class SliderHandle final : public Control {
public:
    static void Describe(Base::TypeBuilder<SliderHandle>& type);

    Motor::Ref<Ui::ValueSlider> ValueSlider;
    bool PlaySound = false;  ///< Asks for a tick when the slider next moves the handle.

private:
    bool TouchBegan(const BrisvaleTouch& touch) override;
    bool TouchMoved(const BrisvaleTouch& touch) override;
    bool TouchCanceled(const BrisvaleTouch& touch) override { return TouchEnded(touch); }
    bool TouchEnded(const BrisvaleTouch& touch) override;

    void MoveTo(float x);
};

}  // namespace Zarel::Ui
