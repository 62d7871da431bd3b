#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <array>

namespace Zarel::Ui {

/// The latest places of a finger, by which a flick is measured.
class DragHistory {
public:
    void Clear() { recorded = 0; }
    void Record(Motor::Vector2 place, double time) { samples[recorded++ % samples.size()] = {place, time}; }

    /// In units a second, over the last 0.3 seconds or as much of them as there is.
    Motor::Vector2 Velocity() const {
        constexpr double Window = 0.3;
        const std::size_t kept = std::min(recorded, samples.size());
        if (kept == 0)
            return {};

        const Sample& last = Back(0);
        std::size_t age = 0;
        while (age + 1 < kept && last.Time - Back(age).Time < Window)
            ++age;
        const auto elapsed = static_cast<float>(last.Time - Back(age).Time);
        return elapsed > 0 ? (last.Place - Back(age).Place) / elapsed : Motor::Vector2();
    }

private:
    struct Sample {
        Motor::Vector2 Place;
        double Time = 0;
    };

    const Sample& Back(std::size_t age) const { return samples[(recorded - 1 - age) % samples.size()]; }

    std::array<Sample, 45> samples;
    std::size_t recorded = 0;
};

}  // namespace Zarel::Ui
