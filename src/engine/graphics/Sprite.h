#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Texture.h"

#include <vector>

namespace Motor {

/// The widths of a nine-slice's four bands, in pixels.
struct SpriteBorder {
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;

    bool Empty() const { return *this == SpriteBorder(); }
    bool operator==(const SpriteBorder&) const = default;
};

/// A rectangle of a texture, with a size in world units. One loaded from a file is all of that file's texture.
class Sprite : public Asset {
public:
    static void Describe(Base::TypeBuilder<Sprite>& type);

    static constexpr float DefaultPixelsPerUnit = 100;

    static constexpr std::span<const std::string_view> Extensions = Motor::Texture::Extensions;
    static std::shared_ptr<Sprite> Load(const AssetFile& file);

    /// The whole texture under its name, with the border that an SVG declares. Raises `NullError` without one.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Motor::Texture> texture);

    /// Every sprite in memory, oldest first.
    static std::vector<std::shared_ptr<Sprite>> All();

    Motor::Rect Rect;           ///< In the texture's pixels, from its bottom left.
    Vector2 Pivot{0.5f, 0.5f};  ///< The point at the object's origin, as fractions of `Rect`.
    float PixelsPerUnit = DefaultPixelsPerUnit;
    SpriteBorder Border;

    /// Never null.
    const std::shared_ptr<Motor::Texture>& Texture() const { return texture; }

    /// Whether it shares its texture with others, rather than filling it.
    bool Packed() const;
    /// In units, around the pivot.
    Motor::Bounds Bounds() const;
    /// `Rect` as fractions of the texture.
    Motor::Rect TextureCoordinates() const;

private:
    explicit Sprite(std::shared_ptr<Motor::Texture> texture);

    std::shared_ptr<Motor::Texture> texture;
};

}  // namespace Motor
