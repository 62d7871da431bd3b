#include "saving/serializer/ReflectionSerializer.h"

#include "base/Limits.h"
#include "saving/serializer/ReflectionSerializable.h"
#include "saving/serializer/ReflectionUtils.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace Zarel::Saving {
namespace {

/// The first of the ISO 8601 patterns, spelt out: a ledger holds a date in every row, and reading the pattern for
/// each took a fifth of the time to save. A date of no stated kind is taken as UTC, so it reads back with the same
/// ticks in every zone.
std::string Iso8601Text(Base::DateTime date) {
    const Base::DateTime utc = date.Kind() == Base::DateTimeKind::Local ? date.ToUniversalTime() : date;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", utc.Year(), utc.Month(), utc.Day(),
                                   utc.Hour(), utc.Minute(), utc.Second());
    if (const std::int64_t fraction = utc.Ticks() % Base::TimeSpan::TicksPerSecond) {
        const std::string digits = fmt::format("{:07}", fraction);
        text.append(".").append(digits, 0, digits.find_last_not_of('0') + 1);
    }
    return text + 'Z';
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
    if (std::ranges::find(keys, key) != keys.end())
        throw Base::ArgumentError("The key " + std::string(key) + " was added before");
    keys.emplace_back(key);
    AddEntry(key, value, type);
}

void ReflectionSerializer::AddEntry(std::string_view key, const Base::Variant& value, const Base::Type& type) {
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
                entries.AddEntry(key, value, type.Element());
        });

    Within(TreeWriter::Container::List, [&](ReflectionSerializer& entries) {
        for (const auto& entry : ReflectionUtils::EntriesOf(dictionary))
            entries.Within(TreeWriter::Container::Dictionary, [&](ReflectionSerializer& pair) {
                pair.AddEntry("Key", entry.first, type.Key());
                pair.AddEntry("Value", entry.second, type.Element());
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
