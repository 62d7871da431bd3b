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
    /// How a raise of depths ended: done, or given up because the reference that asked for it closes a cycle or would
    /// take something past the limit.
    enum class Raise { Done, ClosesCycle, TooDeep };
    /// Read deferred: a container decoded already is now referred to from `depth`. Written out, the tree would hold it
    /// and all that it holds that much deeper, so their depths are raised to match, unless the reference closes a
    /// cycle: the tree may have cycles, as an eager read allows a reference back to a container around it, and such a
    /// reference adds no depth. Raises as a load does when the depth would pass the limit, and then changes nothing.
    void Deepen(std::size_t place, int depth);
    Raise RaiseFrom(std::size_t place, int depth);
    /// Whether a container decoded already leads to what this load is decoding, so that a reference to it from there
    /// closes a cycle.
    bool LeadsBack(std::size_t place) const;
    /// The placeholder whose value this load is decoding, if any.
    const DeferredLoadObject* Decoding() const;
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
    /// Gives back the depths raised since the given number of each were.
    void GiveBackDepths(std::size_t containersKept, std::size_t placeholdersKept);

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
    /// The depths this load has raised, with what they were before.
    std::vector<std::pair<std::size_t, int>> deepenedContainers;
    std::vector<std::pair<DeferredLoadObject*, int>> deepenedPlaceholders;
    /// The objects that this load made placeholders for.
    std::vector<std::uint32_t> deferred;
    std::size_t size = 0;
    int deepest = 0;
};

}  // namespace Zarel::Util
