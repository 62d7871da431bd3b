/*
 * Makes sprites from textures and keeps track of those still alive. `Load` goes through `Create`,
 * which enters each new sprite in a service-held list of weak pointers that `All` reads. The
 * geometry methods work from the public fields at each call, so edits to them show at once.
 */
#include "engine/graphics/Sprite.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "engine/graphics/pictures/Picture.h"
#include "engine/resources/AssetStore.h"

namespace Motor {
namespace {

struct SpritesInMemory {
    std::vector<std::weak_ptr<Sprite>> Sprites;
};

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const AssetFile& file) {
    return Create(file.Store.Load<Motor::Texture>(file.Name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Motor::Texture> texture) {
    if (!texture)
        throw Base::NullError("A sprite needs a texture");
    const std::shared_ptr<Sprite> sprite(new Sprite(std::move(texture)));
    auto& known = Base::Services::Get<SpritesInMemory>().Sprites;
    // Dead entries are dropped at each creation, so the list does not grow with them.
    std::erase_if(known, [](const auto& other) { return other.expired(); });
    known.push_back(sprite);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> Sprite::All() {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& known : Base::Services::Get<SpritesInMemory>().Sprites) {
        if (auto sprite = known.lock())
            sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// `Rect` is declared before `texture`, so the size is read before `whole` is moved away.
Sprite::Sprite(std::shared_ptr<Motor::Texture> whole)
    : Rect(Motor::Rect::FromCorners({}, whole->Size())), texture(std::move(whole)) {
    Name = texture->Name;
    if (const auto* svg = std::get_if<Svg>(&texture->Source()->Content)) {
        const auto [left, top, right, bottom] = svg->Border();
        // The SVG's order is left, top, right, bottom; the sprite's has bottom second.
        Border = {left, bottom, right, top};
    }
}

bool Sprite::Packed() const {
    return Rect != Motor::Rect::FromCorners({}, texture->Size());
}

Bounds Sprite::Bounds() const {
    const Vector2 size = Rect.Size() / PixelsPerUnit;
    // 200 by 100 pixels at 100 per unit with pivot (0, 0) centre on (1, 0.5).
    return {{(0.5f - Pivot) * size, 0}, {size, 0}};
}

Rect Sprite::TextureCoordinates() const {
    return Motor::Rect::FromCorners(Rect.Min() / texture->Size(), Rect.Max() / texture->Size());
}

}  // namespace Motor
