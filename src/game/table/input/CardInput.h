#pragma once

#include "ui/controls/Control.h"

class CardController;

/// The control on a touchable card. Touches find it by its collider, so the table needs a `Size3D` over the cards.
class CardInput final : public Zarel::Ui::Control {
public:
    static void Describe(Base::TypeBuilder<CardInput>& type);

    Motor::Ref<::CardController> CardController;

private:
    bool TouchBegan(const Zarel::Ui::BrisvaleTouch& touch) override;
    bool TouchMoved(const Zarel::Ui::BrisvaleTouch& touch) override;
    bool TouchCanceled(const Zarel::Ui::BrisvaleTouch& touch) override;
    bool TouchEnded(const Zarel::Ui::BrisvaleTouch& touch) override;
};
