/*
 * Gives timelines an operator notation by mapping each operator to the function that builds the
 * action. Just two operators decide anything themselves: `*` picks out the endless count, and `&=`
 * deals with missing operands.
 */
#include "ui/actions/Actions.h"

#include <limits>

namespace Zarel::Ui {

std::shared_ptr<CompositeAction> operator&(ActionPtr first, ActionPtr with) {
    return And(std::move(first), std::move(with));
}

std::shared_ptr<SequenceAction> operator+(ActionPtr first, ActionPtr next) {
    return Then(std::move(first), std::move(next));
}

std::shared_ptr<SequenceAction> operator+(ActionPtr first, float seconds) {
    return ThenWait(std::move(first), seconds);
}

// The number comes first, so the wait does too: 0.2f + flight starts the flight after 0.2 seconds.
std::shared_ptr<SequenceAction> operator+(float seconds, ActionPtr next) {
    return Then(Wait(seconds), std::move(next));
}

std::shared_ptr<SequenceAction> operator+(ActionPtr first, Base::Action callback) {
    return ThenRun(std::move(first), std::move(callback));
}

std::shared_ptr<RepeatAction> operator*(ActionPtr action, int count) {
    // The largest int stands for no end and is not counted down; a count of 3 goes to Repeat as it
    // is.
    if (count == std::numeric_limits<int>::max())
        return RepeatForever(std::move(action));
    return Repeat(std::move(action), count);
}

ActionPtr& operator&=(ActionPtr& gathered, ActionPtr with) {
    // Starting empty, adding A gives A itself, and adding B then gives a group of both. An empty
    // `with` changes nothing.
    if (!gathered)
        gathered = std::move(with);
    else if (with)
        gathered = And(gathered, std::move(with));
    return gathered;
}

}  // namespace Zarel::Ui
