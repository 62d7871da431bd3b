#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/Texture.h"

#include <optional>

namespace Motor {

/// A surface: a texture times a colour, blended by its opacity. The engine has no other way to shade.
class Material : public Asset {
public:
    static void Describe(Base::TypeBuilder<Material>& type);

    static constexpr std::string_view Extensions[] = {".material"};
    static std::shared_ptr<Material> Load(const AssetFile& file);

    Motor::Color Color = Motor::Color::White;
    std::shared_ptr<Texture> MainTexture;  ///< Plain white without one.
};

/// What one renderer uses in place of its material's values, so that the material can stay shared.
struct PropertyBlock {
    std::optional<Motor::Color> Color;
    std::shared_ptr<Texture> MainTexture;
};

}  // namespace Motor
