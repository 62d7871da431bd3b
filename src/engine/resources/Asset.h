#pragma once

#include "base/Bytes.h"
#include "base/reflection/Forward.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace Motor {

class AssetStore;

/// Something loaded once and shared, through `shared_ptr`, by all who use it: a picture, a sound, a template.
///
/// A class that can be read from a file has these two members, and is given to `RegisterAsset` if templates are to
/// name its files:
///
///     static constexpr std::string_view Extensions[] = {".ogg", ".wav"};  // tried in this order
///     static std::shared_ptr<AudioClip> Load(const AssetFile& file);      // raises if the file is damaged
class Asset : public std::enable_shared_from_this<Asset> {
public:
    static void Describe(Base::TypeBuilder<Asset>& type);

    virtual ~Asset() = default;

    /// For a loaded asset, its file's name without folder and extension.
    std::string Name;
};

struct AssetFile {
    std::string Name;            ///< What its store knows it by: "art/cards/back".
    std::string_view Extension;  ///< ".svg"
    Base::Bytes Contents;
    AssetStore& Store;  ///< For the assets that this one is made from.
};

/// How the assets of one class are read.
struct AssetKind {
    std::type_index Type;
    std::span<const std::string_view> Extensions;
    std::shared_ptr<Asset> (*Load)(const AssetFile& file);

    template <class T>
    static AssetKind Of() {
        return {typeid(T), T::Extensions,
                [](const AssetFile& file) -> std::shared_ptr<Asset> { return T::Load(file); }};
    }
};

/// Lets a template fill a `shared_ptr` to that class from an asset's name.
void RegisterAsset(const AssetKind& kind);

template <class T>
void RegisterAsset() {
    RegisterAsset(AssetKind::Of<T>());
}

/// Null if the class was not registered.
const AssetKind* FindAssetKind(std::type_index type);

}  // namespace Motor
