/*
 * Reads a material from JSON text, checking every entry before it uses one, so a misspelt key
 * raises an error instead of being ignored.
 */
#include "engine/graphics/Material.h"

#include "base/Errors.h"
#include "engine/resources/templates/ValueReader.h"

namespace Motor {

std::shared_ptr<Material> Material::Load(const AssetFile& file) {
    const Json json = ParseJson(Base::AsText(file.Contents));
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string() || (key != "Color" && key != "MainTexture"))
            throw Base::FormatError("a material has the texts \"Color\" and \"MainTexture\", and nothing else");
    }
    // Either key may be absent: an empty object gives a white material without a texture.
    if (json.contains("Color"))
        material->Color = ReadColor(json["Color"]);
    if (json.contains("MainTexture"))
        material->MainTexture = ReadAsset<Texture>(json["MainTexture"], file.Store);
    return material;
}

}  // namespace Motor
