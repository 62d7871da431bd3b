#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

/// A doubly linked list over the numbered entries of a table that lives elsewhere, oldest first. The links sit in
/// one array by entry number, apart from the entries, so that moving an entry touches only small, close-packed
/// links. Every operation takes constant time.
class RecencyList {
public:
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Oldest() const { return oldest; }
    std::uint32_t Newest() const { return newest; }
    std::size_t Count() const { return count; }

    /// Makes room for entries numbered below `size`; new ones are not in the list.
    void Resize(std::size_t size) { links.resize(size); }
    bool Contains(std::uint32_t entry) const { return entry == oldest || links[entry].Previous != None; }

    /// Makes the entry the newest, from wherever it was.
    void Touch(std::uint32_t entry);
    void Unlink(std::uint32_t entry);

private:
    struct Link {
        std::uint32_t Next = None;      ///< Used more recently.
        std::uint32_t Previous = None;  ///< Used less recently.
    };

    std::vector<Link> links;
    std::uint32_t oldest = None;
    std::uint32_t newest = None;
    std::size_t count = 0;
};

}  // namespace Zarel::Ondrel::Rallyhub
