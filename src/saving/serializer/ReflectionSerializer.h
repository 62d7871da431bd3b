#pragma once

#include "saving/serializer/ReflectionSerialization.h"
#include "saving/serializer/TreeWriter.h"

namespace Zarel::Saving {

/// Turns saved data into a tree of plain values, which names no types: its reader must know what to expect.
/// docs/formats.md gives the form of each kind of value. Data that refers back to itself raises `SerializationError`.
class ReflectionSerializer final : public ISerializer {
public:
    template <class T>
    static Base::Variant ConvertObject(const T& value) {
        return ConvertObject(Base::ToVariant(value), Base::TypeOf<T>());
    }

    /// Raises `SerializationError` unless the root converts to a dictionary.
    template <class T>
    static Base::DictionaryPtr SerializeToDictionary(const T& root) {
        return SerializeToDictionary(Base::ToVariant(root), Base::TypeOf<T>());
    }

    template <class T>
    static std::string SerializeToJSON(const T& root) {
        return SerializeToJSON(Base::ToVariant(root), Base::TypeOf<T>());
    }

    /// The same for a value that was made from `type`.
    static Base::Variant ConvertObject(const Base::Variant& value, const Base::Type& type);
    static Base::DictionaryPtr SerializeToDictionary(const Base::Variant& root, const Base::Type& type);
    static std::string SerializeToJSON(const Base::Variant& root, const Base::Type& type);

    /// Raises `RangeError` for a value beyond 32 bits.
    static std::int32_t SerializeEnum(Base::EnumValue value);

    /// Raises `ArgumentError` for a key that was added before.
    void AddObject(std::string_view key, const Base::Variant& value, const Base::Type& type) override;
    using ISerializer::AddObject;

private:
    ReflectionSerializer(TreeWriter& writer, int nesting) : output(writer), depth(nesting) {}

    /// Has `fill` write the container's contents to a serializer of their own.
    void Within(TreeWriter::Container container, const auto& fill);

    /// For keys that cannot repeat: those of one dictionary. An object's members are checked, as a class that writes
    /// its own may get them wrong; a linear search serves for those few.
    void AddEntry(std::string_view key, const Base::Variant& value, const Base::Type& type);
    void Write(const Base::Variant& value, const Base::Type& declared);
    void WriteMembers(const Base::ObjectRef& object);
    void WriteDictionary(const Base::Variant& dictionary, const Base::Type& type);
    void WriteList(const Base::List& list, const Base::Type& elementType);

    TreeWriter& output;
    int depth;  ///< How many containers surround the values that this one writes.
    std::vector<std::string> keys;
};

}  // namespace Zarel::Saving
