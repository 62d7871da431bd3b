#pragma once

#include "ui/controls/Control.h"

class IGameTable;

/// Lets a touch finish the game's animations up to their next break point.
class AnimationSkipper final : public Zarel::Ui::Control {
public:
    static void Describe(Base::TypeBuilder<AnimationSkipper>& type);

    Motor::Ref<IGameTable> GameController;

    /// Whether it takes the touches in its area for itself. If not, any new touch skips and still reaches its control.
    bool InterceptsTouches() const { return interceptsTouches; }
    void SetInterceptsTouches(bool value);

    /// While this is off it neither takes touches nor watches them.
    bool SkippingEnabled() const { return skippingEnabled; }
    void SetSkippingEnabled(bool value);

private:
    void Update() override;
    bool TouchBegan(const Zarel::Ui::BrisvaleTouch& touch) override;

    bool interceptsTouches = true;
    bool skippingEnabled = true;
};
