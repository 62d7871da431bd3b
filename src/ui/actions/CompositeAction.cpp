/*
 * Steps a set of children in parallel and finishes when none is left, whatever its own clock says.
 * Children leave the list as they finish, so what remains is the work still to do, while the
 * recorded length keeps counting those already gone. A child may call back into the group during
 * its own step, and both loops are built to survive that. The free functions join two actions,
 * reusing a group where one is given.
 */
#include "ui/actions/CompositeAction.h"

#include "base/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Zarel::Ui {

CompositeAction::CompositeAction(std::vector<ActionPtr> children) : DurationAction(0), unfinished(std::move(children)) {
    // Nulls go before the count is taken, so they are not counted and the loops can dereference
    // each child unchecked.
    std::erase(unfinished, nullptr);
    count = static_cast<int>(unfinished.size());
    SetDuration();
}

CompositeAction& CompositeAction::And(ActionPtr with) {
    if (Elapsed() > 0)
        Motor::Log::Info("Adding an action to a CompositeAction that has already started. This is bad juju.");
    if (with) {
        // Read the length before the move below empties `with`.
        SetDuration(std::max(Duration(), with->Duration()));
        unfinished.push_back(std::move(with));
        ++count;
    }
    return *this;
}

void CompositeAction::SetDuration() {
    float longest = 0;
    for (const ActionPtr& child : unfinished)
        longest = std::max(longest, child->Duration());
    SetDuration(longest);
}

bool CompositeAction::Update(float dt) {
    SetElapsed(Elapsed() + dt);

    // A child may add to this group or finish it, so no iterator outlives a child's step.
    for (std::size_t index = 0; index < unfinished.size();) {
        // This copy keeps the child alive if its own step empties the list.
        const ActionPtr child = unfinished[index];
        // The size is checked again because a child that finished the group has left nothing at
        // this index to erase.
        if (child->Update(dt) && index < unfinished.size())
            unfinished.erase(unfinished.begin() + static_cast<std::ptrdiff_t>(index));
        else
            ++index;
    }
    return unfinished.empty();
}

void CompositeAction::Finish() {
    while (!unfinished.empty()) {
        // The child is taken off the list before it is finished, so a nested `Finish` carries on
        // with the others and does not reach it again.
        const ActionPtr child = std::move(unfinished.front());
        unfinished.erase(unfinished.begin());
        child->Finish();
        // A lazy child knows its length only now.
        SetDuration(std::max(Duration(), child->Duration()));
    }
    DurationAction::Finish();
}

void CompositeAction::Rewind() {
    throw Base::InvalidOperationError("A CompositeAction cannot be rewound; build a new one.");
}

std::shared_ptr<CompositeAction> Together(std::vector<ActionPtr> actions) {
    return std::make_shared<CompositeAction>(std::move(actions));
}

std::shared_ptr<CompositeAction> CompositeActionExtension::And(ActionPtr first, ActionPtr with) {
    // `first` is tried before `with`, so of two groups the second becomes a single child of the
    // first.
    if (auto group = std::dynamic_pointer_cast<CompositeAction>(first)) {
        if (with)
            group->And(std::move(with));
        return group;
    }
    if (auto group = std::dynamic_pointer_cast<CompositeAction>(with)) {
        group->And(std::move(first));
        return group;
    }
    return Together({std::move(first), std::move(with)});
}

}  // namespace Zarel::Ui
