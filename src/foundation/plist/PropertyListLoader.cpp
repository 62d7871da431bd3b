#include "foundation/plist/PropertyListLoader.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/Reflection.h"
#include "base/ScopeExit.h"
#include "base/text/Utf.h"
#include "foundation/plist/DeferredLoadDictionary.h"
#include "foundation/streams/Utf16Bytes.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

namespace Zarel::Util {

using PropertyListFormat::ObjectKind;

Base::Variant PropertyListLoader::Load(Document document, PropertyList::Loading loading) {
    const std::uint32_t top = document->TopObject();
    return Load(std::move(document), loading, top, 0);
}

Base::Variant PropertyListLoader::Load(Document document, PropertyList::Loading loading, std::uint32_t id, int depth) {
    const auto table = std::make_shared<PropertyListObjects>(std::move(document), loading);
    // A hash table that grows as the containers arrive makes a large read slower than linear. The index takes four
    // bytes for each entry of the offset table, which has a byte or more, unless the offsets are empty.
    if (loading == PropertyList::Loading::Eager && table->document->ObjectCount() <= table->document->Size())
        table->denseSlots.resize(table->document->ObjectCount());
    const auto cycles = std::make_shared<Cycles>();
    if (loading == PropertyList::Loading::Deferred) {
        cycles->Table = table;
        table->cycles = cycles;
    }
    PropertyListLoader loader(table, cycles);
    return loader.TieCyclesTo(loader.LoadObject(id, depth));
}

Base::Variant PropertyListLoader::Realize(DeferredLoadObject& placeholder) {
    const std::shared_ptr<PropertyListObjects>& table = placeholder.owner;
    std::shared_ptr<Cycles> cycles = table->cycles.lock();
    if (!cycles)  // The table has let go of all that it decoded.
        return Load(table->document, PropertyList::Loading::Deferred, placeholder.id, placeholder.depth);

    // The slot holds the placeholder until it is emptied for the object itself.
    std::optional<Base::Variant> held;
    if (const auto found = table->placeholders.find(placeholder.id);
        found != table->placeholders.end() && DeferredLoadObject::In(found->second) == &placeholder) {
        held = std::move(found->second);
        table->placeholders.erase(found);
    }
    PropertyListLoader loader(table, std::move(cycles));
    loader.realizing = &placeholder;
    loader.around = placeholder.parent;
    try {
        return loader.LoadObject(placeholder.id, placeholder.depth);
    } catch (...) {
        loader.Undo();
        if (held)
            table->placeholders.emplace(placeholder.id, std::move(*held));
        throw;
    }
}

PropertyListLoader::PropertyListLoader(std::shared_ptr<PropertyListObjects> table, std::shared_ptr<Cycles> tableCycles)
    : objects(std::move(table)), cycles(std::move(tableCycles)), document(objects->document), loading(objects->loading),
      firstContainer(objects->containers.size()), firstCycle(cycles->Members.size()) {}

Base::Variant PropertyListLoader::LoadObject(std::uint32_t id, int depth) {
    Cursor cursor = document->AtObject(id);
    switch (const Marker marker = cursor.ReadMarker(); marker.Kind) {
    case ObjectKind::Array:
    case ObjectKind::Set:
    case ObjectKind::Dictionary: return LoadContainer(id, marker, cursor, depth);
    default: return LoadScalar(marker, cursor);
    }
}

Base::Variant PropertyListLoader::LoadScalar(Marker marker, Cursor cursor) {
    constexpr std::int32_t Unsupported = 0;
    switch (marker.Kind) {
    case ObjectKind::Simple:
        if (marker.Detail == Marker::False || marker.Detail == Marker::True)
            return marker.Detail == Marker::True;
        return {};
    case ObjectKind::Integer:
        if (marker.Detail > Marker::EightBytes)
            return Unsupported;
        return static_cast<std::int64_t>(cursor.ReadNumber(1U << marker.Detail));
    case ObjectKind::Real:
        if (marker.Detail == Marker::FourBytes)
            return std::bit_cast<float>(static_cast<std::uint32_t>(cursor.ReadNumber(4)));
        if (marker.Detail == Marker::EightBytes)
            return std::bit_cast<double>(cursor.ReadNumber(8));
        return Unsupported;
    case ObjectKind::Date:
        if (marker.Detail != Marker::EightBytes)
            return Base::DateTime();
        return PropertyList::DateTimeFromPListDate(std::bit_cast<double>(cursor.ReadNumber(8)));
    case ObjectKind::Data: {
        const Base::ByteView bytes = TakePayload(cursor, cursor.ReadCount(marker));
        return Base::Bytes(bytes.begin(), bytes.end());
    }
    case ObjectKind::AsciiString:
    case ObjectKind::Utf16String: return LoadString(marker, cursor);
    case ObjectKind::Uid: return Unsupported;
    default: return {};
    }
}

std::string PropertyListLoader::LoadString(Marker marker, Cursor cursor) {
    const std::size_t count = cursor.ReadCount(marker);
    if (marker.Kind == ObjectKind::Utf16String)
        return FromUtf16Bytes(TakePayload(cursor, 2 * count), Base::Endian::Big);
    return Base::RepairUtf8(Base::AsText(TakePayload(cursor, count)));
}

Base::Variant PropertyListLoader::LoadContainer(std::uint32_t id, Marker marker, Cursor cursor, int depth) {
    std::uint32_t& slot = objects->Place(id);
    if (slot != 0)
        return Revisit(slot - 1, depth);
    // The members add containers of their own, so this one is reached by its place.
    std::vector<Container>& containers = objects->containers;
    const std::size_t place = containers.size();
    slot = static_cast<std::uint32_t>(place + 1);

    const std::size_t sizeBefore = size;
    const int deepestBefore = std::exchange(deepest, 0);
    Reach(depth + 1);
    const std::size_t count = cursor.ReadCount(marker);
    Grow(count * sizeof(Base::Variant));

    // The value is stored before it is filled, for the sake of members that refer back to it.
    const std::size_t parent = std::exchange(around, place);
    const auto store = [&](Base::Variant value) -> const Base::Variant& {
        if (loading == PropertyList::Loading::Deferred)
            objects->placesByIdentity.emplace(PropertyListObjects::Identity(value), place);
        return containers.emplace_back(std::move(value), id, parent).Value;
    };
    if (marker.Kind != ObjectKind::Dictionary) {
        const Base::ListPtr list = store(objects->arena.Make(Base::List())).AsList();
        FillList(*list, count, cursor, depth + 1);
    } else if (loading == PropertyList::Loading::Eager) {
        const Base::DictionaryPtr dictionary = store(objects->arena.Make(Base::Dictionary())).AsDictionary();
        FillDictionary(*dictionary, count, cursor, depth + 1);
    } else {
        DeferredLoadDictionary* const dictionary = DeferredLoadDictionary::In(store(DeferredLoadDictionary::Wrap({})));
        Base::Dictionary entries;
        FillDictionary(entries, count, cursor, depth + 1);
        *dictionary = DeferredLoadDictionary(std::move(entries));
    }

    Container& container = containers[place];
    container.Complete = true;
    container.Size = size - sizeBefore;
    container.Height = deepest - depth;
    container.Depth = depth;
    around = parent;
    Reach(deepestBefore);
    return container.Value;
}

Base::Variant PropertyListLoader::Revisit(std::size_t place, int depth) {
    const Container& container = objects->containers[place];
    if (!container.Complete)
        cycles->Members.push_back(container.Value);
    Grow(container.Size);
    if (loading == PropertyList::Loading::Eager)
        Reach(depth + container.Height);
    else if (container.Complete)
        Deepen(place, depth);
    return container.Value;
}

bool PropertyListLoader::Encloses(std::size_t outer, std::size_t inner) const {
    // As many steps as there are containers around the inner one at most, which the depth limit bounds.
    for (; inner != PropertyListObjects::None; inner = objects->containers[inner].Parent)
        if (inner == outer)
            return true;
    return false;
}

void PropertyListLoader::Deepen(std::size_t start, int depth) {
    // A walk with a stack of its own, as deep as the limit at most: each step is a container that is raised, with how
    // far through what it holds the walk has come. Each member it looks at counts against the size limit, as the
    // same members written out again would.
    struct Step {
        std::size_t Place;
        const Base::List* List;
        const DeferredLoadDictionary* Dictionary;
        std::size_t Next = 0;
    };
    std::vector<Container>& containers = objects->containers;
    std::vector<Step> path;
    // A raise that stops early leaves its path behind, which a later one must not take for its own.
    const Base::ScopeExit leave([&] {
        for (const Step& step : path)
            containers[step.Place].Deepening = false;
    });
    // Reached from within the given container.
    const auto enter = [&](std::size_t place, int at, std::size_t from) {
        Container& container = containers[place];
        // One as deep already has all below it as deep as this raise would make them. A reference to one on the path,
        // or to one around where it is, closes a cycle.
        if (container.Depth >= at || container.Deepening || Encloses(place, from))
            return;
        if (at + 1 > Base::MaxNestingDepth)
            RefuseDepth();
        deepenedContainers.emplace_back(place, container.Depth);
        container.Depth = at;
        container.Deepening = true;
        path.push_back({place, container.Value.AsList().get(), DeferredLoadDictionary::In(container.Value)});
    };

    enter(start, depth, around);
    while (!path.empty()) {
        Step& step = path.back();
        if (step.Next == (step.List ? step.List->size() : step.Dictionary->Count())) {
            containers[step.Place].Deepening = false;
            path.pop_back();
            continue;
        }
        const Base::Variant& member = PropertyListObjects::Realized(
            step.List ? (*step.List)[step.Next] : (step.Dictionary->begin() + step.Next)->second);
        ++step.Next;
        Grow(sizeof(Base::Variant));
        const std::size_t holder = step.Place;
        const int at = containers[holder].Depth + 1;
        // The value that this load decodes is still being decoded, or is where the raise began.
        if (DeferredLoadObject* const placeholder = DeferredLoadObject::In(member)) {
            if (placeholder != realizing)
                Deepen(*placeholder, at);
        } else if (const std::optional<std::size_t> place = objects->PlaceOfValue(member);
                   place && containers[*place].Complete) {
            enter(*place, at, holder);
        }
    }
}

void PropertyListLoader::Deepen(DeferredLoadObject& placeholder, int depth) {
    if (placeholder.depth >= depth)
        return;
    deepenedPlaceholders.emplace_back(&placeholder, placeholder.depth);
    placeholder.depth = depth;
}

Base::Variant PropertyListLoader::Defer(std::uint32_t id, int depth) {
    if (const std::uint32_t place = objects->PlaceOf(id); place != 0)
        return Revisit(place - 1, depth);
    Base::Variant& held = objects->placeholders[id];
    if (DeferredLoadObject* const waiting = DeferredLoadObject::In(held)) {
        Deepen(*waiting, depth);
        return held;
    }
    held = DeferredLoadObject::Placeholder(objects, id, depth, around);
    deferred.push_back(id);
    return held;
}

void PropertyListLoader::FillList(Base::List& list, std::size_t count, Cursor cursor, int depth) {
    Cursor references(cursor.Take(count * document->ReferenceSize()));
    list.reserve(count);
    while (list.size() < count)
        list.push_back(LoadObject(document->ReadReference(references), depth));
}

void PropertyListLoader::FillDictionary(Base::Dictionary& dictionary, std::size_t count, Cursor cursor, int depth) {
    Cursor keys(cursor.Take(count * document->ReferenceSize()));
    Cursor values(cursor.Take(count * document->ReferenceSize()));
    // Stored one by one, each entry of a large dictionary would reach into its index between the reading of whole
    // subtrees, and miss the cache every time. Indexed together once all are read, the reaches overlap.
    std::vector<Base::Dictionary::value_type> entries;
    entries.reserve(count);
    for (std::size_t pair = 0; pair < count; ++pair) {
        const std::uint32_t keyID = document->ReadReference(keys);
        Cursor key = document->AtObject(keyID);
        const std::uint32_t id = document->ReadReference(values);
        const Marker marker = key.ReadMarker();
        Base::Variant value = loading == PropertyList::Loading::Deferred ? Defer(id, depth) : LoadObject(id, depth);
        // A pair whose key is not text is dropped, but only once both are read: a damaged one still spoils the file.
        if (marker.Kind != ObjectKind::AsciiString && marker.Kind != ObjectKind::Utf16String) {
            LoadObject(keyID, depth);
            continue;
        }
        entries.emplace_back(LoadString(marker, key), std::move(value));
    }
    dictionary = Base::Dictionary::FromEntries(std::move(entries));
}

Base::ByteView PropertyListLoader::TakePayload(Cursor& cursor, std::size_t length) {
    Grow(length);
    return cursor.Take(length);
}

/// Gives the root a handle of its own, apart from those inside the tree. The cycles last as long as that handle.
Base::Variant PropertyListLoader::TieCyclesTo(Base::Variant root) {
    // Deferred, the values looked up later may close cycles of their own.
    if (cycles->Members.empty() && loading == PropertyList::Loading::Eager)
        return root;
    cycles->Root = root;
    if (const Base::ListPtr list = root.AsList())
        return Base::ListPtr(cycles, list.get());
    if (const Base::DictionaryPtr dictionary = root.AsDictionary())
        return Base::DictionaryPtr(cycles, dictionary.get());
    if (DeferredLoadDictionary* const dictionary = DeferredLoadDictionary::In(root))
        return Base::ObjectRef::To(*dictionary, cycles);
    return root;
}

void PropertyListLoader::Undo() {
    // Latest first, so that a depth raised twice gets back the one it had before the first.
    for (; !deepenedContainers.empty(); deepenedContainers.pop_back())
        objects->containers[deepenedContainers.back().first].Depth = deepenedContainers.back().second;
    for (; !deepenedPlaceholders.empty(); deepenedPlaceholders.pop_back())
        deepenedPlaceholders.back().first->depth = deepenedPlaceholders.back().second;
    std::vector<Container>& containers = objects->containers;
    for (std::size_t place = firstContainer; place < containers.size(); ++place) {
        objects->placesByIdentity.erase(PropertyListObjects::Identity(containers[place].Value));
        if (objects->denseSlots.empty())
            objects->sparseSlots.erase(containers[place].ID);
        else
            objects->denseSlots[containers[place].ID] = 0;
    }
    containers.resize(firstContainer);
    // A placeholder made for a value of one of them would otherwise stand for its object from then on, as deep as
    // this load would have put it.
    for (const std::uint32_t id : deferred)
        objects->placeholders.erase(id);
    // Only this load's containers can be on the cycles it found, since all others were complete before it. Dropped,
    // one that holds itself would keep itself alive.
    for (std::size_t member = firstCycle; member < cycles->Members.size(); ++member)
        PropertyListObjects::Empty(cycles->Members[member]);
    cycles->Members.resize(firstCycle);
}

void PropertyListLoader::Grow(std::size_t bytes) {
    size += bytes;
    if (size > Base::MaxInflatedSize)
        throw Base::FormatError("The property list is too large.");
}

void PropertyListLoader::Reach(int depth) {
    deepest = std::max(deepest, depth);
    if (deepest > Base::MaxNestingDepth)
        RefuseDepth();
}

void PropertyListLoader::RefuseDepth() {
    throw Base::FormatError("The property list is nested too deeply.");
}

}  // namespace Zarel::Util
