/*
 * Turns a variant and the objects it reaches into one checksummed block of bytes, and back.
 * `Writer` and `Reader` mirror each other: both go depth first and number names and objects in
 * order of first appearance, so a later mention is just a number. The two sides agree on those
 * numbers only because they add entries in the same order, so a change to one walk needs its match
 * in the other. On reading, the checksum is verified before anything is parsed.
 */
#include "base/ObjectGraph.h"

#include "base/Limits.h"
#include "base/Reflection.h"
#include "base/crypto/Digest.h"
#include "base/io/BinaryReader.h"
#include "base/io/BinaryWriter.h"
#include "base/io/MemoryStream.h"

#include <algorithm>

namespace Base::ObjectGraph {
namespace {

using Kind = Variant::Kind;

constexpr std::uint32_t Magic = 0x51475246;  // "QGRF"
constexpr std::uint8_t Version = 1;
constexpr std::size_t ChecksumSize = sizeof(std::uint32_t);

class Writer {
public:
    Bytes Write(const Variant& root) && {
        out.WriteUInt32(Magic);
        out.WriteByte(Version);
        WriteValue(root, 0);
        // The checksum covers everything before it, header included, and is computed before its
        // own bytes join the stream.
        out.WriteUInt32(Crc32(stream.Data()));
        return stream.TakeData();
    }

private:
    void WriteValue(const Variant& value, int depth) {
        // The root has depth 0 and each list, dictionary or object around a value adds one, so a
        // value at depth 128 passes and one at 129 raises. Objects chained through their members
        // count as nesting too.
        if (depth > MaxNestingDepth)
            throw InvalidOperationError("The object graph nests too deeply to be stored");
        out.WriteByte(static_cast<std::uint8_t>(value.GetKind()));
        switch (value.GetKind()) {
        case Kind::None: return;
        case Kind::UInt64: return out.WriteUInt64(value.To<std::uint64_t>());
        case Kind::Float:
        case Kind::Double: return out.WriteDouble(value.To<double>());
        case Kind::Text: return WriteBytes(AsBytes(*value.AsText()));
        case Kind::Bytes: return WriteBytes(*value.AsBytes());
        case Kind::Date: return WriteDate(*value.AsDate());
        case Kind::List: return WriteList(*value.AsList(), depth + 1);
        case Kind::Dictionary: return WriteDictionary(*value.AsDictionary(), depth + 1);
        case Kind::Object: return WriteObject(value.AsObject(), depth + 1);
        default: return out.WriteInt64(value.To<std::int64_t>());
        }
    }

    void WriteCount(std::size_t count) { out.WriteUInt32(static_cast<std::uint32_t>(count)); }

    void WriteBytes(ByteView bytes) {
        WriteCount(bytes.size());
        out.Write(bytes);
    }

    void WriteDate(DateTime date) {
        out.WriteInt64(date.Ticks());
        out.WriteByte(static_cast<std::uint8_t>(date.Kind()));
    }

    // A new name gets the next free number followed by its text, a known one its number alone.
    // Writing "A", "B", "A" gives 0 with text, 1 with text, then a bare 0.
    void WriteName(const std::string& name) {
        const std::size_t* known = names.Find(name);
        WriteCount(known ? *known : names.size());
        if (!known) {
            names.Add(name, names.size());
            WriteBytes(AsBytes(name));
        }
    }

    void WriteList(const List& list, int depth) {
        WriteCount(list.size());
        for (const Variant& item : list)
            WriteValue(item, depth);
    }

    void WriteDictionary(const Dictionary& dictionary, int depth) {
        WriteCount(dictionary.size());
        for (const auto& [key, item] : dictionary) {
            WriteName(key);
            WriteValue(item, depth);
        }
    }

    void WriteObject(const ObjectRef& object, int depth) {
        const Variant identity = object;
        const std::size_t* known = objects.Find(identity);
        WriteCount(known ? *known : objects.size());
        if (known)
            return;
        // Numbered before its members are written, so a member that leads back here finds the
        // number and the recursion stops.
        objects.Add(identity, objects.size());

        const Type& type = object.GetType();
        // An object whose runtime class differs from the described one would come back as the
        // described class, without what its own class adds, so it is refused.
        const bool sliced = type.DynamicInfo && type.DynamicInfo(object.Address()) != type.Info;
        if (sliced || !CanStore(type))
            throw InvalidOperationError("This " + type.Name + " could not be read back; register its own class and " +
                                        "describe it as Constructible(Audience::Archives)");
        WriteName(type.Name);

        const std::vector<const Member*> members = type.AllMembers(Audience::Archives);
        WriteCount(members.size());
        for (const Member* member : members) {
            WriteName(member->Name);
            WriteValue(member->Get(object), depth);
        }
    }

    MemoryStream stream;
    BinaryWriter out{stream, Endian::Big};
    OrderedMap<std::string, std::size_t> names;
    OrderedMap<Variant, std::size_t> objects;  ///< Also keeps copies of structures alive, so no address recurs.
};

/// Whether a member of this type would point at objects without keeping them alive.
bool Borrows(const Type& type) {
    if (type.Sort == Type::Category::Pointer)
        return !type.Owning;
    return (type.Element && Borrows(type.Element())) || (type.Key && Borrows(type.Key()));
}

class Reader {
public:
    Reader(ByteView body, const Type* wantedRoot) : stream(body), rootClass(wantedRoot) {}

    Variant Read() && {
        if (in.ReadUInt32() != Magic || in.ReadByte() != Version)
            throw FormatError("not an object graph of a known version");
        Variant root = ReadValue(0);
        if (stream.Position() != stream.Length())
            throw FormatError("bytes follow the root object");

        // The reader's own references would keep every object alive. Once they are dropped,
        // objects live on through owners in the graph under `root`, so a borrowed one that has
        // expired had no owner there.
        objects.clear();
        if (std::ranges::any_of(borrowed, &Lifetime::expired))
            throw FormatError("an object is pointed at that nothing owns");
        return root;
    }

private:
    Variant ReadValue(int depth) {
        if (depth > MaxNestingDepth)
            throw FormatError("it nests too deeply");
        const auto kind = static_cast<Kind>(in.ReadByte());
        switch (kind) {
        case Kind::None: return {};
        case Kind::UInt64: return in.ReadUInt64();
        case Kind::Float: return static_cast<float>(in.ReadDouble());
        case Kind::Double: return in.ReadDouble();
        case Kind::Text: return AsText(ReadBytes());
        case Kind::Bytes: return ReadBytes();
        case Kind::Date: return ReadDate();
        case Kind::Enum: return in.ReadInt64();  // The member that it is stored in knows the enumeration.
        case Kind::List: return ReadList(depth + 1);
        case Kind::Dictionary: return ReadDictionary(depth + 1);
        case Kind::Object: return ReadObject(depth + 1);
        default:
            // The writer widened this number to 64 bits, so it is converted back to its stored
            // kind and refused if that fails.
            if (const auto number = Variant(in.ReadInt64()).ConvertedTo(kind))
                return *number;
            throw FormatError("a value does not fit its kind");
        }
    }

    Bytes ReadBytes() { return in.ReadExactly(in.ReadUInt32()); }

    DateTime ReadDate() {
        const std::int64_t ticks = in.ReadInt64();
        const auto kind = static_cast<DateTimeKind>(in.ReadByte());
        // A kind byte above `Local` is read as `Local`.
        return DateTime(ticks, std::min(kind, DateTimeKind::Local));
    }

    std::string ReadName() {
        const std::size_t number = in.ReadUInt32();
        // The next unused number announces a new name whose text follows. A smaller one refers
        // back, and a larger one matches nothing that `Writer` produces.
        if (number == names.size())
            names.emplace_back(AsText(ReadBytes()));
        if (number >= names.size())
            throw FormatError("a name is used before it is given");
        return names[number];
    }

    List ReadList(int depth) {
        List list;
        for (std::uint32_t left = in.ReadUInt32(); left > 0; --left)
            list.push_back(ReadValue(depth));
        return list;
    }

    Dictionary ReadDictionary(int depth) {
        Dictionary dictionary;
        for (std::uint32_t left = in.ReadUInt32(); left > 0; --left) {
            // Read in a statement of its own, because the key comes first in the stream and the
            // order in which arguments are evaluated is unspecified.
            std::string key = ReadName();
            dictionary.Set(std::move(key), ReadValue(depth));
        }
        return dictionary;
    }

    ObjectRef ReadObject(int depth) {
        const std::size_t number = in.ReadUInt32();
        if (number < objects.size())
            return objects[number];
        if (number > objects.size())
            throw FormatError("an object is used before it is given");

        const std::string className = ReadName();
        const Type* type = TypeRegistry::Instance().Find(className);
        if (!type)
            throw FormatError("there is no class " + className);
        // Tested for the first object only, and before `Create` runs, so a wrong class is refused
        // without being built.
        if (rootClass && objects.empty() && !type->IsA(*rootClass))
            throw FormatError("it holds a " + type->Name + ", not a " + rootClass->Name);
        // Added before its members are read, so that they can refer back to it. `object` is a copy
        // because nested objects grow the vector, which would invalidate a reference.
        const ObjectRef object = objects.emplace_back(type->Create(Audience::Archives));

        for (std::uint32_t left = in.ReadUInt32(); left > 0; --left) {
            const Member* member = type->FindMember(ReadName(), Audience::Archives);
            // Read even when the member is unknown: its bytes must be consumed, and names and
            // objects first given inside it take numbers that later parts refer to.
            const Variant value = ReadValue(depth);
            if (!member)
                continue;
            if (Borrows(member->ValueType()))
                NoteBorrowed(value);
            member->Set(object, value);
        }
        return object;
    }

    // Collects lifetimes rather than references, so that noting an object does not keep it alive
    // until the check at the end of `Read`.
    void NoteBorrowed(const Variant& value) {
        if (const ObjectRef object = value.AsObject())
            borrowed.push_back(object.Owner());
        else if (const ListPtr list = value.AsList())
            for (const Variant& item : *list)
                NoteBorrowed(item);
        else if (const DictionaryPtr dictionary = value.AsDictionary())
            for (const auto& [key, item] : *dictionary)
                NoteBorrowed(item);
    }

    MemoryStream stream;
    const Type* rootClass;
    BinaryReader in{stream, Endian::Big};
    std::vector<std::string> names;
    std::vector<ObjectRef> objects;
    std::vector<Lifetime> borrowed;
};

ByteView CheckedBody(ByteView bytes) {
    if (bytes.size() < ChecksumSize)
        throw FormatError("it is too short");
    const ByteView body = bytes.first(bytes.size() - ChecksumSize);
    MemoryStream trailer(bytes.last(ChecksumSize));
    if (BinaryReader(trailer, Endian::Big).ReadUInt32() != Crc32(body))
        throw FormatError("its checksum is wrong");
    return body;
}

}  // namespace

bool CanStore(const Type& type) {
    // A class that merely shares its name with a registered one fails, since `Read` finds classes
    // by name and would build the other.
    return type.CanCreate(Audience::Archives) && TypeRegistry::Instance().Find(type.Name) == &type;
}

Bytes Write(const Variant& root) {
    return Writer().Write(root);
}

Variant Read(ByteView bytes, const Type* rootClass) {
    try {
        return Reader(CheckedBody(bytes), rootClass).Read();
    } catch (const Error& error) {
        // The messages raised while reading are worded to complete this sentence. Exceptions not
        // derived from `Error`, such as `std::bad_alloc`, pass through unchanged.
        throw FormatError(std::string("The stored object graph is unreadable: ") + error.what());
    }
}

}  // namespace Base::ObjectGraph
