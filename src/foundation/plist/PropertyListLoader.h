#pragma once

#include "base/Variant.h"
#include "base/VariantArena.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/plist/PropertyListDocument.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Zarel::Util {

/// Decodes one object of a document with all that it refers to.
///
/// Objects can be referred to many times, so a small document can describe a vast or very deep tree. The limits on
/// size and depth therefore apply to the tree as it would be with every reference written out.
class PropertyListLoader {
public:
    using Document = std::shared_ptr<const PropertyListDocument>;

    /// `depth` counts the containers around the object.
    static Base::Variant Load(Document document, PropertyList::Loading loading, std::uint32_t id, int depth);

private:
    using Cursor = PropertyListDocument::Cursor;
    using Marker = PropertyListFormat::Marker;

    struct Container {
        Base::Variant Value;
        bool Complete = false;
        std::size_t Size = 0;
        int Height = 0;
    };

    /// The containers that contain themselves. They would keep each other alive, so this empties them at its end.
    struct Cycles {
        ~Cycles();

        Base::Variant Root;
        Base::List Members;
    };

    PropertyListLoader(Document source, PropertyList::Loading mode) : document(std::move(source)), loading(mode) {}

    Base::Variant LoadObject(std::uint32_t id, int depth);
    Base::Variant LoadScalar(Marker marker, Cursor cursor);
    std::string LoadString(Marker marker, Cursor cursor);
    Base::Variant LoadContainer(std::uint32_t id, Marker marker, Cursor cursor, int depth);
    Base::Variant Revisit(const Container& container, int depth);
    void FillList(Base::List& list, std::size_t count, Cursor cursor, int depth);
    void FillDictionary(Base::Dictionary& dictionary, std::size_t count, Cursor cursor, int depth);
    Base::ByteView TakePayload(Cursor& cursor, std::size_t length);
    Base::Variant TieCyclesTo(Base::Variant root);

    void Grow(std::size_t bytes);
    void Reach(int depth);

    Document document;
    PropertyList::Loading loading;
    /// Where each container decoded so far is, by object number, counting from 1. An eager load may meet most objects,
    /// so it indexes all of them; a deferred one is made for each value looked up and meets few.
    std::vector<std::uint32_t> denseSlots;
    std::unordered_map<std::uint32_t, std::uint32_t> sparseSlots;
    std::vector<Container> containers;
    /// Holds the lists and dictionaries of the tree, which is freed more quickly when they are not spread over the
    /// heap.
    Base::VariantArena arena;
    std::shared_ptr<Cycles> cycles = std::make_shared<Cycles>();
    std::size_t size = 0;
    int deepest = 0;
};

}  // namespace Zarel::Util
