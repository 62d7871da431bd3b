/*
 * Finds assets by name and class, reading a file only when none is kept. `Load` looks in the map
 * first and leaves the file to `Read`, which may come back to `Load` for the assets that this one
 * is made from.
 */
#include "engine/resources/AssetStore.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/ScopeExit.h"

#include <utility>

namespace Motor {

std::shared_ptr<Asset> AssetStore::Load(std::string_view name, const AssetKind& kind) {
    std::pair key(FullName(name, kind), kind.Type);
    if (const auto known = loaded.find(key); known != loaded.end())
        return known->second;

    std::shared_ptr<Asset> asset = Read(key.first, kind);
    // A missing asset is not remembered, so the next request looks for its file again.
    if (asset && !closed)
        loaded.emplace(std::move(key), asset);
    return asset;
}

std::shared_ptr<Asset> AssetStore::Read(const std::string& name, const AssetKind& kind) {
    // Set up before the count goes up, so that the throw below is balanced too.
    const Base::ScopeExit leave([this] { --loadsUnderWay; });
    // An asset enters the map only once it is complete, so a cycle of files would otherwise
    // recurse without end.
    if (++loadsUnderWay > Base::MaxNestingDepth)
        throw Base::FormatError("\"" + name + "\" is made from itself");

    for (const std::string_view extension : kind.Extensions) {
        const std::string path = name + std::string(extension);
        std::optional<Base::Bytes> contents = ReadFile(path);
        if (!contents)
            continue;
        try {
            std::shared_ptr<Asset> asset = kind.Load({name, extension, std::move(*contents), *this});
            // "art/cards/back" becomes "back". Without a slash, `npos + 1` is 0 and the whole name
            // stays.
            if (asset)
                asset->Name = name.substr(name.rfind('/') + 1);
            return asset;
        } catch (const Base::Error& error) {
            const std::string reason = error.what();
            throw Base::FormatError(reason.starts_with(path) ? reason : path + ": " + reason);
        }
    }
    return nullptr;
}

void AssetStore::Unload(const Asset& asset) {
    std::erase_if(loaded, [&](const auto& entry) { return entry.second.get() == &asset; });
}

void AssetStore::Close() {
    closed = true;
    loaded.clear();
}

}  // namespace Motor
