/*
 * Stores a root object, whose members are byte arrays or none, as a big-endian binary graph and
 * reads it back. A header and the class name come first, then the member count and each member's
 * name, kind and value, and last a CRC-32 of everything before it. Reading verifies the length and
 * the checksum before it parses, so `Reader` sees only a body that matches its checksum.
 */
#include "saving/record/RecordGraph.h"

#include "base/Errors.h"
#include "base/crypto/Digest.h"
#include "base/io/BinaryReader.h"
#include "base/io/BinaryWriter.h"
#include "base/io/MemoryStream.h"

#include <vector>

namespace Zarel::Saving::RecordGraph {
namespace {

using Kind = Base::Variant::Kind;

constexpr std::uint32_t Magic = 0x51475246;  // "QGRF"
constexpr std::uint8_t Version = 1;
constexpr std::size_t ChecksumSize = sizeof(std::uint32_t);

class Reader {
public:
    explicit Reader(Base::ByteView body) : stream(body) {}

    // Callable only on a temporary, because a parse uses up the stream and fills `names`; each
    // body needs a new `Reader`.
    Root Read() && {
        if (in.ReadUInt32() != Magic || in.ReadByte() != Version)
            throw Base::FormatError("it is not an object graph of a known version");
        if (ReadKind() != Kind::Object || in.ReadUInt32() != 0)
            throw Base::FormatError("its root is not an object");
        Root root{ReadName(), {}};
        for (std::uint32_t left = in.ReadUInt32(); left > 0; --left) {
            // Read in a statement of its own because the name precedes the value in the stream,
            // and C++ does not fix the order in which a call's arguments are evaluated.
            std::string name = ReadName();
            root.Members.Set(std::move(name), ReadValue());
        }
        if (stream.Position() != stream.Length())
            throw Base::FormatError("bytes follow the root object");
        return root;
    }

private:
    Kind ReadKind() { return static_cast<Kind>(in.ReadByte()); }

    Base::Variant ReadValue() {
        switch (ReadKind()) {
        case Kind::None: return {};
        case Kind::Bytes: return ReadBytes();
        default: throw Base::FormatError("a member of the root is neither bytes nor none");
        }
    }

    // A length of zero gives an empty array, which stays distinct from a member of kind `None`.
    Base::Bytes ReadBytes() { return in.ReadExactly(in.ReadUInt32()); }

    std::string ReadName() {
        const std::size_t number = in.ReadUInt32();
        // A number equal to the count so far introduces a name, and its text follows; a smaller
        // one refers back. After names 0 and 1, the number 2 brings new text, 1 repeats the second
        // name and 3 is refused.
        if (number == names.size())
            names.emplace_back(Base::AsText(ReadBytes()));
        if (number >= names.size())
            throw Base::FormatError("a name is used before it is given");
        return names[number];
    }

    // Must stay declared before `in`, which is built on it: members are initialised in the order
    // of declaration.
    Base::MemoryStream stream;
    Base::BinaryReader in{stream, Base::Endian::Big};
    std::vector<std::string> names;
};

}  // namespace

Base::Bytes Write(const Root& root) {
    Base::MemoryStream stream;
    Base::BinaryWriter out(stream, Base::Endian::Big);
    const auto writeBytes = [&out](Base::ByteView bytes) {
        out.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
        out.Write(bytes);
    };
    std::uint32_t names = 0;
    // Each name gets the next number and its full text, even if it repeats an earlier one. The
    // numbers therefore match the count that `Reader` has reached, and it takes each as new.
    const auto writeName = [&](std::string_view name) {
        out.WriteUInt32(names++);
        writeBytes(Base::AsBytes(name));
    };

    out.WriteUInt32(Magic);
    out.WriteByte(Version);
    out.WriteByte(static_cast<std::uint8_t>(Kind::Object));
    out.WriteUInt32(0);
    writeName(root.ClassName);
    out.WriteUInt32(static_cast<std::uint32_t>(root.Members.size()));
    for (const auto& [name, value] : root.Members) {
        writeName(name);
        if (const Base::Bytes* bytes = value.AsBytes()) {
            out.WriteByte(static_cast<std::uint8_t>(Kind::Bytes));
            writeBytes(*bytes);
        } else if (value.IsNone()) {
            out.WriteByte(static_cast<std::uint8_t>(Kind::None));
        } else {
            throw Base::ArgumentError("A record's members are byte arrays");
        }
    }
    // The checksum is computed before it is appended, so it does not cover itself.
    out.WriteUInt32(Base::Crc32(stream.Data()));
    return stream.TakeData();
}

Root Read(Base::ByteView bytes) {
    // Without this, the subtraction below would wrap round for a shorter input. An input of 20
    // bytes splits into a body of 16 and a trailer of 4.
    if (bytes.size() < ChecksumSize)
        throw Base::FormatError("The record's object graph is too short");
    const Base::ByteView body = bytes.first(bytes.size() - ChecksumSize);
    Base::MemoryStream trailer(bytes.last(ChecksumSize));
    if (Base::BinaryReader(trailer, Base::Endian::Big).ReadUInt32() != Base::Crc32(body))
        throw Base::FormatError("The checksum of the record's object graph is wrong");
    // Errors raised by the stream classes as `Base::Error` also leave as `FormatError`. The
    // messages in `Reader` are written to complete the sentence begun here.
    try {
        return Reader(body).Read();
    } catch (const Base::Error& error) {
        throw Base::FormatError(std::string("The record's object graph is unreadable: ") + error.what());
    }
}

}  // namespace Zarel::Saving::RecordGraph
