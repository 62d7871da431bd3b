#pragma once

#include "base/Bytes.h"
#include "foundation/plist/PropertyListFormat.h"

#include <cstddef>
#include <cstdint>

namespace Zarel::Util {

/// The bytes of a binary property list, and the way from an object's number to its place in them. Whatever points
/// outside the data raises FormatError.
class PropertyListDocument {
public:
    /// Reads onwards from one place.
    class Cursor {
    public:
        explicit Cursor(Base::ByteView bytes) : rest(bytes) {}

        Base::ByteView Take(std::size_t count);
        /// Big-endian. Of more than eight bytes, the last eight count.
        std::uint64_t ReadNumber(std::size_t size);
        PropertyListFormat::Marker ReadMarker() { return PropertyListFormat::Marker::From(Take(1)[0]); }
        /// The count in the marker, or the one that follows it.
        std::size_t ReadCount(PropertyListFormat::Marker marker);

    private:
        Base::ByteView rest;
    };

    explicit PropertyListDocument(Base::Bytes bytes);

    std::size_t Size() const { return data.size(); }
    std::size_t ObjectCount() const { return objectCount; }
    std::uint32_t TopObject() const { return topObject; }
    std::size_t ReferenceSize() const { return referenceSize; }
    std::uint32_t ReadReference(Cursor& cursor) const;
    Cursor AtObject(std::uint32_t id) const;

private:
    Cursor At(std::uint64_t position) const;

    Base::Bytes data;
    std::size_t offsetSize;
    std::size_t referenceSize;
    std::uint64_t objectCount;
    std::uint32_t topObject;
    std::uint64_t offsetTable;
};

}  // namespace Zarel::Util
