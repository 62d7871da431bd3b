#pragma once

#include "engine/scene/Component.h"
#include "ui/tweens/Accessors.h"
#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// Changes the colour of a component of one of the kinds that `ColorAccessorsFor` lists.
class ColorAction final : public Tween<Motor::Component> {
public:
    /// Red, green, blue and, unless it is to be left alone, opacity. Any other number of channels raises
    /// `ArgumentError`.
    ColorAction(const TargetRef& colorable, float duration, Channels controlPoints, bool resetFirstPoint);
    ColorAction(const TargetRef& colorable, float duration, Motor::Color start, Motor::Color end);

    /// From the colour that it finds when it starts.
    ColorAction(const TargetRef& colorable, float duration, Motor::Color end);

    /// Sets the colour when it is reached.
    ColorAction(const TargetRef& colorable, Motor::Color color);

private:
    void Capture(Motor::Component& colorable) override;
    void ApplyTo(Motor::Component& colorable, Values values) override;

    bool resetFirstPoint;
    Accessors<Motor::Color> color;
};

/// These colour the nine-slices, renderers and canvas graphics that are on and below the object now, active or not.
inline namespace ColorActionExtensions {

DurationActionPtr FadeColorTo(const Motor::SceneObject& object, float duration, Motor::Color color);
DurationActionPtr FadeColor(const Motor::SceneObject& object, float duration, Motor::Color start, Motor::Color end);

}  // namespace ColorActionExtensions
}  // namespace Zarel::Ui
