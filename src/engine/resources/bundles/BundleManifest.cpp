/*
 * Parses a JSON table of bundle names and hashes into a list, and answers queries by searching or
 * filtering it. `Load` takes the whole file or raises `FormatError`, so one bad hash is enough to
 * refuse a manifest.
 */
#include "engine/resources/bundles/BundleManifest.h"

#include "base/Errors.h"
#include "engine/resources/Json.h"

#include <algorithm>

namespace Motor {
namespace {

constexpr int FormatVersion = 1;

// Only the part after the last slash counts: "local/cards.100" has a variant, "v1.2/cards" has
// none.
bool HasVariant(std::string_view name) {
    return name.substr(name.rfind('/') + 1).find('.') != name.npos;
}

}  // namespace

std::shared_ptr<BundleManifest> BundleManifest::Load(const AssetFile& file) {
    // Not const, because `[]` adds a null for a missing key, which then fails the check below as a
    // wrong value would.
    Json root = ParseJson(Base::AsText(file.Contents));
    if (!root.is_object() || root["version"] != FormatVersion || !root["bundles"].is_object())
        throw Base::FormatError("expected \"version\": 1 and \"bundles\", with a hash for each name");

    auto manifest = std::make_shared<BundleManifest>();
    for (const auto& [name, digits] : root["bundles"].items()) {
        const auto hash = digits.is_string() ? ContentHash::TryParse(digits.get<std::string>()) : std::nullopt;
        if (!hash)
            throw Base::FormatError("the hash of \"" + name + "\" is not 32 hexadecimal digits");
        manifest->entries.push_back({name, *hash});
    }
    return manifest;
}

std::vector<std::string> BundleManifest::AllBundles() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries)
        names.push_back(entry.Name);
    return names;
}

std::vector<std::string> BundleManifest::AllBundlesWithVariant() const {
    std::vector<std::string> names = AllBundles();
    std::erase_if(names, [](const std::string& name) { return !HasVariant(name); });
    return names;
}

ContentHash BundleManifest::HashOf(std::string_view bundleName) const {
    const auto entry = std::ranges::find(entries, bundleName, &Entry::Name);
    return entry != entries.end() ? entry->Hash : ContentHash();
}

}  // namespace Motor
