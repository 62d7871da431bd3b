#include "base/VariantArena.h"

namespace Base {
namespace {

/// Allocates from the arena's buffers and keeps them alive while it is held: each node holds one of these.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(std::shared_ptr<std::pmr::monotonic_buffer_resource> buffers)
        : buffers(std::move(buffers)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : buffers(other.buffers) {}

    T* allocate(std::size_t count) { return static_cast<T*>(buffers->allocate(count * sizeof(T), alignof(T))); }
    // A monotonic resource gives nothing back before it is destroyed, which is what lets any thread do this.
    void deallocate(T* block, std::size_t count) noexcept { buffers->deallocate(block, count * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return buffers == other.buffers;
    }

private:
    template <class>
    friend class ArenaAllocator;

    std::shared_ptr<std::pmr::monotonic_buffer_resource> buffers;
};

}  // namespace

VariantArena::VariantArena() : buffers(std::make_shared<std::pmr::monotonic_buffer_resource>()) {}

DictionaryPtr VariantArena::Make(Dictionary dictionary) const {
    return std::allocate_shared<Dictionary>(ArenaAllocator<Dictionary>(buffers), std::move(dictionary));
}

ListPtr VariantArena::Make(List list) const {
    return std::allocate_shared<List>(ArenaAllocator<List>(buffers), std::move(list));
}

}  // namespace Base
