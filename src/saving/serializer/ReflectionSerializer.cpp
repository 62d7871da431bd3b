#include "saving/serializer/ReflectionSerializer.h"

#include "base/Limits.h"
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

[[noreturn]] void RaiseNotAnObject(const Base::Variant& root) {
    throw SerializationError("Can't serialize " + root.ToString() + "; not an object.");
}

}  // namespace

Base::Variant ReflectionSerializer::ConvertObject(const Base::Variant& value, const Base::Type& type) {
    VariantTreeWriter tree;
    ReflectionSerializer(tree, 0).Write(value, type);
    return tree.Root;
}

Base::DictionaryPtr ReflectionSerializer::SerializeToDictionary(const Base::Variant& root, const Base::Type& type) {
    if (Base::DictionaryPtr tree = ConvertObject(root, type).AsDictionary())
        return tree;
    RaiseNotAnObject(root);
}

std::string ReflectionSerializer::SerializeToJSON(const Base::Variant& root, const Base::Type& type) {
    JsonTreeWriter text;
    ReflectionSerializer(text, 0).Write(root, type);
    if (!text.Json.starts_with('{'))
        RaiseNotAnObject(root);
    return std::move(text.Json);
}

std::int32_t ReflectionSerializer::SerializeEnum(Base::EnumValue value) {
    if (!std::in_range<std::int32_t>(value.Number))
        throw Base::RangeError("A value of " + value.EnumType->Name + " does not fit 32 bits");
    return static_cast<std::int32_t>(value.Number);
}

void ReflectionSerializer::AddObject(std::string_view key, const Base::Variant& value, const Base::Type& type) {
    keys.Add(std::string(key), true);
    output.Key(key);
    Write(value, type);
}

void ReflectionSerializer::Within(TreeWriter::Container container, const auto& fill) {
    if (depth >= Base::MaxNestingDepth)
        throw SerializationError("The data is nested too deeply to be saved, or contains itself");
    ReflectionSerializer contents(output, depth + 1);
    output.Begin(container);
    fill(contents);
    output.End(container);
}

void ReflectionSerializer::Write(const Base::Variant& value, const Base::Type& declared) {
    if (value.IsNone())
        return output.Value(value);
    const Base::Type& type = ReflectionUtils::ActualType(value, declared);
    if (const auto converter = ReflectionSerialization::GetSerializer(type))
        return output.Value(converter(value));
    if (const Base::DateTime* date = value.AsDate())
        return output.Value(Iso8601Text(*date));

    using enum Base::Type::Category;
    switch (type.Sort) {
    case Class: return WriteMembers(value.AsObject());
    case Map: return WriteDictionary(value, type);
    case List: return WriteList(*value.AsList(), type.Element());
    case Enum: return output.Value(SerializeEnum(*value.AsEnum()));
    default: return output.Value(value);
    }
}

void ReflectionSerializer::WriteMembers(const Base::ObjectRef& object) {
    Within(TreeWriter::Container::Dictionary, [&](ReflectionSerializer& members) {
        if (const auto* data = object.As<ReflectionSerializable>())
            data->Serialize(members);
        else
            ReflectionSerialization::Serialize(object, members);
    });
}

void ReflectionSerializer::WriteDictionary(const Base::Variant& dictionary, const Base::Type& type) {
    const Base::DictionaryPtr byText = dictionary.AsDictionary();
    if (byText)
        return Within(TreeWriter::Container::Dictionary, [&](ReflectionSerializer& entries) {
            for (const auto& [key, value] : *byText)
                entries.AddObject(key, value, type.Element());
        });

    Within(TreeWriter::Container::List, [&](ReflectionSerializer& entries) {
        for (const auto& entry : ReflectionUtils::EntriesOf(dictionary))
            entries.Within(TreeWriter::Container::Dictionary, [&](ReflectionSerializer& pair) {
                pair.AddObject("Key", entry.first, type.Key());
                pair.AddObject("Value", entry.second, type.Element());
            });
    });
}

void ReflectionSerializer::WriteList(const Base::List& list, const Base::Type& elementType) {
    Within(TreeWriter::Container::List, [&](ReflectionSerializer& elements) {
        for (const Base::Variant& element : list)
            elements.Write(element, elementType);
    });
}

}  // namespace Zarel::Saving
