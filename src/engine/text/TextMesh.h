#pragma once

#include "engine/graphics/MeshRenderer.h"
#include "engine/text/TextLayout.h"

namespace Motor {

/// Text in the world: a mesh renderer that draws its text in place of a mesh, and needs no other beside it. One em is
/// `FontSize` × `CharacterSize` × 0.1 units, and a line is 1.15 em with its capitals in the middle.
class TextMesh final : public MeshRenderer {
public:
    static void Describe(Base::TypeBuilder<TextMesh>& type);

    std::string Text;                   ///< Lines end at "\n" only.
    std::shared_ptr<Motor::Font> Font;  ///< Null for the default.
    int FontSize = 10;
    float CharacterSize = 1;
    Motor::FontStyle FontStyle = Motor::FontStyle::Normal;
    float LineSpacing = 1;
    TextAnchor Anchor = TextAnchor::UpperLeft;  ///< The point of the text that lies at the object's origin.
    std::optional<TextAlignment> Alignment;     ///< Of the lines among themselves; without it, as the anchor's column.
    Motor::Color Color = Motor::Color::White;   ///< Multiplied by the material's.

    /// In units.
    float Em() const;

    Motor::Bounds LocalBounds() const override;
    void Draw(Painter& painter) const override;
    /// Whatever its mesh, it draws glyphs, with room between them.
    std::optional<Rect> Cover(const Painter&) const override { return std::nullopt; }

private:
    const TextLayout& Layout() const;

    mutable TextLayout layout;
    mutable Vector2 lastPixelEm;
};

}  // namespace Motor
