#pragma once

#include "base/Variant.h"

#include <memory>
#include <memory_resource>

namespace Base {

/// Makes the dictionaries and lists of one tree, such as a parsed document, in a few large buffers instead of one
/// small block of the heap each. Freeing a large tree whose nodes lie among the heap's small free blocks costs more per
/// node the larger the tree, since the heap walks them again once they have left the cache.
///
/// Every value made here holds the arena, so a part of the tree that outlives the rest stays sound, and keeps all the
/// buffers until it goes. Their contents, texts and entries, still come from the heap. Values are made on one thread
/// at a time; they may be released on any.
class VariantArena {
public:
    VariantArena();

    DictionaryPtr Make(Dictionary dictionary) const;
    ListPtr Make(List list) const;

private:
    std::shared_ptr<std::pmr::monotonic_buffer_resource> buffers;
};

}  // namespace Base
