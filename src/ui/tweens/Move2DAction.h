/*
 * Tweens the anchored position of a canvas element. The base class holds the points and the
 * constructors; this class adds only how a position is read from the element and written back, and
 * the ways to build a move by an offset. Both hooks must use the same property, or a run would
 * start from one position and change another.
 */
#pragma once

#include "engine/canvas/RectTransform.h"
#include "ui/tweens/VectorTween.h"

namespace Zarel::Ui {

/// Moves an element of a canvas by its anchored position.
class Move2DAction final : public VectorTween<Motor::RectTransform, Motor::Vector2> {
public:
    using VectorTween::VectorTween;

    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector2 endOffset) {
        // The empty braces are a zero offset: the move starts where the element stands.
        return Relative<Move2DAction>(std::move(target), duration, {{}, endOffset});
    }

    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector2 midOffset,
                                                    Motor::Vector2 endOffset) {
        return Relative<Move2DAction>(std::move(target), duration, {{}, midOffset, endOffset});
    }

private:
    Motor::Vector2 Read(const Motor::RectTransform& target) const override { return target.AnchoredPosition; }
    void Write(Motor::RectTransform& target, Motor::Vector2 position) override { target.AnchoredPosition = position; }
};

inline namespace Move2DActionExtensions {

// Only the end is given, so the start is left to the base's constructor for a single point.
inline DurationActionPtr MoveTo(Move2DAction::TargetRef target, float duration, Motor::Vector2 position) {
    return std::make_shared<Move2DAction>(std::move(target), duration, position);
}

inline DurationActionPtr MoveBy(Move2DAction::TargetRef target, float duration, Motor::Vector2 offset) {
    return Move2DAction::CreateRelativeMovement(std::move(target), duration, offset);
}

}  // namespace Move2DActionExtensions
}  // namespace Zarel::Ui
