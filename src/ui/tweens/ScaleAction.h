/*
 * Tweens an object's local scale by telling the base class how to read and write it. Points,
 * constructors and the start of a run are the base's concern, and the factories here only supply
 * offsets. The scale is relative to the parent, so a parent's own scale still applies on top of
 * what is written.
 */
#pragma once

#include "engine/scene/Transform.h"
#include "ui/tweens/VectorTween.h"

namespace Zarel::Ui {

/// Changes an object's local scale. Offsets add to it; they do not multiply.
class ScaleAction final : public VectorTween<Motor::Transform, Motor::Vector3> {
public:
    using VectorTween::VectorTween;

    static DurationActionPtr CreateRelativeScalement(TargetRef target, float duration, Motor::Vector3 endOffset) {
        // Starts at a zero offset, which leaves the scale as it is.
        return Relative<ScaleAction>(std::move(target), duration, {{}, endOffset});
    }

    static DurationActionPtr CreateRelativeScalement(TargetRef target, float duration, Motor::Vector3 midOffset,
                                                     Motor::Vector3 endOffset) {
        return Relative<ScaleAction>(std::move(target), duration, {{}, midOffset, endOffset});
    }

private:
    Motor::Vector3 Read(const Motor::Transform& target) const override { return target.LocalScale(); }
    void Write(Motor::Transform& target, Motor::Vector3 scale) override { target.SetLocalScale(scale); }
};

inline namespace ScaleActionExtensions {

// The scale is the one to end at, not a factor on the present one.
inline DurationActionPtr ScaleTo(ScaleAction::TargetRef target, float duration, Motor::Vector3 scale) {
    return std::make_shared<ScaleAction>(std::move(target), duration, scale);
}

}  // namespace ScaleActionExtensions
}  // namespace Zarel::Ui
