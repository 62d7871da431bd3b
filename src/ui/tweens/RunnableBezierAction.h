#pragma once

#include "base/Delegate.h"
#include "ui/tweens/BezierAction.h"

namespace Zarel::Ui {

/// Hands its channels' values to a callback at every step.
class RunnableBezierAction final : public BezierAction {
public:
    using Updater = Base::Delegate<void(Values)>;

    RunnableBezierAction(float duration, Updater updater, Channels controlPoints)
        : BezierAction(duration, std::move(controlPoints)), onUpdate(std::move(updater)) {}

private:
    void Apply(Values values) override {
        if (onUpdate)
            onUpdate(values);
    }

    Updater onUpdate;
};

}  // namespace Zarel::Ui
