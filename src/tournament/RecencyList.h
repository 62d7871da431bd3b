#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Zarel::Ondrel::Rallyhub {

/// An entry's place in a `RecencyList`: the entries on either side, by number.
struct RecencyLink {
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Next = None;      ///< Used more recently.
    std::uint32_t Previous = None;  ///< Used less recently.
};

/// A doubly linked list over the numbered entries of a table that lives elsewhere, oldest first. Each entry carries
/// its own `RecencyLink`, named `Recency`, so that a use writes to the memory its look-up has just read rather than
/// to a second table. The oldest entry's `Previous` is left as it was and never read, so that taking the oldest out
/// writes only to the entry itself. Every operation takes constant time. The entries are passed in, since their
/// table may move them; it tells the list through `Moved`.
class RecencyList {
public:
    static constexpr std::uint32_t None = RecencyLink::None;

    std::uint32_t Oldest() const { return oldest; }
    std::uint32_t Newest() const { return newest; }
    std::size_t Count() const { return count; }

    /// Only for an entry of the table that is held.
    template <class Entries>
    bool Contains(const Entries& entries, std::uint32_t entry) const {
        return entry == oldest || entries[entry].Recency.Previous != None;
    }

    /// Makes the entry the newest, from wherever it was.
    template <class Entries>
    void Touch(Entries& entries, std::uint32_t entry) {
        if (entry == newest)
            return;
        Unlink(entries, entry);
        entries[entry].Recency = {.Next = None, .Previous = newest};
        (newest != None ? entries[newest].Recency.Next : oldest) = entry;
        newest = entry;
        ++count;
    }

    /// Takes the entry out of the list, if it is in it, and leaves its link empty.
    template <class Entries>
    void Unlink(Entries& entries, std::uint32_t entry) {
        if (!Contains(entries, entry))
            return;
        const RecencyLink link = entries[entry].Recency;
        if (entry == oldest) {
            // The next one becomes the oldest without a write to it: an eviction need not reach it.
            oldest = link.Next;
            if (link.Next == None)
                newest = None;
        } else {
            entries[link.Previous].Recency.Next = link.Next;
            (link.Next != None ? entries[link.Next].Recency.Previous : newest) = link.Previous;
        }
        entries[entry].Recency = {};
        --count;
    }

    /// The entry numbered `from` now lies, with its link, at `to`: its neighbours follow it.
    template <class Entries>
    void Moved(Entries& entries, std::uint32_t from, std::uint32_t to) {
        const RecencyLink link = entries[to].Recency;
        if (from != oldest && link.Previous == None)
            return;
        (from != oldest ? entries[link.Previous].Recency.Next : oldest) = to;
        (link.Next != None ? entries[link.Next].Recency.Previous : newest) = to;
    }

private:
    std::uint32_t oldest = None;
    std::uint32_t newest = None;
    std::size_t count = 0;
};

}  // namespace Zarel::Ondrel::Rallyhub
