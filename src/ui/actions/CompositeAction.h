#pragma once

#include "ui/actions/DurationAction.h"

#include <vector>

namespace Zarel::Ui {

/// Runs its children side by side, and lets go of each as it finishes. It is as long as the longest.
class CompositeAction : public DurationAction {
public:
    explicit CompositeAction(std::vector<ActionPtr> children = {});

    /// Adds a child. Doing so once the group has started is logged.
    CompositeAction& And(ActionPtr with);

    /// How many children it was ever given.
    int Count() const { return count; }

    /// Measures the unfinished children afresh.
    void SetDuration();
    using DurationAction::SetDuration;

    bool Update(float dt) override;
    void Finish() override;

    /// Raises `InvalidOperationError`: the finished children are gone.
    void Rewind() override;

private:
    std::vector<ActionPtr> unfinished;
    int count = 0;
};

std::shared_ptr<CompositeAction> Together(std::vector<ActionPtr> actions = {});

inline namespace CompositeActionExtension {

/// Both at once. If either is a parallel group already, that group takes in the other and is the result.
std::shared_ptr<CompositeAction> And(ActionPtr first, ActionPtr with);

}  // namespace CompositeActionExtension
}  // namespace Zarel::Ui
