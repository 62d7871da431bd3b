#pragma once

#include "engine/resources/Asset.h"
#include "engine/resources/bundles/ContentHash.h"

#include <vector>

namespace Motor {

/// The bundles of a build with their hashes (see docs/formats.md). Names are full ones, in the order of the file.
class BundleManifest : public Asset {
public:
    static constexpr std::string_view Extensions[] = {".manifest"};
    static std::shared_ptr<BundleManifest> Load(const AssetFile& file);

    std::vector<std::string> AllBundles() const;

    /// Those that are one variant of several: "local/cards.100".
    std::vector<std::string> AllBundlesWithVariant() const;

    /// All zeros for a bundle that is not listed.
    ContentHash HashOf(std::string_view bundleName) const;

private:
    struct Entry {
        std::string Name;
        ContentHash Hash;
    };

    std::vector<Entry> entries;
};

}  // namespace Motor
