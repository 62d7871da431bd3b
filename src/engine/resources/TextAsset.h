/*
 * Declares an asset that is just a string, with the extensions it goes by; `Load` itself checks
 * none of them.
 */
#pragma once

#include "engine/resources/Asset.h"

namespace Motor {

/// A file as it is.
class TextAsset : public Asset {
public:
    static void Describe(Base::TypeBuilder<TextAsset>& type);

    static constexpr std::string_view Extensions[] = {".txt", ".json", ".xml", ".csv", ".plist", ".bytes"};
    static std::shared_ptr<TextAsset> Load(const AssetFile& file);

    std::string Text;
};

}  // namespace Motor
