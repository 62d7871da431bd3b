#pragma once

#include "base/Delegate.h"
#include "ui/actions/DurationAction.h"

#include <vector>

namespace Zarel::Ui {

/// Runs its children one after the other. Time that one leaves over goes to the next within the same step.
class SequenceAction : public DurationAction {
public:
    explicit SequenceAction(std::vector<ActionPtr> children = {});

    /// These add a child at the end and at the front. Doing so once the sequence has started is logged.
    SequenceAction& Then(ActionPtr next);
    SequenceAction& ButFirst(ActionPtr first);

    int Count() const { return static_cast<int>(actions.size()); }

    /// Sums the children's lengths afresh.
    void SetDuration();
    using DurationAction::SetDuration;

    bool Update(float dt) override;
    void Finish() override;

    /// Rewinds the children that have started, the latest first.
    void Rewind() override;

private:
    std::vector<ActionPtr> actions;
    std::size_t current = 0;
};

std::shared_ptr<SequenceAction> InSequence(std::vector<ActionPtr> actions = {});

inline namespace SequenceActionExtension {

/// One after the other. If either is a sequence already, that sequence takes in the other and is the result.
std::shared_ptr<SequenceAction> Then(ActionPtr action, ActionPtr next);
std::shared_ptr<SequenceAction> ButFirst(ActionPtr action, ActionPtr first);

}  // namespace SequenceActionExtension

inline namespace RunnableActionExtensions {

std::shared_ptr<SequenceAction> ThenWait(ActionPtr first, float seconds);
std::shared_ptr<SequenceAction> ThenRun(ActionPtr first, Base::Action callback);

}  // namespace RunnableActionExtensions
}  // namespace Zarel::Ui
