/*
 * Makes textures from SVG text, bitmap files or nothing but a size. Each way wraps its content in
 * a `Picture` and ends in `Make`, which shares it as constant and gives the texture the picture's
 * name.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/Picture.h"

namespace Motor {
namespace {

std::shared_ptr<Texture> Make(Picture picture, Vector2 size) {
    auto texture = std::make_shared<Texture>(std::make_shared<const Picture>(std::move(picture)), size);
    texture->Name = texture->Source()->Name;
    return texture;
}

}  // namespace

// Only the extension ".svg" picks the vector path; everything else goes to the bitmap decoder.
std::shared_ptr<Texture> Texture::Load(const AssetFile& file) {
    if (file.Extension == ".svg")
        return FromSvg(std::string(Base::AsText(file.Contents)), file.Name);
    return Decode(file.Contents, file.Name);
}

std::shared_ptr<Texture> Texture::Decode(Base::ByteView file, std::string name) {
    Bitmap bitmap = DecodeBitmap(file);
    // The size must be taken before the bitmap is moved into the picture.
    const Vector2 size(bitmap.Size.Width, bitmap.Size.Height);
    return Make({std::move(name), std::move(bitmap)}, size);
}

std::shared_ptr<Texture> Texture::FromSvg(std::string document, std::string name) {
    Svg svg(std::move(document));
    const Vector2 size(svg.Width(), svg.Height());
    return Make({std::move(name), std::move(svg)}, size);
}

// There is no bitmap here, only a marker that `IsTarget` looks for.
std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, std::string name) {
    return Make({std::move(name), Picture::Target()}, {width, height});
}

Texture::Texture(std::shared_ptr<const Picture> source, Vector2 size) : source(std::move(source)), size(size) {}

bool Texture::IsTarget() const {
    return std::holds_alternative<Picture::Target>(source->Content);
}

}  // namespace Motor
