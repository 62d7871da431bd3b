/*
 * Finds objects in the raw bytes of a binary property list. The constructor reads the layout from
 * the trailer at the end, and AtObject then goes from an object's number through the offset table
 * to a cursor on its marker. Positions are checked in At and lengths in Take, so the other methods
 * rely on those two for bounds.
 */
#include "foundation/plist/PropertyListDocument.h"

#include "base/Errors.h"

#include <utility>

namespace Zarel::Util {
namespace {

using namespace PropertyListFormat;

[[noreturn]] void RaiseOutsideData() {
    throw Base::FormatError("The property list refers to something outside its data.");
}

}  // namespace

Base::ByteView PropertyListDocument::Cursor::Take(std::size_t count) {
    if (count > rest.size())
        RaiseOutsideData();
    return std::exchange(rest, rest.subspan(count)).first(count);
}

// The bytes 01 02 give 258; a size of 0 reads nothing and gives 0.
std::uint64_t PropertyListDocument::Cursor::ReadNumber(std::size_t size) {
    std::uint64_t number = 0;
    for (const std::uint8_t byte : Take(size))
        number = number << 8 | byte;
    return number;
}

// The bytes 5F 10 14 are a string marker whose count follows, a one-byte integer marker and the
// count, 20. A follower that is not an integer of up to eight bytes counts as 0.
std::size_t PropertyListDocument::Cursor::ReadCount(Marker marker) {
    if (marker.Detail != Marker::CountFollows)
        return marker.Detail;
    const Marker count = ReadMarker();
    if (count.Kind != ObjectKind::Integer || count.Detail > Marker::EightBytes)
        return 0;
    return static_cast<std::uint32_t>(ReadNumber(1U << count.Detail));
}

PropertyListDocument::PropertyListDocument(Base::Bytes bytes) : data(std::move(bytes)) {
    if (!Base::AsText(data).starts_with(Magic))
        throw Base::FormatError("Unsupported File Format");

    // With fewer than 26 bytes of data the subtraction wraps to a huge position, which At refuses.
    Cursor trailer = At(data.size() - (TrailerSize - UnusedTrailerBytes));
    offsetSize = trailer.ReadNumber(1);
    referenceSize = trailer.ReadNumber(1);
    objectCount = trailer.ReadNumber(8);
    topObject = static_cast<std::uint32_t>(trailer.ReadNumber(8));
    offsetTable = trailer.ReadNumber(8);

    // This bound also keeps the product below from overflowing, as an offset size is at most 255.
    if (!std::in_range<std::int32_t>(objectCount))
        throw Base::FormatError("Property lists with more than 2 billion values are not supported");
    // Taken only for the check that the whole table lies within the data.
    At(offsetTable).Take(objectCount * offsetSize);
}

std::uint32_t PropertyListDocument::ReadReference(Cursor& cursor) const {
    return static_cast<std::uint32_t>(cursor.ReadNumber(referenceSize));
}

// With the table at 100 and two-byte offsets, object 3 has its entry at 106. A number past the
// count would read bytes beyond the table as an offset.
PropertyListDocument::Cursor PropertyListDocument::AtObject(std::uint32_t id) const {
    if (id >= objectCount)
        RaiseOutsideData();
    return At(At(offsetTable + id * offsetSize).ReadNumber(offsetSize));
}

// The very end is accepted and gives an empty cursor, which raises once a byte is read.
PropertyListDocument::Cursor PropertyListDocument::At(std::uint64_t position) const {
    if (position > data.size())
        RaiseOutsideData();
    return Cursor(Base::ByteView(data).subspan(position));
}

}  // namespace Zarel::Util
