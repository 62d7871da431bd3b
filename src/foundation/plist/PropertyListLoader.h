#pragma once

#include "base/Variant.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/plist/PropertyListDocument.h"
#include "foundation/plist/PropertyListObjects.h"

#include <memory>

namespace Zarel::Util {

class DeferredLoadObject;

/// Decodes the objects of a document with all that they refer to.
///
/// Objects can be referred to many times, so a small document can describe a vast or very deep tree. The limits on
/// size and depth therefore apply to the tree as it would be with every reference written out.
class PropertyListLoader {
public:
    using Document = std::shared_ptr<const PropertyListDocument>;

    static Base::Variant Load(Document document, PropertyList::Loading loading);

    /// What a placeholder stands for. Raises as a load does, and then leaves the table as it was.
    static Base::Variant Realize(DeferredLoadObject& placeholder);

private:
    using Cursor = PropertyListDocument::Cursor;
    using Marker = PropertyListFormat::Marker;
    using Container = PropertyListObjects::Container;
    using Cycles = PropertyListObjects::Cycles;

    /// `depth` counts the containers around the object.
    static Base::Variant Load(Document document, PropertyList::Loading loading, std::uint32_t id, int depth);

    PropertyListLoader(std::shared_ptr<PropertyListObjects> table, std::shared_ptr<Cycles> tableCycles);

    Base::Variant LoadObject(std::uint32_t id, int depth);
    Base::Variant LoadScalar(Marker marker, Cursor cursor);
    std::string LoadString(Marker marker, Cursor cursor);
    Base::Variant LoadContainer(std::uint32_t id, Marker marker, Cursor cursor, int depth);
    Base::Variant Revisit(std::size_t place, int depth);
    /// The object if it is decoded already, or the placeholder that stands for it.
    Base::Variant Defer(std::uint32_t id, int depth);
    void FillList(Base::List& list, std::size_t count, Cursor cursor, int depth);
    void FillDictionary(Base::Dictionary& dictionary, std::size_t count, Cursor cursor, int depth);
    Base::ByteView TakePayload(Cursor& cursor, std::size_t length);
    Base::Variant TieCyclesTo(Base::Variant root);
    /// Drops what this load has added to the table.
    void Undo();

    void Grow(std::size_t bytes);
    void Reach(int depth);

    std::shared_ptr<PropertyListObjects> objects;
    std::shared_ptr<Cycles> cycles;
    const Document& document;
    PropertyList::Loading loading;
    /// Where the containers of this load begin in the table, and the cycles it found.
    std::size_t firstContainer;
    std::size_t firstCycle;
    std::size_t size = 0;
    int deepest = 0;
};

}  // namespace Zarel::Util
