#pragma once

#include "engine/canvas/RectTransform.h"
#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// Moves an element of a canvas. Its channels are the x and y of the anchored position.
class Move2DAction final : public Tween<Motor::RectTransform> {
public:
    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector2 endOffset);
    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector2 midOffset,
                                                    Motor::Vector2 endOffset);

    /// From what it finds when it starts.
    Move2DAction(TargetRef target, float duration, Motor::Vector2 end);
    Move2DAction(TargetRef target, float duration, Motor::Vector2 start, Motor::Vector2 end);
    /// The curve leans towards `mid` without reaching it.
    Move2DAction(TargetRef target, float duration, Motor::Vector2 start, Motor::Vector2 mid, Motor::Vector2 end);
    Move2DAction(TargetRef target, float duration, Channels controlPoints,
                 OffsetType offsetType = OffsetType::Absolute);

private:
    void Capture(Motor::RectTransform& target) override;
    void ApplyTo(Motor::RectTransform& target, Values values) override;

    OffsetType offsetType;
    Motor::Vector2 origin;  ///< What a relative run's points are offsets from.
};

inline namespace Move2DActionExtensions {

DurationActionPtr MoveTo(Move2DAction::TargetRef target, float duration, Motor::Vector2 position);
DurationActionPtr MoveBy(Move2DAction::TargetRef target, float duration, Motor::Vector2 offset);

}  // namespace Move2DActionExtensions
}  // namespace Zarel::Ui
