#pragma once

#include "base/Delegate.h"
#include "engine/animation/Animator.h"
#include "ui/actions/IAction.h"

#include <string>
#include <utility>

namespace Zarel::Ui {

/// Holds its timeline until someone sets `Signaled`, typically at the end of an animator's clip. It counts as taking no
/// time. Skipping it sets the animator's trigger and calls the callback, each if there is one.
class WaitUntilSignaledAction final : public IAction {
public:
    using OnSkipSignal = Base::Action;

    WaitUntilSignaledAction(Motor::Ref<Motor::Animator> animator, OnSkipSignal skipSignal, std::string skipTrigger)
        : animator(std::move(animator)), skipSignal(std::move(skipSignal)), skipTrigger(std::move(skipTrigger)) {}

    bool Signaled = false;  ///< Used up by the step that sees it.

    float Duration() const override { return 0; }
    float Elapsed() const override { return 0; }
    bool Update(float) override { return std::exchange(Signaled, false); }
    void Rewind() override { Signaled = false; }

    void Finish() override {
        if (animator)
            animator->SetTrigger(skipTrigger);
        Signaled = true;
        if (skipSignal)
            skipSignal();
    }

private:
    Motor::Ref<Motor::Animator> animator;
    OnSkipSignal skipSignal;
    std::string skipTrigger;
};

}  // namespace Zarel::Ui
