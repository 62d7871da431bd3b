#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiStyle.h"

namespace Motor::Im {

/// How the pointer stands to a widget.
enum class Touched { No, Hovered, Pressed };

/// The look of windows and widgets: dark green, brass and ivory, as in the art's palette. It paints into the ImGui
/// window being drawn.
class Skin {
public:
    Skin();

    /// Real pixels to a unit of the skin.
    float Unit = 1;

    Color TextColor(GuiTone tone) const;
    Color TitleColor() const { return brassLight; }
    Color SelectionColor() const { return brass.WithAlpha(0.4f); }

    void Shade(const Rect& screen) const;
    void Window(const Rect& area) const;
    /// The ornament under a window's title.
    void Divider(Vector2 center, float width) const;
    void Panel(const Rect& area, GuiTone tone) const;
    void Button(const Rect& area, GuiTone tone, Touched touched) const;
    void Field(const Rect& area, bool focused) const;
    void CheckBox(const Rect& area, bool checked, Touched touched) const;
    void Bar(const Rect& area, float fraction) const;
    void Knob(Vector2 center, float radius, Touched touched) const;
    void ScrollBar(const Rect& track, const Rect& thumb, Touched touched) const;

private:
    float Hairline() const;
    void Shadow(const Rect& area, float radius, float spread) const;

    Color felt, feltDark;
    Color brassLight, brass, brassDark;
    Color ivory, ivoryDark;
    Color crimsonLight, crimson, crimsonDark;
};

}  // namespace Motor::Im
