#pragma once

#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// A tween of a vector. It has a channel for each component, or a single one for all of them.
template <class Target, class Vector>
class VectorTween : public Tween<Target> {
public:
    using TargetRef = Motor::Ref<Target>;
    using OffsetType = BezierAction::OffsetType;

    /// Raises `ArgumentError` for any other number of channels.
    VectorTween(TargetRef target, float duration, BezierAction::Channels controlPoints,
                OffsetType offsetType = OffsetType::Absolute)
        : Tween<Target>(std::move(target), duration, std::move(controlPoints)), offsetType(offsetType) {
        this->RequireChannels({1, Vector::length()},
                              "A vector tween needs one control point array, or one for each axis.");
    }

    /// From what it finds when it starts.
    VectorTween(TargetRef target, float duration, Vector end)
        : VectorTween(std::move(target), duration, BezierAction::ChannelsOf({end, end}),
                      OffsetType::FirstPointUnknown) {}

    VectorTween(TargetRef target, float duration, Vector start, Vector end)
        : VectorTween(std::move(target), duration, BezierAction::ChannelsOf({start, end})) {}

    /// The curve leans towards `mid` without reaching it.
    VectorTween(TargetRef target, float duration, Vector start, Vector mid, Vector end)
        : VectorTween(std::move(target), duration, BezierAction::ChannelsOf({start, mid, end})) {}

protected:
    /// A tween that goes from wherever it starts through these offsets.
    template <class Kind>
    static DurationActionPtr Relative(TargetRef target, float duration, std::initializer_list<Vector> offsets,
                                      auto... rest) {
        return std::make_shared<Kind>(std::move(target), duration, BezierAction::ChannelsOf(offsets),
                                      OffsetType::Relative, rest...);
    }

private:
    virtual Vector Read(const Target& target) const = 0;
    virtual void Write(Target& target, Vector value) = 0;

    void Capture(Target& target) final {
        const Vector live = Read(target);
        if (offsetType == OffsetType::Relative)
            origin = live;
        else if (offsetType == OffsetType::FirstPointUnknown)
            for (int axis = 0; BezierAction::Channel & channel : this->ControlPoints)
                channel.front() = live[axis++];
    }

    void ApplyTo(Target& target, BezierAction::Values values) final {
        Vector moved = origin;
        for (int axis = 0; const float value : values)
            moved[axis++] += value;
        Write(target, values.size() == 1 ? Vector(moved.x) : moved);
    }

    OffsetType offsetType;
    Vector origin;  ///< What a relative run's points are offsets from.
};

}  // namespace Zarel::Ui
