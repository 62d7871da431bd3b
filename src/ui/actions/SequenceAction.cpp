/*
 * Plays children in order, with `current` marking the one whose turn it is. `Update` passes a
 * step's time along through `TakeTurn` until a child is not done or the list ends. Children stay
 * in the list after finishing, so `Rewind` can take them back. A child may add to the sequence or
 * finish it during its own turn, so the loops read the size afresh. The free functions join two
 * actions, reusing a sequence where one is given.
 */
#include "ui/actions/SequenceAction.h"

#include "engine/core/Log.h"
#include "ui/actions/RunnableAction.h"

#include <algorithm>

namespace Zarel::Ui {

SequenceAction::SequenceAction(std::vector<ActionPtr> children) : DurationAction(0), actions(std::move(children)) {
    std::erase(actions, nullptr);
    SetDuration();
}

SequenceAction& SequenceAction::Then(ActionPtr next) {
    if (Elapsed() > 0)
        Motor::Log::Warning("Adding an action to a SequenceAction that has already started. This may be bad juju.");
    if (next) {
        actions.push_back(std::move(next));
        SetDuration();
    }
    return *this;
}

SequenceAction& SequenceAction::ButFirst(ActionPtr first) {
    if (Elapsed() > 0)
        Motor::Log::Warning(
            "Adding an action to the front of a SequenceAction that has already started. This is bad juju.");
    if (first) {
        actions.insert(actions.begin(), std::move(first));
        SetDuration();
    }
    return *this;
}

void SequenceAction::SetDuration() {
    float sum = 0;
    // One infinite child makes the sum infinite; a lazy child counts as 0 until it is built.
    for (const ActionPtr& child : actions)
        sum += child->Duration();
    SetDuration(sum);
}

bool SequenceAction::Update(float dt) {
    if (current >= actions.size())
        return true;

    // The clock takes the full `dt` first, because `TakeTurn` lowers it.
    SetElapsed(Elapsed() + dt);
    // With children of 1 s and 2 s, a step of 1.5 finishes the first and gives the second 0.5. If
    // nothing is left over, a child of no length still runs in this step, while a timed one waits.
    for (; current < actions.size(); ++current)
        if (!TakeTurn(*actions[current], dt))
            return false;

    // A child that finished the whole sequence has left the position one too far.
    current = actions.size();
    // Brings the clock back to the length if the last step ran past it.
    DurationAction::Finish();
    return true;
}

void SequenceAction::Finish() {
    float length = Duration();
    while (current < actions.size()) {
        // The position moves on before the child is finished, so a nested `Finish` starts at the
        // next child. The copy keeps the child alive if the list changes meanwhile.
        const ActionPtr child = actions[current++];
        const float before = child->Duration();
        child->Finish();
        // A lazy child knows its length only now. A finished repeat tells less than it took, which must not shorten
        // the sequence; one without end has no growth to add.
        if (const float grown = child->Duration() - before; grown > 0)
            length += grown;
    }
    // The length must be set first, since the base `Finish` copies it to the clock.
    SetDuration(length);
    DurationAction::Finish();
}

void SequenceAction::Rewind() {
    DurationAction::Rewind();
    // The child at `current` may be partly run, so it is included: at position 1 of three,
    // children 1 and 0 are rewound. After the end the minimum keeps the index inside the list.
    for (std::size_t started = std::min(current + 1, actions.size()); started > 0; --started)
        actions[started - 1]->Rewind();
    current = 0;
}

std::shared_ptr<SequenceAction> InSequence(std::vector<ActionPtr> actions) {
    return std::make_shared<SequenceAction>(std::move(actions));
}

std::shared_ptr<SequenceAction> SequenceActionExtension::Then(ActionPtr action, ActionPtr next) {
    // The earlier action is tried first, so of two sequences the second becomes one child of the
    // first.
    if (auto sequence = std::dynamic_pointer_cast<SequenceAction>(action)) {
        if (next)
            sequence->Then(std::move(next));
        return sequence;
    }
    if (auto sequence = std::dynamic_pointer_cast<SequenceAction>(next)) {
        if (action)
            sequence->ButFirst(std::move(action));
        return sequence;
    }
    return InSequence({std::move(action), std::move(next)});
}

std::shared_ptr<SequenceAction> SequenceActionExtension::ButFirst(ActionPtr action, ActionPtr first) {
    // The arguments swap places: `first` comes before `action`, and if it is a sequence it is the
    // one extended.
    return Then(std::move(first), std::move(action));
}

std::shared_ptr<SequenceAction> RunnableActionExtensions::ThenWait(ActionPtr first, float seconds) {
    return Then(std::move(first), Wait(seconds));
}

std::shared_ptr<SequenceAction> RunnableActionExtensions::ThenRun(ActionPtr first, Base::Action callback) {
    return Then(std::move(first), Do(std::move(callback)));
}

}  // namespace Zarel::Ui
