#pragma once

#include "base/Reflection.h"
#include "saving/serializer/SerializationError.h"

#include <array>
#include <functional>

namespace Zarel::Saving {

/// What an object writes its members to.
class ISerializer {
public:
    /// `type` is the one that the value was made from.
    virtual void AddObject(std::string_view key, const Base::Variant& value, const Base::Type& type) = 0;

    template <class T>
    void AddObject(std::string_view key, const T& value) {
        AddObject(key, Base::ToVariant(value), Base::TypeOf<T>());
    }

protected:
    ~ISerializer() = default;
};

/// What an object reads its members from.
class IDeserializer {
public:
    /// What is stored under the key, ready to be converted to `type`; none if there is nothing.
    virtual Base::Variant Deserialize(std::string_view key, const Base::Type& type) = 0;

protected:
    ~IDeserializer() = default;
};

/// What the serializer and the deserializer share.
namespace ReflectionSerialization {

/// Dates are written in the first pattern, and read in any.
inline constexpr std::array<std::string_view, 3> Iso8601Format = {
    R"(yyyy-MM-dd\THH:mm:ss.FFFFFFF\Z)", R"(yyyy-MM-dd\THH:mm:ss\Z)", R"(yyyy-MM-dd\THH:mm:ssK)"};

/// Turns a value into its tree.
using Serializer = std::function<Base::Variant(const Base::Variant& value)>;

/// Turns a tree, which may be none, into a value or none. This is how an abstract class chooses what to make.
using Deserializer = std::function<Base::Variant(const Base::Variant& tree)>;

/// A rule holds for exactly its type, also behind an `optional` or a pointer, and replaces any earlier one. Set rules
/// while types are registered, before any thread saves or loads.
void SetSerializer(const Base::Type& type, Serializer converter);
void SetDeserializer(const Base::Type& type, Deserializer rule);

/// Empty if there is none.
Serializer GetSerializer(const Base::Type& type);
Deserializer GetDeserializer(const Base::Type& type);

template <class T>
void SetSerializer(Serializer converter) {
    SetSerializer(Base::TypeOf<T>(), std::move(converter));
}

template <class T>
void SetDeserializer(Deserializer rule) {
    SetDeserializer(Base::TypeOf<T>(), std::move(rule));
}

template <class T>
Serializer GetSerializer() {
    return GetSerializer(Base::TypeOf<T>());
}

template <class T>
Deserializer GetDeserializer() {
    return GetDeserializer(Base::TypeOf<T>());
}

/// Write and fill an object's members. One that has no value and is not `Optional` raises `SerializationError`.
void Serialize(const Base::ObjectRef& input, ISerializer& serializer);
void Deserialize(const Base::ObjectRef& constructedInstance, IDeserializer& deserializer);

}  // namespace ReflectionSerialization
}  // namespace Zarel::Saving
