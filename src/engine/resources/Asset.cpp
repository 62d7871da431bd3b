/*
 * Keeps a table from a class to the way its assets are read, filled by `RegisterAsset` and
 * searched by `FindAssetKind`.
 */
#include "engine/resources/Asset.h"

#include "base/Reflection.h"
#include "base/Services.h"

#include <map>

namespace Motor {
namespace {

struct AssetKinds : std::map<std::type_index, AssetKind> {};

}  // namespace

void Asset::Describe(Base::TypeBuilder<Asset>& type) {
    type.For(Base::Audience::Console).Field("Name", &Asset::Name);
}

void RegisterAsset(const AssetKind& kind) {
    // Registering a class again replaces its entry.
    Base::Services::Get<AssetKinds>().insert_or_assign(kind.Type, kind);
}

const AssetKind* FindAssetKind(std::type_index type) {
    const auto& kinds = Base::Services::Get<AssetKinds>();
    const auto found = kinds.find(type);
    // Map entries stay in place, so this pointer survives later registrations.
    return found != kinds.end() ? &found->second : nullptr;
}

}  // namespace Motor
