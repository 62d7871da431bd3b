#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

/// Where the entry of each identifier of a table is: an open-addressed array of entry numbers, probed linearly from
/// the place that the identifier's hash gives. Each place keeps 32 bits of its hash, so that a probe passes other
/// identifiers without reading their entries, and a removal moves the rest of its run back instead of leaving a
/// marker. It grows by doubling and stays at most half full.
class IdentifierIndex {
public:
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    /// The bits of a hash that the index uses. Identifiers often hash to themselves, and ids that share their low
    /// bits would crowd into a few places without this spread.
    static std::uint32_t Spread(std::size_t hash) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(hash) * 0x9e3779b97f4a7c15u) >> 32);
    }

    /// The entry whose identifier has that hash and satisfies `matches` (given an entry number), or `None`.
    template <class Matches>
    std::uint32_t Find(std::uint32_t hash, Matches&& matches) const {
        if (places.empty())
            return None;
        for (std::size_t place = Home(hash);; place = Following(place)) {
            const Place& found = places[place];
            if (found.Entry == None)
                return None;
            if (found.Hash == hash && matches(found.Entry))
                return found.Entry;
        }
    }

    /// Adds an entry whose identifier is not in the index.
    void Add(std::uint32_t hash, std::uint32_t entry);
    /// Removes an entry that is in the index, under the hash it was added with.
    void Remove(std::uint32_t hash, std::uint32_t entry);

private:
    struct Place {
        std::uint32_t Entry = None;
        std::uint32_t Hash = 0;
    };

    std::size_t Home(std::uint32_t hash) const { return hash >> shift; }
    std::size_t Following(std::size_t place) const { return (place + 1) & (places.size() - 1); }
    void Put(Place place);
    void Grow();

    std::vector<Place> places;
    /// How far a hash is shifted to give a place: 32 less the number of bits of a place.
    unsigned shift = 32;
    std::size_t count = 0;
};

}  // namespace Zarel::Ondrel::Rallyhub
