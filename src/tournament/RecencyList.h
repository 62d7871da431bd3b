#pragma once

#include <cstddef>

namespace Zarel::Ondrel::Rallyhub {

/// A doubly linked list of entries that live elsewhere, oldest first. Every operation takes constant time.
class RecencyList {
public:
    struct Link {
        Link* Next = nullptr;      ///< Used more recently.
        Link* Previous = nullptr;  ///< Used less recently.
        bool Linked = false;
    };

    Link* Oldest() const { return oldest; }
    Link* Newest() const { return newest; }
    std::size_t Count() const { return count; }

    /// Makes the link the newest, from wherever it was.
    void Touch(Link& link);
    void Unlink(Link& link);

private:
    Link* oldest = nullptr;
    Link* newest = nullptr;
    std::size_t count = 0;
};

}  // namespace Zarel::Ondrel::Rallyhub
