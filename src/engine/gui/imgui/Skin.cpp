/*
 * Paints windows and widgets into the draw list of the current ImGui window, so it may be used
 * only between that window's Begin and End. Each method lays its shapes from back to front, mostly
 * through Fill, Shaded and Outline, which snap edges to whole pixels or recolour what was just
 * drawn. Sizes grow with Unit, which the owner must set beforehand. Colours take on the window's
 * opacity on their way to ImGui, which is how a whole window fades.
 */
#include "engine/gui/imgui/Skin.h"

#include "engine/gui/imgui/Paint.h"
#include "engine/resources/Resources.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Motor::Im {

namespace {

constexpr float WindowRadius = 9;
constexpr float WidgetRadius = 5;
constexpr int ShadowLayers = 6;

// A name the palette lacks shows as gray instead of failing.
Color FromPalette(std::string_view name) {
    return Resources::PaletteColor(name).value_or(Color::Gray);
}

ImDrawList& List() {
    return *ImGui::GetWindowDrawList();
}

// Rounds the edges, not the size, so that neighbours sharing an edge still meet. An X of 10.4 with
// a width of 5.3 becomes 10 to 16, and a neighbour starting at 15.7 starts at 16.
Rect Snapped(const Rect& area) {
    return Rect::FromCorners({std::round(area.X), std::round(area.Y)},
                             {std::round(area.Max().x), std::round(area.Max().y)});
}

void Fill(const Rect& area, float radius, Color color) {
    const Rect snapped = Snapped(area);
    if (snapped.Width > 0 && snapped.Height > 0)
        List().AddRectFilled(ToImGui(snapped.Min()), ToImGui(snapped.Max()), ToImGui(color), radius);
}

/// Recolours from top to bottom all that `paint` draws.
template <class Paint>
void Shaded(const Rect& area, Color top, Color bottom, Paint paint) {
    // Remembers where the vertex buffer ends, so that only the vertices added by `paint` are
    // recoloured. Their alpha is kept, and with it the softened rims; the alpha of `top` and
    // `bottom` has no effect.
    const int first = List().VtxBuffer.Size;
    paint();
    // A gradient without height would divide by zero.
    if (area.Height > 0)
        ImGui::ShadeVertsLinearColorGradientKeepAlpha(&List(), first, List().VtxBuffer.Size, {0, area.Y},
                                                      {0, area.Max().y}, ToImGui(top), ToImGui(bottom));
}

void Fill(const Rect& area, float radius, Color top, Color bottom) {
    Shaded(area, top, bottom, [&] { Fill(area, radius, Color::White); });
}

/// The part of a rounded rectangle that it fills whole: its corners' arcs and its softened rim lie outside.
Rect Core(const Rect& area, float radius) {
    // An arc's middle lies about 0.29 of the radius in from each side. A radius of 9 gives 2.64,
    // rounded up to 3, and 2 more for the rim make 5. The amount is whole, so a snapped area stays
    // on whole pixels.
    return Inset(area, std::ceil(std::max(0.0f, radius) * (1 - std::numbers::sqrt2_v<float> / 2)) + 2);
}

/// Paints only around `hidden`, which what is painted next covers whole, so that what shows stays the same. A software
/// rasteriser's time goes by the pixels it fills, and a window's inside would otherwise be filled once for each layer
/// of its shadow.
template <class Paint>
void Around(const Rect& hidden, Paint paint) {
    // With nothing hidden, it paints once under the clip already set.
    if (hidden.Width <= 0 || hidden.Height <= 0)
        return paint();
    const ImVec2 first = List().GetClipRectMin();
    const ImVec2 last = List().GetClipRectMax();
    const Vector2 low = hidden.Min();
    const Vector2 high = hidden.Max();
    // `hidden` and the clip lie on whole pixels, so no pixel falls in two strips or in none.
    const Rect strips[] = {
        Rect::FromCorners({first.x, first.y}, {last.x, low.y}), Rect::FromCorners({first.x, high.y}, {last.x, last.y}),
        Rect::FromCorners({first.x, low.y}, {low.x, high.y}), Rect::FromCorners({high.x, low.y}, {last.x, high.y})};
    // `paint` runs once for each strip that is not empty, so it must draw the same each time. In a
    // clip of 800x600, hiding 100 to 300 across and 100 to 200 down leaves full-width strips above
    // and below, and one 100 high at either side.
    for (const Rect& strip : strips) {
        if (strip.Width <= 0 || strip.Height <= 0)
            continue;
        List().PushClipRect(ToImGui(strip.Min()), ToImGui(strip.Max()), true);
        paint();
        List().PopClipRect();
    }
}

// ToImGui multiplies in the window's opacity, so even an opaque colour fails this while the window
// fades in.
bool Opaque(Color color) {
    return (ToImGui(color) & IM_COL32_A_MASK) == IM_COL32_A_MASK;
}

void Outline(const Rect& area, float radius, Color color, float thickness) {
    const Rect snapped = Snapped(area);
    List().AddRect(ToImGui(snapped.Min()), ToImGui(snapped.Max()), ToImGui(color), radius, 0, thickness);
}

Color Lit(Color color, Touched touched) {
    if (touched == Touched::Pressed)
        return Lerp(color, Color::Black, 0.25f);
    return touched == Touched::Hovered ? Lerp(color, Color::White, 0.08f) : color;
}

}  // namespace

Skin::Skin()
    : felt(FromPalette("felt")), feltDark(FromPalette("felt-dark")), brassLight(FromPalette("brass-light")),
      brass(FromPalette("brass")), brassDark(FromPalette("brass-dark")), ivory(FromPalette("ivory")),
      ivoryDark(FromPalette("ivory-dark")), crimsonLight(FromPalette("crimson-light")), crimson(FromPalette("crimson")),
      crimsonDark(FromPalette("crimson-dark")) {}

Color Skin::TextColor(GuiTone tone) const {
    return tone == GuiTone::Accent ? brassLight : tone == GuiTone::Muted ? Lerp(ivoryDark, felt, 0.25f) : ivory;
}

// At least one pixel and always whole, so that lines stay crisp: a Unit of 1 gives 1, a Unit of 4
// gives 2.
float Skin::Hairline() const {
    return std::max(1.0f, std::round(Unit / 2));
}

// Lays translucent layers over each other, each larger and fainter than the one before, so the
// dark builds up towards the window. With a spread of 6 the first reaches out 1 pixel at an alpha
// of 0.118, the last 6 pixels at 0.018. All are dropped by a third of the spread.
void Skin::Shadow(const Rect& area, float radius, float spread) const {
    const Rect dropped{area.X, area.Y + spread / 3, area.Width, area.Height};
    for (int layer = 1; layer <= ShadowLayers; ++layer) {
        const float reach = spread * static_cast<float>(layer) / ShadowLayers;
        Fill(Inset(dropped, -reach), radius + reach, Color::Black.WithAlpha(0.12f * (1.15f - reach / spread)));
    }
}

void Skin::Shade(const Rect& screen) const {
    Fill(screen, 0, Color::Black.WithAlpha(0.55f));
}

void Skin::Window(const Rect& area) const {
    const float radius = WindowRadius * Unit;
    // Snapped before Core is taken from it, since Around needs whole pixels.
    const Rect inside = Snapped(Inset(area, 1.5f * Unit));
    const float insideRadius = radius - 1.5f * Unit;
    // The inside is shaded from opaque white, so it hides what lies under it unless the window is fading in.
    Around(Opaque(Color::White) ? Core(inside, insideRadius) : Rect{}, [&] {
        Shadow(area, radius, 6 * Unit);
        Fill(area, radius, brassLight, brassDark);
    });
    // Must cover all that Around left out, so it uses the same rectangle and radius as the Core
    // above. The brass fill stays visible only as a rim around it.
    Fill(inside, insideRadius, Lerp(feltDark, Color::Black, 0.15f), Lerp(feltDark, Color::Black, 0.55f));
    Outline(Inset(area, 4 * Unit), radius - 4 * Unit, brass.WithAlpha(0.3f), Hairline());
}

void Skin::Divider(Vector2 center, float width) const {
    const float gem = 2.5f * Unit;
    const ImU32 solid = ToImGui(brass);
    const ImU32 faded = ToImGui(brass.WithAlpha(0));
    const float top = std::round(center.y - Hairline() / 2);
    const float middle = top + Hairline() / 2;
    // Both strips start at the gem and run outwards, the left one with its corners swapped. The
    // solid colour therefore belongs to the inner end on either side, and the line fades towards
    // both tips.
    for (const float side : {-1.0f, 1.0f})
        List().AddRectFilledMultiColor({center.x + side * 2 * gem, top},
                                       {center.x + side * width / 2, top + Hairline()}, solid, faded, faded, solid);
    // Four corners at the quarter turns make a diamond.
    List().AddNgonFilled({center.x, middle}, gem, ToImGui(brassLight), 4);
}

void Skin::Panel(const Rect& area, GuiTone tone) const {
    const bool accent = tone == GuiTone::Accent;
    Fill(area, WidgetRadius * Unit, accent ? brass.WithAlpha(0.16f) : Color::Black.WithAlpha(0.25f));
    Outline(area, WidgetRadius * Unit, brass.WithAlpha(accent ? 0.6f : 0.18f), 1);
}

void Skin::Button(const Rect& area, GuiTone tone, Touched touched) const {
    const bool accent = tone == GuiTone::Accent;
    const float radius = WidgetRadius * Unit;
    const float rim = std::max(1.0f, std::round(0.9f * Unit));
    Fill(area, radius, accent || touched != Touched::No ? brassLight : brass, brassDark);
    // The inset starts from the snapped area and the rim is whole, so the rim is equally wide on
    // all sides. The radius shrinks with it to keep the corners concentric.
    Fill(Inset(Snapped(area), rim), radius - rim, Lit(accent ? Lerp(crimson, crimsonLight, 0.4f) : felt, touched),
         Lit(accent ? crimsonDark : feltDark, touched));
}

void Skin::Field(const Rect& area, bool focused) const {
    Fill(area, 3 * Unit, Color::Black.WithAlpha(0.4f));
    Outline(area, 3 * Unit, focused ? brassLight : brass.WithAlpha(0.45f), Hairline());
}

// An empty box is a Field that shows hovering as focus; a checked one is an accent Button with a
// tick on top.
void Skin::CheckBox(const Rect& area, bool checked, Touched touched) const {
    if (!checked)
        return Field(area, touched != Touched::No);
    Button(area, GuiTone::Accent, touched);
    const auto at = [&](float x, float y) { return ToImGui(area.Min() + area.Size() * Vector2(x, y)); };
    // Fractions of the box, so the tick grows with it. In a box of 20 pixels it runs from (5.2,
    // 10.4) over (8.8, 14) to (15, 6.4).
    const ImVec2 tick[] = {at(0.26f, 0.52f), at(0.44f, 0.7f), at(0.75f, 0.32f)};
    List().AddPolyline(tick, 3, ToImGui(ivory), 0, area.Width * 0.12f);
}

void Skin::Bar(const Rect& area, float fraction) const {
    const float radius = area.Height / 2;
    Fill(area, radius, Color::Black.WithAlpha(0.5f));
    Outline(area, radius, brass.WithAlpha(0.3f), 1);
    // The filled part is never narrower than the bar is high, or its ends could not be round. On a
    // bar of 200x10, a fraction of 0.02 gives 10 rather than 4, and 0.5 gives 100; zero or less
    // draws nothing.
    if (fraction > 0)
        Fill({area.X, area.Y, std::max(area.Height, area.Width * Clamp01(fraction)), area.Height}, radius, brassLight,
             Lerp(brass, brassDark, 0.4f));
}

void Skin::Knob(Vector2 center, float radius, Touched touched) const {
    const Rect area = Rect::FromCorners(center - radius, center + radius);
    const auto disc = [&](float size) { List().AddCircleFilled(ToImGui(center), size, ToImGui(Color::White)); };
    // Both discs are shaded over the whole knob's height, so the inner one shows only the
    // gradient's middle, from 14% to 86%.
    Shaded(area, brassLight, brassDark, [&] { disc(radius); });
    Shaded(area, Lit(crimsonLight, touched), Lit(crimsonDark, touched), [&] { disc(radius * 0.72f); });
}

// The thumb is painted after the track to lie on top of it, and each is rounded by half its own
// width.
void Skin::ScrollBar(const Rect& track, const Rect& thumb, Touched touched) const {
    Fill(track, track.Width / 2, Color::Black.WithAlpha(0.35f));
    Fill(thumb, thumb.Width / 2, touched == Touched::No ? brass : brassLight);
}

}  // namespace Motor::Im
