/*
 * Turns a file's contents into an asset that holds them as one string, with no parsing on the way.
 */
#include "engine/resources/TextAsset.h"

#include "base/Reflection.h"

namespace Motor {

void TextAsset::Describe(Base::TypeBuilder<TextAsset>& type) {
    type.Extends<Asset>();
}

std::shared_ptr<TextAsset> TextAsset::Load(const AssetFile& file) {
    auto asset = std::make_shared<TextAsset>();
    asset->Text = Base::AsText(file.Contents);
    return asset;
}

}  // namespace Motor
