#include "saving/serializer/ReflectionSerializer.h"

#include "base/Limits.h"
#include "foundation/json/JsonExtensions.h"
#include "saving/serializer/ReflectionSerializable.h"
#include "saving/serializer/ReflectionUtils.h"

#include <utility>

namespace Zarel::Saving {
namespace {

/// A date of no stated kind is taken as UTC, so it reads back with the same ticks in every zone.
std::string Iso8601Text(Base::DateTime date) {
    const Base::DateTime utc = date.Kind() == Base::DateTimeKind::Local ? date.ToUniversalTime() : date;
    return utc.ToString(ReflectionSerialization::Iso8601Format[0]);
}

}  // namespace

Base::Variant ReflectionSerializer::ConvertObject(const Base::Variant& value, const Base::Type& type) {
    return ReflectionSerializer(0).Convert(value, type);
}

Base::DictionaryPtr ReflectionSerializer::SerializeToDictionary(const Base::Variant& root, const Base::Type& type) {
    if (Base::DictionaryPtr tree = ConvertObject(root, type).AsDictionary())
        return tree;
    throw SerializationError("Can't serialize " + root.ToString() + "; not an object.");
}

std::string ReflectionSerializer::SerializeToJSON(const Base::Variant& root, const Base::Type& type) {
    return Util::JsonExtensions::ToJson(*SerializeToDictionary(root, type));
}

std::int32_t ReflectionSerializer::SerializeEnum(Base::EnumValue value) {
    if (!std::in_range<std::int32_t>(value.Number))
        throw Base::RangeError("A value of " + value.EnumType->Name + " does not fit 32 bits");
    return static_cast<std::int32_t>(value.Number);
}

ReflectionSerializer::ReflectionSerializer(int nesting) : depth(nesting) {
    if (depth > Base::MaxNestingDepth)
        throw SerializationError("The data is nested too deeply to be saved, or contains itself");
}

void ReflectionSerializer::AddObject(std::string_view key, const Base::Variant& value, const Base::Type& type) {
    values.Add(std::string(key), Convert(value, type));
}

Base::Variant ReflectionSerializer::Convert(const Base::Variant& value, const Base::Type& declared) const {
    if (value.IsNone())
        return {};
    const Base::Type& type = ReflectionUtils::ActualType(value, declared);
    if (const auto converter = ReflectionSerialization::GetSerializer(type))
        return converter(value);

    using enum Base::Type::Category;
    switch (type.Sort) {
    case Class: return ConvertMembers(value);
    case Map: return ConvertDictionary(value, type);
    case List: return ConvertList(*value.AsList(), type.Element());
    case Enum: return SerializeEnum(*value.AsEnum());
    default: return value.AsDate() ? Iso8601Text(*value.AsDate()) : value;
    }
}

Base::Variant ReflectionSerializer::ConvertMembers(const Base::Variant& object) const {
    ReflectionSerializer inner(depth + 1);
    inner.values.Reserve(4);  // Most objects are small, and a ledger holds thousands.
    if (const ReflectionSerializable* data = ReflectionUtils::AsSavedData(object))
        data->Serialize(inner);
    else
        ReflectionSerialization::Serialize(object.AsObject(), inner);
    return std::move(inner.values);
}

Base::Variant ReflectionSerializer::ConvertDictionary(const Base::Variant& dictionary, const Base::Type& type) const {
    ReflectionSerializer inner(depth + 1);
    if (const Base::DictionaryPtr byText = dictionary.AsDictionary()) {
        for (const auto& [key, value] : *byText)
            inner.AddObject(key, value, type.Element());
        return std::move(inner.values);
    }

    Base::List entries;
    for (const auto& [key, value] : ReflectionUtils::EntriesOf(dictionary))
        entries.emplace_back(
            Base::Dictionary{{"Key", inner.Convert(key, type.Key())}, {"Value", inner.Convert(value, type.Element())}});
    return entries;
}

Base::Variant ReflectionSerializer::ConvertList(const Base::List& list, const Base::Type& elementType) const {
    const ReflectionSerializer inner(depth + 1);
    Base::List converted;
    converted.reserve(list.size());
    for (const Base::Variant& element : list)
        converted.push_back(inner.Convert(element, elementType));
    return converted;
}

}  // namespace Zarel::Saving
