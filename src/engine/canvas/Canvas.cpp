/*
 * Draws a canvas by walking its objects depth first, each before its children, so that children
 * cover their parents and later siblings cover earlier ones. Opacity is multiplied on the way down
 * by each enabled group, while a renderer's alpha touches only the graphic on its own object.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Shadow.h"
#include "engine/graphics/Roster.h"
#include "engine/scene/SceneObject.h"

namespace Motor {
namespace {

Color Faded(Color color, float opacity) {
    return color.WithAlpha(color.A * opacity);
}

void DrawGraphic(Painter& painter, const Graphic& graphic, float opacity) {
    const Rect area = graphic.GetComponent<RectTransform>()->ScreenRect();
    if (const auto renderer = graphic.GetComponent<CanvasRenderer>())
        opacity *= renderer->Alpha;

    // Shadows come first, so that the graphic covers them.
    for (const Ref<Shadow>& effect : graphic.Object().GetComponents<Shadow>()) {
        if (!effect->Enabled())
            continue;
        // With an opacity of 0.8, an effect alpha of 0.5 and a graphic alpha of 0.5, the shadow is
        // drawn at 0.2, or at 0.4 if it ignores the graphic's alpha.
        const Color tint = Faded(effect->EffectColor, opacity * (effect->UseGraphicAlpha ? graphic.Color.A : 1));
        for (const Vector2& offset : effect->Offsets())
            graphic.Draw(painter, Rect::FromCorners(area.Min() + offset, area.Max() + offset), tint);
    }
    graphic.Draw(painter, area, Faded(graphic.Color, opacity));
}

void DrawTree(Painter& painter, const SceneObject& object, float opacity) {
    if (const auto group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        opacity *= group->Alpha;
    // A disabled graphic is left out, but its children are still visited.
    if (const auto graphic = object.GetComponent<Graphic>(); graphic && graphic->Enabled())
        DrawGraphic(painter, *graphic, opacity);
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf() && !child->GetComponent<Canvas>())  // An inner canvas has its own turn.
            DrawTree(painter, *child, opacity);
    }
}

}  // namespace

void Canvas::Draw(Painter& painter) const {
    // Only children are tested for a canvas of their own, so the walk can start at this one's
    // object.
    DrawTree(painter, Object(), 1);
}

void Canvas::OnCreate() {
    Object().GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Roster<Canvas>::Join(*this);
}

void Canvas::OnDisable() {
    Roster<Canvas>::Leave(*this);
}

}  // namespace Motor
