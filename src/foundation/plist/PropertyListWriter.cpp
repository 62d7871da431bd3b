#include "foundation/plist/PropertyListWriter.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/io/Endian.h"
#include "base/reflection/Type.h"
#include "foundation/plist/PropertyListFormat.h"
#include "foundation/streams/Utf16Bytes.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace Zarel::Util {
namespace {

using namespace PropertyListFormat;
using Kind = Base::Variant::Kind;

std::size_t BytesNeededFor(std::uint64_t value) {
    return std::max<std::size_t>(1, (std::bit_width(value) + 7) / 8);
}

/// The elements of a list, or the keys and then the values of a dictionary.
Base::List MembersOf(const Base::Variant& value) {
    if (const Base::ListPtr list = value.AsList())
        return *list;
    Base::List members;
    if (const Base::DictionaryPtr dictionary = value.AsDictionary()) {
        for (const auto& entry : *dictionary)
            members.push_back(entry.first);
        for (const auto& entry : *dictionary)
            members.push_back(entry.second);
    }
    return members;
}

void CheckDepth(const Base::Variant& value, int depth) {
    if (value.GetKind() != Kind::List && value.GetKind() != Kind::Dictionary)
        return;
    if (depth > Base::MaxNestingDepth)
        throw Base::ArgumentError("The tree contains itself or is nested too deeply for a property list.");
    for (const Base::Variant& member : MembersOf(value))
        CheckDepth(member, depth + 1);
}

/// Puts the pieces of a document on a stream and counts their bytes.
class Encoder {
public:
    explicit Encoder(Base::Stream& output) : stream(output) {}

    std::uint64_t Offset() const { return offset; }

    void WriteBytes(Base::ByteView bytes) {
        stream.Write(bytes);
        offset += bytes.size();
    }

    void WriteNumber(std::uint64_t value, std::size_t size) {
        std::array<std::uint8_t, sizeof value> buffer;
        const auto bytes = std::span(buffer).first(size);
        Base::StoreUnsigned(bytes, value, Base::Endian::Big);
        WriteBytes(bytes);
    }

    /// All of an object but its references.
    void WriteObject(const Base::Variant& value) {
        switch (value.GetKind()) {
        case Kind::None: return WriteMarker({ObjectKind::Simple, Marker::Null});
        case Kind::Bool: return WriteMarker({ObjectKind::Simple, value.To<bool>() ? Marker::True : Marker::False});
        case Kind::UInt64: return WriteInteger(value.To<std::uint64_t>());
        case Kind::Float: return WriteReal(ObjectKind::Real, value.To<float>());
        case Kind::Double: return WriteDouble(value.To<double>());
        case Kind::Date: return WriteReal(ObjectKind::Date, PropertyListWriter::PListDateFromDateTime(*value.AsDate()));
        case Kind::Text: return WriteString(*value.AsText());
        case Kind::Bytes: return WritePayload(ObjectKind::Data, value.AsBytes()->size(), *value.AsBytes());
        case Kind::List: return WriteCount(ObjectKind::Array, value.AsList()->size());
        case Kind::Dictionary: return WriteCount(ObjectKind::Dictionary, value.AsDictionary()->size());
        default:
            if (!value.IsInteger())
                throw Base::ArgumentError(fmt::format(R"(Cannot encode object "{}" of unknown type: {})",
                                                      value.ToString(), value.GetType().Name));
            return WriteInteger(static_cast<std::uint64_t>(value.To<std::int64_t>()));
        }
    }

private:
    void WriteMarker(Marker marker) { WriteNumber(marker.ToByte(), 1); }

    void WriteSized(ObjectKind kind, std::uint64_t bits, std::size_t size) {
        WriteMarker({kind, static_cast<unsigned>(std::countr_zero(size))});
        WriteNumber(bits, size);
    }

    void WriteInteger(std::uint64_t bits) {
        WriteSized(ObjectKind::Integer, bits, std::bit_ceil(BytesNeededFor(bits)));
    }
    void WriteReal(ObjectKind kind, float value) { WriteSized(kind, std::bit_cast<std::uint32_t>(value), 4); }
    void WriteReal(ObjectKind kind, double value) { WriteSized(kind, std::bit_cast<std::uint64_t>(value), 8); }

    void WriteDouble(double value) {
        if (const auto narrow = static_cast<float>(value); narrow == value)
            WriteReal(ObjectKind::Real, narrow);
        else
            WriteReal(ObjectKind::Real, value);
    }

    void WriteCount(ObjectKind kind, std::size_t count) {
        WriteMarker({kind, static_cast<unsigned>(std::min<std::size_t>(count, Marker::CountFollows))});
        if (count >= Marker::CountFollows)
            WriteInteger(count);
    }

    void WritePayload(ObjectKind kind, std::size_t count, Base::ByteView bytes) {
        WriteCount(kind, count);
        WriteBytes(bytes);
    }

    void WriteString(std::string_view text) {
        if (std::ranges::all_of(Base::AsBytes(text), [](std::uint8_t byte) { return byte < 0x80; }))
            return WritePayload(ObjectKind::AsciiString, text.size(), Base::AsBytes(text));
        const Base::Bytes units = ToUtf16Bytes(text, Base::Endian::Big);
        WritePayload(ObjectKind::Utf16String, units.size() / 2, units);
    }

    Base::Stream& stream;
    std::uint64_t offset = 0;
};

}  // namespace

void PropertyListWriter::WriteObjectToStream(const Base::Variant& root, Base::Stream& stream) {
    PropertyListWriter(root).WriteToStream(stream);
}

PropertyListWriter::PropertyListWriter(const Base::Variant& root) {
    if (root.IsNone())
        throw Base::NullError("A property list needs a root object.");
    CheckDepth(root, 1);

    // Breadth first. A dictionary takes a new number wherever it occurs; all else shares that of an equal value.
    std::unordered_map<Base::Variant, std::size_t> numbers;
    objects.push_back({root});
    for (std::size_t parent = 0; parent < objects.size(); ++parent) {
        for (const Base::Variant& member : MembersOf(objects[parent].Value)) {
            const std::size_t next = objects.size();
            const std::size_t number = member.AsDictionary() ? next : numbers.try_emplace(member, next).first->second;
            if (number == next)
                objects.push_back({member});
            objects[parent].References.push_back(number);
        }
    }
}

void PropertyListWriter::WriteToStream(Base::Stream& outputStream) const {
    Encoder encoder(outputStream);
    encoder.WriteBytes(Base::AsBytes(Magic));

    const std::size_t referenceSize = BytesNeededFor(objects.size() - 1);
    std::vector<std::uint64_t> offsets;
    for (const Object& object : objects) {
        offsets.push_back(encoder.Offset());
        encoder.WriteObject(object.Value);
        for (const std::size_t reference : object.References)
            encoder.WriteNumber(reference, referenceSize);
    }

    const std::uint64_t offsetTable = encoder.Offset();
    const std::size_t offsetSize = BytesNeededFor(offsets.back());
    for (const std::uint64_t offset : offsets)
        encoder.WriteNumber(offset, offsetSize);

    constexpr std::uint64_t TopObject = 0;
    encoder.WriteNumber(0, UnusedTrailerBytes);
    encoder.WriteNumber(offsetSize, 1);
    encoder.WriteNumber(referenceSize, 1);
    encoder.WriteNumber(objects.size(), 8);
    encoder.WriteNumber(TopObject, 8);
    encoder.WriteNumber(offsetTable, 8);
}

double PropertyListWriter::PListDateFromDateTime(Base::DateTime dateTime) {
    constexpr double SecondsPerTick = 1e-7;
    return static_cast<double>(dateTime.Ticks() - Epoch().Ticks()) * SecondsPerTick;
}

}  // namespace Zarel::Util
