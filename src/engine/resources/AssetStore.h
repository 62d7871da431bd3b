#pragma once

#include "engine/resources/Asset.h"

#include <map>
#include <optional>
#include <vector>

namespace Motor {

/// Files that are loaded as assets, each once. An asset's name is its file's path without the extension. Main thread
/// only.
class AssetStore : public std::enable_shared_from_this<AssetStore> {
public:
    virtual ~AssetStore() = default;

    /// Null if there is no such asset of that class. A damaged one raises `FormatError`, naming the file.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(Load(name, AssetKind::Of<T>()));
    }
    std::shared_ptr<Asset> Load(std::string_view name, const AssetKind& kind);

    /// Makes an asset that was built in code loadable under a name, ahead of any file.
    template <class T>
    void Add(std::string name, std::shared_ptr<T> asset) {
        loaded.insert_or_assign({std::move(name), typeid(T)}, std::move(asset));
    }

    /// Lets go of the asset; it is freed once nobody else holds it, and read afresh when next asked for.
    void Unload(const Asset& asset);

    /// A file by its path with the extension. None if there is none, or if the path would leave the store.
    virtual std::optional<Base::Bytes> ReadFile(const std::string& path) const = 0;

    /// Lets go of every asset and keeps none from now on. Templates hold on to the store they came from, so a store
    /// is not freed before this.
    void Close();
    bool Closed() const { return closed; }

protected:
    /// The name under which `name` is kept, for stores that know shorter forms.
    virtual std::string FullName(std::string_view name, const AssetKind&) const { return std::string(name); }

private:
    std::shared_ptr<Asset> Read(const std::string& name, const AssetKind& kind);

    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> loaded;
    int loadsUnderWay = 0;
    bool closed = false;
};

}  // namespace Motor
