#include "ui/tweens/Accessors.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "ui/tweens/TweenTargets.h"

namespace Zarel::Ui {
namespace {

using Motor::Color;
using Motor::Component;

template <class Kind>
bool Is(const Component* component) {
    return component && Component::Is<Kind>(*component);
}

template <class Kind, class Value, Value Kind::*Member>
constexpr Accessors<Value> Field{
    [](Component& component) { return static_cast<Kind&>(component).*Member; },
    [](Component& component, Value value) { static_cast<Kind&>(component).*Member = value; }};

constexpr auto SpriteColor = Field<Motor::SpriteRenderer, Color, &Motor::SpriteRenderer::Color>;
constexpr auto GraphicColor = Field<Motor::Graphic, Color, &Motor::Graphic::Color>;
constexpr auto GroupAlpha = Field<Motor::CanvasGroup, float, &Motor::CanvasGroup::Alpha>;
constexpr auto CanvasRendererAlpha = Field<Motor::CanvasRenderer, float, &Motor::CanvasRenderer::Alpha>;

constexpr Accessors<Color> MaterialColor{
    [](Component& component) { return static_cast<Motor::Renderer&>(component).OwnMaterial().Color; },
    [](Component& component, Color color) { static_cast<Motor::Renderer&>(component).OwnMaterial().Color = color; }};

constexpr Accessors<Color> ToolkitColor{
    [](Component& component) { return dynamic_cast<IColored&>(component).Color(); },
    [](Component& component, Color color) { dynamic_cast<IColored&>(component).SetColor(color); }};

template <const Accessors<Color>& Whole>
constexpr Accessors<float> AlphaOf{
    [](Component& component) { return Whole.Get(component).A; },
    [](Component& component, float alpha) { Whole.Set(component, Whole.Get(component).WithAlpha(alpha)); }};

}  // namespace

Accessors<Color> ColorAccessorsFor(const Component* component) {
    if (Is<Motor::SpriteRenderer>(component))
        return SpriteColor;
    if (Is<Motor::MeshRenderer>(component))
        return MaterialColor;
    if (Is<Motor::Graphic>(component))
        return GraphicColor;
    if (Is<IColored>(component))
        return ToolkitColor;
    return {};
}

Accessors<float> OpacityAccessorsFor(const Component* component) {
    if (Is<Motor::SpriteRenderer>(component))
        return AlphaOf<SpriteColor>;
    if (Is<Motor::MeshRenderer>(component))
        return AlphaOf<MaterialColor>;
    if (Is<Motor::CanvasGroup>(component))
        return GroupAlpha;
    if (Is<Motor::CanvasRenderer>(component))
        return CanvasRendererAlpha;
    if (Is<Motor::Graphic>(component))
        return AlphaOf<GraphicColor>;
    if (Is<IColoredMesh>(component))
        return AlphaOf<ToolkitColor>;
    return {};
}

}  // namespace Zarel::Ui
