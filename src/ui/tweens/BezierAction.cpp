#include "ui/tweens/BezierAction.h"

#include "base/Errors.h"
#include "ui/actions/BezierCurve.h"

#include <algorithm>
#include <utility>

namespace Zarel::Ui {

BezierAction::BezierAction(float duration, Channels controlPoints)
    : DurationAction(duration), ControlPoints(std::move(controlPoints)), outputValues(ControlPoints.size()) {
    if (ControlPoints.empty())
        throw Base::ArgumentError("Bezier actions must have at least one array to animate over.");
    if (std::ranges::any_of(ControlPoints, &Channel::empty))
        throw Base::ArgumentError("Bezier action control arrays must have at least one value.");
}

bool BezierAction::Update(float dt) {
    const bool finished = DurationAction::Update(dt);
    if (std::exchange(firstUpdate, false))
        PrepareForFirstUpdate();

    std::ranges::transform(ControlPoints, outputValues.begin(),
                           [t = Progress()](const Channel& channel) { return EvaluateBezier(channel, t); });
    Apply(outputValues);
    return finished;
}

void BezierAction::Finish() {
    DurationAction::Finish();
    Update(0);
}

void BezierAction::Rewind() {
    DurationAction::Rewind();
    firstUpdate = true;
}

void BezierAction::RequireChannels(std::initializer_list<std::size_t> counts, const char* message) const {
    if (std::ranges::count(counts, ControlPoints.size()) == 0)
        throw Base::ArgumentError(message);
}

void BezierAction::SetFirstPoint(std::initializer_list<float> values) {
    for (std::size_t index = 0; index < std::min(values.size(), ControlPoints.size()); ++index)
        ControlPoints[index].front() = values.begin()[index];
}

}  // namespace Zarel::Ui
