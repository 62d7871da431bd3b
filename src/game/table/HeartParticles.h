#pragma once

#include "ui/actions/IAction.h"

#include <memory>

namespace Motor {
class SceneObject;
class Template;
}  // namespace Motor

/// A little heart for each point that a seat takes, scattered around its points display. They are made at once, hidden
/// until their action runs, and destroy themselves at its end.
struct HeartParticles {
    std::shared_ptr<Motor::Template> Heart;
    Motor::SceneObject& Container;
    float AngleMin;  ///< In degrees.
    float AngleMax;

    /// They shrink into the display.
    Zarel::Ui::ActionPtr Gather(int count) const;
    /// They fly out of it and fade.
    Zarel::Ui::ActionPtr Burst(int count) const;

private:
    Motor::SceneObject& Scatter(float spread) const;
};
