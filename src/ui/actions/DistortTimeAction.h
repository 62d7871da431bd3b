#pragma once

#include "base/Delegate.h"
#include "ui/actions/DurationAction.h"

#include <vector>

namespace Zarel::Ui {

/// Runs an action on eased time. The action never goes backwards, and is finished at the end whatever the curve.
/// Its length is read once, here, so a lazy action that is eased takes no time: ease what it builds instead.
class DistortTimeAction final : public DurationAction {
public:
    /// From progress to eased progress, both from 0 to 1.
    using EaseFunction = Base::Delegate<float(float)>;

    /// Raises `ArgumentError` unless there are at least two values and they go from 0 to 1 without falling.
    static EaseFunction BezierEaseFunction(std::vector<float> controlPoints);

    /// Slow at both ends, the more so the higher the power. Raises `ArgumentError` unless that is positive.
    static EaseFunction PolynomialEaseFunction(float power);

    DistortTimeAction(ActionPtr action, EaseFunction function);

    bool Update(float dt) override;
    void Finish() override;
    void Rewind() override;

private:
    ActionPtr action;
    EaseFunction easeFunction;
};

/// No action, eased, is still no action.
inline namespace DistortTimeExtensions {

DurationActionPtr Ease(ActionPtr action, DistortTimeAction::EaseFunction function);
DurationActionPtr EaseIn(ActionPtr action);
DurationActionPtr EaseOut(ActionPtr action);
DurationActionPtr EaseInEaseOut(ActionPtr action);
DurationActionPtr EasePolynomial(ActionPtr action, float power);

}  // namespace DistortTimeExtensions
}  // namespace Zarel::Ui
