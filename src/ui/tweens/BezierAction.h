#pragma once

#include "ui/actions/DurationAction.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace Zarel::Ui {

/// The base of all tweens. It animates some numbers, each along a Bezier curve of its own: a channel. Two control
/// values make a straight line. Evaluating allocates nothing.
class BezierAction : public DurationAction {
public:
    using Channel = std::vector<float>;
    using Channels = std::vector<Channel>;
    using Values = std::span<const float>;  ///< One for each channel.

    /// What a tween makes of the value that its target has when a run starts.
    enum class OffsetType {
        Absolute,           ///< Nothing.
        FirstPointUnknown,  ///< It replaces the first point.
        Relative,           ///< All points are offsets from it.
    };

    /// Splits vectors into a channel for each component.
    template <class Vector>
    static Channels ChannelsOf(std::initializer_list<Vector> points) {
        Channels channels(Vector::length());
        for (int component = 0; Channel & channel : channels) {
            channel.reserve(points.size());
            for (const Vector& point : points)
                channel.push_back(point[component]);
            ++component;
        }
        return channels;
    }

    bool Update(float dt) final;
    void Finish() final;
    void Rewind() final;

protected:
    /// Raises `ArgumentError` if there is no channel, or an empty one.
    BezierAction(float duration, Channels controlPoints);

    /// Raises `ArgumentError` with the message unless there are that many channels.
    void RequireChannels(std::initializer_list<std::size_t> counts, const char* message) const;

    /// Values beyond the last channel are passed over.
    void SetFirstPoint(std::initializer_list<float> values);

    Channels ControlPoints;

private:
    /// Once for each run, inside its first step or `Finish`, ahead of `Apply`. It may change the points and the length.
    virtual void PrepareForFirstUpdate() {}
    virtual void Apply(Values values) = 0;

    std::vector<float> outputValues;
    bool firstUpdate = true;
};

}  // namespace Zarel::Ui
