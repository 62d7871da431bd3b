#pragma once

#include "base/Variant.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/plist/PropertyListDocument.h"
#include "foundation/plist/PropertyListObjects.h"

#include <memory>
#include <utility>
#include <vector>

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
    /// Whether a container is the other one or one around it in the tree as first decoded, so that a reference to it
    /// from there closes a cycle. An eager read allows such a reference, and it adds no depth.
    bool Encloses(std::size_t outer, std::size_t inner) const;
    /// Read deferred: a container decoded already is now referred to from `depth`, within the one `around`. Written
    /// out, the tree would hold it and all that it holds that much deeper, so their depths are raised to match, each
    /// reference that closes a cycle aside. Raises as a load does when a depth would pass the limit.
    void Deepen(std::size_t place, int depth);
    /// Read deferred: the value will be decoded as deep as the deepest reference to it.
    void Deepen(DeferredLoadObject& placeholder, int depth);
    /// The object if it is decoded already, or the placeholder that stands for it.
    Base::Variant Defer(std::uint32_t id, int depth);
    void FillList(Base::List& list, std::size_t count, Cursor cursor, int depth);
    void FillDictionary(Base::Dictionary& dictionary, std::size_t count, Cursor cursor, int depth);
    Base::ByteView TakePayload(Cursor& cursor, std::size_t length);
    Base::Variant TieCyclesTo(Base::Variant root);
    /// Drops what this load has added to the table, placeholders included, and gives back the depths it raised.
    void Undo();

    void Grow(std::size_t bytes);
    void Reach(int depth);
    [[noreturn]] static void RefuseDepth();

    std::shared_ptr<PropertyListObjects> objects;
    std::shared_ptr<Cycles> cycles;
    const Document& document;
    PropertyList::Loading loading;
    /// Where the containers of this load begin in the table, and the cycles it found.
    std::size_t firstContainer;
    std::size_t firstCycle;
    /// The placeholder whose value this load decodes, if any.
    const DeferredLoadObject* realizing = nullptr;
    /// The place of the container whose members are being decoded, if any.
    std::size_t around = PropertyListObjects::None;
    /// The depths this load has raised, with what they were before.
    std::vector<std::pair<std::size_t, int>> deepenedContainers;
    std::vector<std::pair<DeferredLoadObject*, int>> deepenedPlaceholders;
    /// The objects that this load made placeholders for.
    std::vector<std::uint32_t> deferred;
    std::size_t size = 0;
    int deepest = 0;
};

}  // namespace Zarel::Util
