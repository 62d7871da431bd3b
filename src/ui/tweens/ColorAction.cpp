#include "ui/tweens/ColorAction.h"

#include "engine/canvas/Graphic.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "ui/actions/CompositeAction.h"
#include "ui/tweens/ComponentsBelow.h"
#include "ui/tweens/TweenTargets.h"

namespace Zarel::Ui {
namespace {

using Motor::Color;

BezierAction::Channels Through(std::same_as<Color> auto... colors) {
    return {{colors.R...}, {colors.G...}, {colors.B...}, {colors.A...}};
}

DurationActionPtr ColorAll(const Motor::SceneObject& object, float duration, auto... colors) {
    auto group = Together();
    for (const auto& colorable :
         ComponentsBelow<IColoredMesh, Motor::SpriteRenderer, Motor::MeshRenderer, Motor::Graphic>(object))
        group->And(std::make_shared<ColorAction>(colorable, duration, colors...));
    return group;
}

}  // namespace

ColorAction::ColorAction(const TargetRef& colorable, float duration, Channels controlPoints, bool resetFirstPoint)
    : Tween(colorable, duration, std::move(controlPoints)), resetFirstPoint(resetFirstPoint),
      color(ColorAccessorsFor(colorable.Get())) {
    RequireChannels({3, 4}, "Color Actions must have either 3 or 4 control point arrays.");
}

ColorAction::ColorAction(const TargetRef& colorable, float duration, Color start, Color end)
    : ColorAction(colorable, duration, Through(start, end), false) {}

ColorAction::ColorAction(const TargetRef& colorable, float duration, Color end)
    : ColorAction(colorable, duration, Through(end, end), true) {}

ColorAction::ColorAction(const TargetRef& colorable, Color color) : ColorAction(colorable, 0, Through(color), false) {}

void ColorAction::Capture(Motor::Component& colorable) {
    if (!resetFirstPoint)
        return;
    const Color live = color.Get(colorable);
    SetFirstPoint({live.R, live.G, live.B, live.A});
}

void ColorAction::ApplyTo(Motor::Component& colorable, Values values) {
    const float alpha = values.size() == 4 ? values[3] : color.Get(colorable).A;
    color.Set(colorable, {values[0], values[1], values[2], alpha});
}

DurationActionPtr ColorActionExtensions::FadeColorTo(const Motor::SceneObject& object, float duration, Color color) {
    return ColorAll(object, duration, color);
}

DurationActionPtr ColorActionExtensions::FadeColor(const Motor::SceneObject& object, float duration, Color start,
                                                   Color end) {
    return ColorAll(object, duration, start, end);
}

}  // namespace Zarel::Ui
