#pragma once

#include "base/Delegate.h"
#include "ui/actions/IAction.h"

namespace Zarel::Ui {

/// Holds its timeline until a condition is true, or until it is skipped. It counts as taking no time.
class WaitUntilConditionAction final : public IAction {
public:
    explicit WaitUntilConditionAction(Base::Delegate<bool()> condition) : condition(std::move(condition)) {}

    float Duration() const override { return 0; }
    float Elapsed() const override { return 0; }
    bool Update(float) override { return condition(); }
    void Finish() override {}
    void Rewind() override {}

private:
    Base::Delegate<bool()> condition;
};

inline ActionPtr WaitUntil(Base::Delegate<bool()> condition) {
    return std::make_shared<WaitUntilConditionAction>(std::move(condition));
}

}  // namespace Zarel::Ui
