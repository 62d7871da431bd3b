/*
 * Inserts, removes and grows for the hash index. Add makes room before it places an entry, and
 * growth places every entry anew because a place depends on the array's size. The walks end
 * because at least half the places stay free.
 */
#include "tournament/IdentifierIndex.h"

#include <bit>
#include <utility>

namespace Zarel::Ondrel::Rallyhub {

void IdentifierIndex::Add(std::uint32_t hash, std::uint32_t entry) {
    // With 8 places the fourth entry still fits (8 > 8 is false), and the fifth doubles the array
    // to 16. An empty index grows here too, before Home is used.
    if ((count + 1) * 2 > places.size())
        Grow();
    Put({.Entry = entry, .Hash = hash});
    ++count;
}

void IdentifierIndex::Remove(std::uint32_t hash, std::uint32_t entry) {
    std::size_t hole = Home(hash);
    // Compares entry numbers alone and has no other stop, so the entry must be present under this
    // hash.
    while (places[hole].Entry != entry)
        hole = Following(hole);
    // Each later place of the run moves into the hole unless that would put it before its home.
    for (std::size_t place = Following(hole); places[place].Entry != None; place = Following(place)) {
        const std::size_t mask = places.size() - 1;
        // Distances wrap with the mask. With 8 places, hole 6 and place 0, an entry with home 7 is
        // 1 from home but 2 from the hole and stays; one with home 6 moves.
        const std::size_t fromHome = (place - Home(places[place].Hash)) & mask;
        if (fromHome >= ((place - hole) & mask)) {
            places[hole] = places[place];
            hole = place;
        }
    }
    places[hole] = {};
    --count;
}

void IdentifierIndex::Put(Place place) {
    std::size_t free = Home(place.Hash);
    while (places[free].Entry != None)
        free = Following(free);
    places[free] = place;
}

void IdentifierIndex::Grow() {
    const std::size_t size = places.empty() ? 8 : places.size() * 2;
    const std::vector<Place> old = std::exchange(places, std::vector<Place>(size));
    // The size is a power of two: 8 places have 3 trailing zero bits, so the shift is 29 and the
    // top 3 bits give places 0 to 7. It must be set before Put, which uses it.
    shift = 32 - static_cast<unsigned>(std::countr_zero(places.size()));
    for (const Place& place : old)
        if (place.Entry != None)
            Put(place);
}

}  // namespace Zarel::Ondrel::Rallyhub
