#include "foundation/plist/PropertyListLoader.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/text/Utf.h"
#include "foundation/plist/DeferredLoadDictionary.h"
#include "foundation/streams/Utf16Bytes.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Zarel::Util {

using PropertyListFormat::ObjectKind;

Base::Variant PropertyListLoader::Load(Document document, PropertyList::Loading loading, std::uint32_t id, int depth) {
    PropertyListLoader loader(std::move(document), loading);
    // A hash table that grows as the containers arrive makes a large read slower than linear. The index takes four
    // bytes for each entry of the offset table, which has a byte or more, unless the offsets are empty.
    if (loading == PropertyList::Loading::Eager && loader.document->ObjectCount() <= loader.document->Size())
        loader.denseSlots.resize(loader.document->ObjectCount());
    return loader.TieCyclesTo(loader.LoadObject(id, depth));
}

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
    std::uint32_t& slot = denseSlots.empty() ? sparseSlots[id] : denseSlots[id];
    if (slot != 0)
        return Revisit(containers[slot - 1], depth);
    // The members add containers of their own, so this one is reached by its place.
    const std::size_t place = containers.size();
    slot = static_cast<std::uint32_t>(place + 1);

    const std::size_t sizeBefore = size;
    const int deepestBefore = std::exchange(deepest, 0);
    Reach(depth + 1);
    const std::size_t count = cursor.ReadCount(marker);
    Grow(count * sizeof(Base::Variant));

    // The value is stored before it is filled, for the sake of members that refer back to it.
    if (marker.Kind != ObjectKind::Dictionary) {
        const Base::ListPtr list = containers.emplace_back(arena.Make(Base::List())).Value.AsList();
        FillList(*list, count, cursor, depth + 1);
    } else {
        const Base::DictionaryPtr dictionary =
            containers.emplace_back(arena.Make(Base::Dictionary())).Value.AsDictionary();
        FillDictionary(*dictionary, count, cursor, depth + 1);
        if (loading == PropertyList::Loading::Deferred)
            containers[place].Value = DeferredLoadDictionary::Wrap(std::move(*dictionary));
    }

    Container& container = containers[place];
    container.Complete = true;
    container.Size = size - sizeBefore;
    container.Height = deepest - depth;
    Reach(deepestBefore);
    return container.Value;
}

Base::Variant PropertyListLoader::Revisit(const Container& container, int depth) {
    if (!container.Complete)
        cycles->Members.push_back(container.Value);
    Grow(container.Size);
    Reach(depth + container.Height);
    return container.Value;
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
        Base::Variant value = loading == PropertyList::Loading::Deferred
                                  ? DeferredLoadObject::Placeholder(document, id, depth)
                                  : LoadObject(id, depth);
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
    if (cycles->Members.empty())
        return root;
    cycles->Root = root;
    if (const Base::ListPtr list = root.AsList())
        return Base::ListPtr(cycles, list.get());
    return Base::DictionaryPtr(cycles, root.AsDictionary().get());
}

PropertyListLoader::Cycles::~Cycles() {
    for (const Base::Variant& member : Members) {
        if (const Base::ListPtr list = member.AsList())
            list->clear();
        else
            member.AsDictionary()->Clear();
    }
}

void PropertyListLoader::Grow(std::size_t bytes) {
    size += bytes;
    if (size > Base::MaxInflatedSize)
        throw Base::FormatError("The property list is too large.");
}

void PropertyListLoader::Reach(int depth) {
    deepest = std::max(deepest, depth);
    if (deepest > Base::MaxNestingDepth)
        throw Base::FormatError("The property list is nested too deeply.");
}

}  // namespace Zarel::Util
