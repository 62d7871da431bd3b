#pragma once

#include "engine/scene/Component.h"
#include "ui/tweens/Accessors.h"
#include "ui/tweens/LevelTween.h"

namespace Zarel::Ui {

/// Changes the opacity of a component of one of the kinds that `OpacityAccessorsFor` lists.
class FadeAction final : public LevelTween<Motor::Component> {
public:
    /// Raises `ArgumentError` if the first or the last point is below 0.
    FadeAction(const TargetRef& fadable, float duration, Channel controlPoints, LivePoint livePoint);
    FadeAction(const TargetRef& fadable, float duration, float startOpacity, float endOpacity);

    /// From the opacity that it finds when it starts to the given one, or with `LivePoint::Last` the other way.
    FadeAction(const TargetRef& fadable, float duration, float opacity, LivePoint livePoint = LivePoint::First);

    /// When they are reached, these set the given opacity, or put back the one that the component has now.
    FadeAction(const TargetRef& fadable, float opacity);
    explicit FadeAction(const TargetRef& fadable);

private:
    float Level(Motor::Component& fadable) const override { return access.Get(fadable); }
    void SetLevel(Motor::Component& fadable, float opacity) override { access.Set(fadable, opacity); }

    Accessors<float> access = OpacityAccessorsFor(GetTarget().Get());
};

/// These work on what is on and below the object when they are called, active or not.
inline namespace FadeActionExtensions {

/// The nine-slices, sprite renderers, other mesh renderers and canvas renderers, so that nothing is faded twice.
std::vector<Motor::Ref<Motor::Component>> Fadables(const Motor::SceneObject& object);

DurationActionPtr FadeTo(const Motor::SceneObject& object, float duration, float opacity);
DurationActionPtr Fade(const Motor::SceneObject& object, float duration, float startOpacity, float endOpacity);

/// Activates the object, and fades each part from 0 up to the opacity that it has then.
DurationActionPtr FadeIn(Motor::SceneObject& object, float duration);

/// Fades to 0, deactivates the object, and puts the opacities back for the next time that it shows.
DurationActionPtr FadeOut(Motor::SceneObject& object, float duration);

}  // namespace FadeActionExtensions
}  // namespace Zarel::Ui
