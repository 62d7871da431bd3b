#pragma once

#include "base/Variant.h"
#include "base/VariantArena.h"
#include "foundation/plist/PropertyList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Zarel::Util {

class PropertyListDocument;

/// What has been decoded of one document, by object number, so that each reference to a list or dictionary gives the
/// very same one. Read eagerly, a document needs it only while it is read. Read deferred, it is kept for the
/// placeholders, which hold it, and it holds them and what they were realized as; so it lets go of all that once the
/// last copy of the top object is dropped, and a placeholder that is still held then starts a table of its own.
class PropertyListObjects {
public:
    PropertyListObjects(std::shared_ptr<const PropertyListDocument> source, PropertyList::Loading mode)
        : document(std::move(source)), loading(mode) {}

private:
    friend class PropertyListLoader;

    /// No place in `containers`.
    static constexpr std::size_t None = SIZE_MAX;

    struct Container {
        Base::Variant Value;
        std::uint32_t ID = 0;
        /// The place of the container that held the reference through which it was first decoded, or `None` for the
        /// object a load starts from. A placeholder counts as held by the container it was made in.
        std::size_t Parent = None;
        bool Complete = false;
        /// Read deferred: whether it lies on the path along which a greater depth is being handed down.
        bool Deepening = false;
        std::size_t Size = 0;
        /// How far the tree goes below it. Read eagerly, it is whole once the container is; read deferred, the values
        /// looked up later make it stale, so `Depth` is kept instead.
        int Height = 0;
        /// Read deferred: the containers around it on the deepest path from the top that reaches it so far.
        int Depth = 0;
    };

    /// The containers that contain themselves. They would keep each other alive, so this empties them at its end, and
    /// has a deferred table let go of what it holds.
    struct Cycles {
        ~Cycles();

        Base::Variant Root;
        Base::List Members;
        std::shared_ptr<PropertyListObjects> Table;
    };

    static void Empty(const Base::Variant& container);
    /// A list or a deferred dictionary, or null.
    static const void* Identity(const Base::Variant& container);
    /// What a placeholder was realized as, or the value itself if it is none.
    static const Base::Variant& Realized(const Base::Variant& value);
    /// The values that a list or a deferred dictionary holds, each placeholder that is realized counting as its value.
    static std::vector<const Base::Variant*> Members(const Base::Variant& container);
    /// Read deferred: the place of a list or dictionary decoded already or being decoded, or none.
    std::optional<std::size_t> PlaceOfValue(const Base::Variant& container) const;

    /// Empties the containers that lie on a cycle, and lets go of the rest.
    void Close();

    /// One-based places in `containers`; 0 for an object not decoded.
    std::uint32_t PlaceOf(std::uint32_t id) const;
    std::uint32_t& Place(std::uint32_t id) { return denseSlots.empty() ? sparseSlots[id] : denseSlots[id]; }

    std::shared_ptr<const PropertyListDocument> document;
    PropertyList::Loading loading;
    /// An eager load may meet most objects, so it indexes all of them; a deferred one meets few at a time.
    std::vector<std::uint32_t> denseSlots;
    std::unordered_map<std::uint32_t, std::uint32_t> sparseSlots;
    std::vector<Container> containers;
    /// Read deferred: the places in `containers` by identity, for following what a container holds.
    std::unordered_map<const void*, std::size_t> placesByIdentity;
    /// Those of the objects not decoded yet that a dictionary refers to, deferred.
    std::unordered_map<std::uint32_t, Base::Variant> placeholders;
    /// Holds the lists and dictionaries of the tree, which is freed more quickly when they are not spread over the
    /// heap.
    Base::VariantArena arena;
    /// Those of the document, as long as a copy of its top object is held.
    std::weak_ptr<Cycles> cycles;
};

}  // namespace Zarel::Util
