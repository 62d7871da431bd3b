#pragma once

#include "engine/resources/bundles/ContentHash.h"

#include <filesystem>

namespace Motor {

/// One build of a bundle, as the download cache knows it.
struct BundleKey {
    std::string Url;
    ContentHash Hash;
    std::uint32_t Version = 0;  ///< Counts only without a valid hash.
};

/// Downloaded bundles, kept on disk. When it is full, those that were used longest ago make room. Nothing here raises
/// for trouble with the disk: what is lost is downloaded again. Main thread only.
class BundleCache {
public:
    static BundleCache& Instance();

    /// In bytes. A change takes effect when the next bundle is stored.
    std::uintmax_t Capacity = std::uintmax_t{256} << 20;

    std::uintmax_t SpaceOccupied() const;
    std::uintmax_t SpaceFree() const;

    bool Contains(const BundleKey& key) const;

    /// Reading and storing count as a use.
    std::optional<Base::Bytes> Read(const BundleKey& key);
    void Store(const BundleKey& key, Base::ByteView archive);
    void MarkUsed(const BundleKey& key);

    /// Bundles that are loaded stay loaded.
    void Remove(const BundleKey& key);
    void Clear();

private:
    void ShrinkTo(std::uintmax_t size);
};

}  // namespace Motor
