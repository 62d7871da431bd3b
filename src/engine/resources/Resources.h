#pragma once

#include "engine/core/Color.h"
#include "engine/resources/AssetStore.h"

/// The assets that ship with the program, by their path below its `assets` folder: "art/cards/back". Main thread only.
namespace Motor::Resources {

AssetStore& Store();

/// Null if there is no such asset of that class. A damaged one raises `FormatError`.
template <class T>
std::shared_ptr<T> Load(std::string_view name) {
    return Store().Load<T>(name);
}

/// For what a file names: the asset in that file's own store, or else the built-in one. Null if there is neither.
std::shared_ptr<Asset> LoadNear(AssetStore& nearest, std::string_view name, const AssetKind& kind);

[[noreturn]] void RaiseMissing(std::string_view name, const AssetKind& kind);

/// As `Load`, for what the program cannot do without: raises `IOError` if it is missing.
template <class T>
std::shared_ptr<T> Require(std::string_view name) {
    if (auto asset = Load<T>(name))
        return asset;
    RaiseMissing(name, AssetKind::Of<T>());
}

/// A colour of the art's palette by its name: "brass-light".
std::optional<Color> PaletteColor(std::string_view name);

/// Lays a file over the folder's, for tests and for what is made at run time: `AddFile("ui/Row.template", json)`.
void AddFile(std::string path, std::string_view contents);

}  // namespace Motor::Resources
