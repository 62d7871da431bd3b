/*
 * Fades single components, and whole object trees by giving each fadable component a FadeAction of
 * its own in one group. The functions for trees search for components when they are called, but
 * the opacities that they take from those components are read when the actions run. FadeOut relies
 * on this: it records the opacities as its first step and puts them back as its last.
 */
#include "ui/tweens/FadeAction.h"

#include "engine/canvas/Graphic.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "ui/actions/Actions.h"
#include "ui/tweens/ComponentsBelow.h"
#include "ui/tweens/TweenTargets.h"

namespace Zarel::Ui {
namespace {

using Motor::SceneObject;

DurationActionPtr FadeAll(const SceneObject& object, auto... arguments) {
    auto group = Together();
    for (const auto& fadable : Fadables(object))
        group->And(std::make_shared<FadeAction>(fadable, arguments...));
    return group;
}

ActionPtr SetActive(SceneObject& object, bool active) {
    return Do({&object, [&object, active] { object.SetActive(active); }});
}

}  // namespace

FadeAction::FadeAction(const TargetRef& fadable, float duration, Channel controlPoints, LivePoint livePoint)
    : LevelTween(fadable, duration, std::move(controlPoints), livePoint) {
    RequireEndsNotNegative("Fade Actions must always start and end at an opacity above 0.");
}

FadeAction::FadeAction(const TargetRef& fadable, float duration, float startOpacity, float endOpacity)
    : LevelTween(fadable, duration, {startOpacity, endOpacity}, LivePoint::None) {}

FadeAction::FadeAction(const TargetRef& fadable, float duration, float opacity, LivePoint livePoint)
    : LevelTween(fadable, duration, {opacity, opacity}, livePoint) {}

FadeAction::FadeAction(const TargetRef& fadable, float opacity) : LevelTween(fadable, 0, {opacity}, LivePoint::None) {}

// The 0 is a placeholder, kept if there is no component: Level needs `access`, which is ready only
// after the other constructor has finished.
FadeAction::FadeAction(const TargetRef& fadable) : FadeAction(fadable, 0.0f) {
    if (fadable)
        SetFirstPoint({Level(*fadable)});
}

inline namespace FadeActionExtensions {

std::vector<Motor::Ref<Motor::Component>> Fadables(const SceneObject& object) {
    auto fadables =
        ComponentsBelow<IColoredMesh, Motor::SpriteRenderer, Motor::MeshRenderer, Motor::CanvasRenderer>(object);
    // The coloured mesh beside such a renderer stays in the list and stands for both.
    std::erase_if(fadables, [](const Motor::Ref<Motor::Component>& fadable) {
        return fadable.As<Motor::MeshRenderer>() && fadable->GetComponent<IColoredMesh>();
    });
    return fadables;
}

DurationActionPtr FadeTo(const SceneObject& object, float duration, float opacity) {
    return FadeAll(object, duration, opacity);
}

DurationActionPtr Fade(const SceneObject& object, float duration, float startOpacity, float endOpacity) {
    return FadeAll(object, duration, startOpacity, endOpacity);
}

DurationActionPtr FadeIn(SceneObject& object, float duration) {
    // The 0 fills both points until Capture replaces the last: a part that stands at 0.6 goes from
    // 0 to 0.6.
    return SetActive(object, true) + FadeAll(object, duration, 0.0f, LivePoint::Last);
}

DurationActionPtr FadeOut(SceneObject& object, float duration) {
    // Empty until `record` runs, so it holds the opacities from just before the fade, not those
    // from when FadeOut was called.
    const auto restore = Together();
    const auto record = Do([restore, fadables = Fadables(object)] {
        for (const auto& fadable : fadables)
            restore->And(std::make_shared<FadeAction>(fadable));
    });
    // The opacities come back only once the object is inactive, so its parts do not flash up after
    // the fade.
    return InSequence({record, FadeTo(object, duration, 0), SetActive(object, false), restore});
}

}  // namespace FadeActionExtensions
}  // namespace Zarel::Ui
