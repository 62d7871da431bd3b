#pragma once

#include "engine/core/Math.h"
#include "engine/resources/Asset.h"

namespace Motor {

struct Picture;

/// A picture from an SVG, PNG or JPEG file, or one that a camera draws. Its size is nominal: vector pictures and camera
/// targets get as many real pixels as they cover in the window.
class Texture : public Asset {
public:
    static void Describe(Base::TypeBuilder<Texture>& type);

    static constexpr std::string_view Extensions[] = {".svg", ".png", ".jpg", ".jpeg"};
    static std::shared_ptr<Texture> Load(const AssetFile& file);

    /// From a PNG or JPEG file's bytes. Raises `FormatError` if they are damaged or the picture is too large.
    static std::shared_ptr<Texture> Decode(Base::ByteView file, std::string name = {});
    /// Raises `FormatError` unless the root element gives a size.
    static std::shared_ptr<Texture> FromSvg(std::string document, std::string name = {});
    /// A transparent texture for `Camera::TargetTexture`.
    static std::shared_ptr<Texture> CreateTarget(int width, int height, std::string name = {});

    Texture(std::shared_ptr<const Picture> source, Vector2 size);

    Vector2 Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool IsTarget() const;

    const std::shared_ptr<const Picture>& Source() const { return source; }

private:
    std::shared_ptr<const Picture> source;
    Vector2 size;
};

}  // namespace Motor
