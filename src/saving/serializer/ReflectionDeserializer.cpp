#include "saving/serializer/ReflectionDeserializer.h"

#include "base/text/Format.h"
#include "foundation/json/JSONObject.h"
#include "saving/serializer/ReflectionSerializable.h"
#include "saving/serializer/ReflectionUtils.h"

namespace Zarel::Saving {
namespace {

[[noreturn]] void RaiseWrongShape(const Base::Variant& tree, const Base::Type& type) {
    throw Base::ArgumentError(Base::Format("Cannot read {0} as {1}", Base::KindName(tree.GetKind()), type.Name));
}

Base::DateTime ReadDate(const std::string& text) {
    for (const std::string_view pattern : ReflectionSerialization::Iso8601Format)
        if (const auto date = Base::DateTime::TryParseExact(text, pattern))
            return date->WithKind(Base::DateTimeKind::Utc);
    throw Base::FormatError("A saved date is not in ISO 8601 form");
}

/// Stricter than a variant's own conversion: only a number or its text is a number, and only a text is a text.
Base::Variant ReadScalar(const Base::Variant& tree, const Base::Type& type) {
    using Kind = Base::Variant::Kind;
    if (type.Sort == Base::Type::Category::Enum && tree.IsNumber())
        return Base::EnumValue{&type, tree.To<std::int32_t>()};
    if (type.Sort != Base::Type::Category::Scalar)
        RaiseWrongShape(tree, type);
    if (tree.GetKind() == type.ScalarKind)
        return tree;
    if (type.ScalarKind == Kind::Date && tree.IsText())
        return ReadDate(*tree.AsText());
    if (type.ScalarKind == Kind::Text || tree.IsBool())
        RaiseWrongShape(tree, type);
    if (std::optional<Base::Variant> converted = tree.ConvertedTo(type.ScalarKind))
        return std::move(*converted);
    throw Base::CastError(Base::Format("A saved {0} does not fit {1}", Base::KindName(tree.GetKind()), type.Name));
}

Base::List ReadElements(const Base::List& list, const Base::Type& elementType) {
    Base::List elements;
    elements.reserve(list.size());
    for (const Base::Variant& element : list)
        elements.push_back(ReflectionDeserializer::DeserializeObject(element, elementType));
    return elements;
}

Base::List ReadKeyValuePairs(const Base::List& list, const Base::Type& type) {
    Base::List pairs;
    for (const Base::Variant& element : list) {
        if (const Base::DictionaryPtr entry = element.AsDictionary()) {
            ReflectionDeserializer reader(*entry);
            pairs.emplace_back(
                Base::List{reader.Deserialize("Key", type.Key()), reader.Deserialize("Value", type.Element())});
        }
    }
    return pairs;
}

Base::Variant ReadFromList(const Base::List& list, const Base::Type& type) {
    if (ReflectionUtils::IsTypeDictionary(type))
        return ReadKeyValuePairs(list, type);
    if (type.Sort == Base::Type::Category::List)
        return ReadElements(list, type.Element());
    if (type.ScalarKind != Base::Variant::Kind::Bytes)
        return {};

    Base::Bytes bytes;
    bytes.reserve(list.size());
    for (const Base::Variant& element : list)
        bytes.push_back(ReadScalar(element, ReflectionUtils::ElementType(type)).To<std::uint8_t>());
    return bytes;
}

Base::Dictionary ReadEntries(const Base::Dictionary& dictionary, const Base::Type& valueType) {
    Base::Dictionary entries;
    for (const auto& [key, value] : dictionary)
        entries.Add(key, ReflectionDeserializer::DeserializeObject(value, valueType));
    return entries;
}

Base::ObjectRef ReadMembers(const Base::Dictionary& dictionary, const Base::Type& type) {
    Base::ObjectRef instance = type.Create(Base::Audience::Saves);
    ReflectionDeserializer reader(dictionary);
    if (auto* data = instance.As<ReflectionSerializable>())
        data->Deserialize(reader);
    else
        ReflectionSerialization::Deserialize(instance, reader);
    return instance;
}

}  // namespace

Base::Variant ReflectionDeserializer::DeserializeObject(const Base::Variant& tree, const Base::Type& type) {
    const Base::Type& wanted = ReflectionUtils::UnderlyingType(type);
    if (const auto rule = ReflectionSerialization::GetDeserializer(wanted))
        return rule(tree);
    if (tree.IsNone() || wanted.Sort == Base::Type::Category::Any)
        return tree;
    if (const Base::ListPtr list = tree.AsList())
        return ReadFromList(*list, wanted);

    const Base::DictionaryPtr dictionary = tree.AsDictionary();
    if (!dictionary)
        return ReadScalar(tree, wanted);
    if (wanted.Sort == Base::Type::Category::Class)
        return ReadMembers(*dictionary, wanted);
    if (ReflectionUtils::IsTypeDictionary(wanted) && (ReflectionUtils::HasTextKeys(wanted) || dictionary->empty()))
        return ReadEntries(*dictionary, wanted.Element());
    RaiseWrongShape(tree, wanted);
}

Base::Variant ReflectionDeserializer::DeserializeFromJSON(std::string_view json, const Base::Type& type) {
    const std::optional<Util::JSONObject> object = Util::JSONObject::Parse(json);
    if (!object)
        throw Base::FormatError("The saved " + type.Name + " is not a JSON object");
    return DeserializeObject(object->ToDictionary(), type);
}

Base::Variant ReflectionDeserializer::Deserialize(std::string_view key, const Base::Type& type) {
    const Base::Variant* tree = values.Find(key);
    return tree ? DeserializeObject(*tree, type) : DeserializeObject({}, type);
}

}  // namespace Zarel::Saving
