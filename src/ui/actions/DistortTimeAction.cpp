/*
 * Drives a wrapped action along a reshaped clock. Its own clock runs evenly; each step turns
 * progress into eased progress, and moves the inner action by the difference between that point
 * and where it stands. The factories check their arguments up front and return closures that own
 * their data, and the free functions pair those closures with an action.
 */
#include "ui/actions/DistortTimeAction.h"

#include "base/Errors.h"
#include "base/text/Format.h"
#include "foundation/numbers/MathUtilities.h"
#include "ui/actions/BezierCurve.h"

#include <algorithm>

namespace Zarel::Ui {

DistortTimeAction::EaseFunction DistortTimeAction::BezierEaseFunction(std::vector<float> controlPoints) {
    if (controlPoints.size() < 2)
        throw Base::ArgumentError("A distort time action must have an order of at least 2");
    if (controlPoints.front() != 0)
        throw Base::ArgumentError("The first element in a distort time action's control points must be 0");
    if (controlPoints.back() != 1)
        throw Base::ArgumentError("The last element in a distort time action's control points must be 1");
    // Equal neighbours pass: {0, 0, 1} is allowed and gives t squared.
    if (!std::ranges::is_sorted(controlPoints))
        throw Base::ArgumentError(
            "The elements in a distort time action's control points must be monotonically increasing");
    return [points = std::move(controlPoints)](float t) { return EvaluateTimeCurve(points, t); };
}

DistortTimeAction::EaseFunction DistortTimeAction::PolynomialEaseFunction(float power) {
    // Written as a negation so that NaN is refused too.
    if (!(power > 0))
        throw Base::ArgumentError(Base::Format("Bad power {0}; powers must be positive", power));
    return [power](float t) { return Util::MathUtilities::TweenTime(t, power); };
}

DistortTimeAction::DistortTimeAction(ActionPtr action, EaseFunction function)
    : DurationAction(0), action(std::move(action)), easeFunction(std::move(function)) {
    // `this->` matters: the parameter of the same name has already been moved from.
    if (!this->action)
        throw Base::ArgumentError("A DistortTimeAction needs an action to ease.");
    SetDuration(this->action->Duration());
}

bool DistortTimeAction::Update(float dt) {
    const bool finished = DurationAction::Update(dt);
    // With a length of 2 s, progress 0.5 eased to 0.25 aims at 0.5 s; an inner action at 0.3 s is
    // stepped by 0.2. Where the curve dips or stands still the step is not positive, and the inner
    // action waits.
    if (const float step = Duration() * easeFunction(Progress()) - action->Elapsed(); step > 0)
        action->Update(step);
    // Rounding or a curve that stops short of 1 can leave the inner action just before its end, so
    // it is finished explicitly.
    if (finished)
        action->Finish();
    return finished;
}

void DistortTimeAction::Finish() {
    action->Finish();
    DurationAction::Finish();
}

void DistortTimeAction::Rewind() {
    DurationAction::Rewind();
    // The inner clock must go back as well, or steps would stay negative until eased time caught
    // up with the old position.
    action->Rewind();
}

inline namespace DistortTimeExtensions {

DurationActionPtr Ease(ActionPtr action, DistortTimeAction::EaseFunction function) {
    // The null test comes before the move, and keeps a null from reaching the constructor, which
    // would throw.
    return action ? std::make_shared<DistortTimeAction>(std::move(action), std::move(function)) : nullptr;
}

DurationActionPtr EaseIn(ActionPtr action) {
    // Halfway through the time this curve is at about 0.22.
    return Ease(std::move(action), DistortTimeAction::BezierEaseFunction({0, 0.1f, 0.15f, 1}));
}

DurationActionPtr EaseOut(ActionPtr action) {
    // Halfway through the time this curve is at about 0.78.
    return Ease(std::move(action), DistortTimeAction::BezierEaseFunction({0, 0.85f, 0.9f, 1}));
}

DurationActionPtr EaseInEaseOut(ActionPtr action) {
    // Symmetric: 0.5 at half time, about 0.18 at a quarter.
    return Ease(std::move(action), DistortTimeAction::BezierEaseFunction({0, 0.1f, 0.9f, 1}));
}

DurationActionPtr EasePolynomial(ActionPtr action, float power) {
    // The power is checked before `Ease` sees the action, so a bad one throws even when there is
    // no action.
    return Ease(std::move(action), DistortTimeAction::PolynomialEaseFunction(power));
}

}  // namespace DistortTimeExtensions
}  // namespace Zarel::Ui
