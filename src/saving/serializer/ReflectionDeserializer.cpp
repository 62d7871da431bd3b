/*
 * Turns a tree of plain values into typed objects, guided by the type that the caller expects.
 * DeserializeObject is the centre: it tries a custom rule first, then sends lists, dictionaries
 * and single values to their own readers, which call it again for what they contain. For a class,
 * ReadMembers creates the object and hands it a reader over the dictionary; the object then asks
 * that reader for each member by name, which leads back to DeserializeObject. JSON text is parsed
 * into such a tree first.
 */
#include "saving/serializer/ReflectionDeserializer.h"

#include "base/text/Format.h"
#include "foundation/json/JSONObject.h"
#include "saving/serializer/ReflectionSerializable.h"
#include "saving/serializer/ReflectionUtils.h"

#include <algorithm>
#include <array>

namespace Zarel::Saving {
namespace {

[[noreturn]] void RaiseWrongShape(const Base::Variant& tree, const Base::Type& type) {
    throw Base::ArgumentError(Base::Format("Cannot read {0} as {1}", Base::KindName(tree.GetKind()), type.Name));
}

/// The digits of text[at, at + count), or none if any is not a digit.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // Empty text gives 0, which ReadWrittenDate relies on when a date has no fraction. There is no
    // overflow check: callers pass at most seven digits, which fit an int.
    int number = 0;
    for (const char digit : text.substr(at, count)) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return number;
}

/// The form that we write, read without the pattern parser, which took a tenth of the time to load a ledger.
std::optional<Base::DateTime> ReadWrittenDate(std::string_view text) {
    constexpr std::size_t Seconds = 19;  // "yyyy-MM-ddTHH:mm:ss"
    // Accepted lengths are 20, with no fraction, and 22 to 28, with one to seven digits. Length 21
    // would be a point with no digit after it. These checks also keep the fixed offsets below
    // inside the text.
    if (text.size() < Seconds + 1 || text.size() == Seconds + 2 || text.size() > Seconds + 9 || text.back() != 'Z' ||
        text.substr(4, 1) != "-" || text.substr(7, 1) != "-" || text.substr(10, 1) != "T" ||
        text.substr(13, 1) != ":" || text.substr(16, 1) != ":" || (text.size() > Seconds + 1 && text[Seconds] != '.'))
        return std::nullopt;

    const std::array fields = {DigitsAt(text, 0, 4),  DigitsAt(text, 5, 2),  DigitsAt(text, 8, 2),
                               DigitsAt(text, 11, 2), DigitsAt(text, 14, 2), DigitsAt(text, 17, 2)};
    // At length 22 this takes 22 - 19 - 2 = 1 digit. At length 20 the subtraction wraps round to
    // the largest size, and substr cuts that down to the empty rest of the text.
    const std::string_view fraction = text.substr(Seconds + 1, text.size() - Seconds - 2);
    const std::optional<int> fractionDigits = DigitsAt(fraction, 0, fraction.size());
    if (!fractionDigits || !std::ranges::all_of(fields, &std::optional<int>::has_value))
        return std::nullopt;
    const auto [year, month, day, hour, minute, second] = fields;
    if (!Base::DateTime::IsValid(*year, *month, *day, *hour, *minute, *second))
        return std::nullopt;

    // A tick is a ten-millionth of a second, so the fraction is padded to seven digits: ".5"
    // starts as 5, is multiplied by ten six times and becomes 5,000,000 ticks, half a second.
    std::int64_t ticks = *fractionDigits;
    for (std::size_t digits = fraction.size(); digits < 7; ++digits)
        ticks *= 10;
    return Base::DateTime(*year, *month, *day, *hour, *minute, *second, Base::DateTimeKind::Utc) +
           Base::TimeSpan(ticks);
}

Base::DateTime ReadDate(const std::string& text) {
    // No result here is not yet an error: text in another accepted form, such as one with an
    // offset, goes on to the slower patterns.
    if (const auto date = ReadWrittenDate(text))
        return *date;
    for (const std::string_view pattern : ReflectionSerialization::Iso8601Format)
        if (const auto date = Base::DateTime::TryParseExact(text, pattern))
            return date->WithKind(Base::DateTimeKind::Utc);
    throw Base::FormatError("A saved date is not in ISO 8601 form");
}

/// Stricter than a variant's own conversion: only a number or its text is a number, and only a text is a text.
Base::Variant ReadScalar(const Base::Variant& tree, const Base::Type& type) {
    using Kind = Base::Variant::Kind;
    // An enum is read from its number alone; its name as text falls through to the wrong-shape
    // error below.
    if (type.Sort == Base::Type::Category::Enum && tree.IsNumber())
        return Base::EnumValue{&type, tree.To<std::int32_t>()};
    if (type.Sort != Base::Type::Category::Scalar)
        RaiseWrongShape(tree, type);
    if (tree.GetKind() == type.ScalarKind)
        return tree;
    if (type.ScalarKind == Kind::Date && tree.IsText())
        return ReadDate(*tree.AsText());
    // Equal kinds have already returned, so this stops a number from becoming text and true from
    // becoming 1. Text such as "42" for an integer passes on to the conversion.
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
        // Each entry has the form {"Key": 3, "Value": 5} and becomes the pair [3, 5], with both
        // halves read as the dictionary's own types. An element that is not a dictionary is passed
        // over.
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
    // A list for any other type gives none instead of raising here. When a member is being filled,
    // none leaves an optional one as it was and raises for a required one.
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
    // The virtual call lets a class replace how it is filled. Other classes get the plain walk
    // over their members.
    if (auto* data = instance.As<ReflectionSerializable>())
        data->Deserialize(reader);
    else
        ReflectionSerialization::Deserialize(instance, reader);
    return instance;
}

}  // namespace

Base::Variant ReflectionDeserializer::DeserializeObject(const Base::Variant& tree, const Base::Type& type) {
    const Base::Type& wanted = ReflectionUtils::UnderlyingType(type);
    // The rule comes before the test for none, so it can supply a value where nothing was saved.
    // It must not ask for its own type again with DeserializeObject, which would find the same
    // rule and never end.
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
    // Keys in a tree are text, so a dictionary with other keys is read from a list of pairs
    // instead. An empty one has no key to convert and fits every key type.
    if (ReflectionUtils::IsTypeDictionary(wanted) && (ReflectionUtils::HasTextKeys(wanted) || dictionary->empty()))
        return ReadEntries(*dictionary, wanted.Element());
    RaiseWrongShape(tree, wanted);
}

Base::Variant ReflectionDeserializer::DeserializeFromJSON(std::string_view json, const Base::Type& type) {
    // Straight into plain values: a JSON tree beside them would be built and freed for nothing.
    const Base::DictionaryPtr tree = Util::JSONObject::ParseDictionary(json);
    if (!tree)
        throw Base::FormatError("The saved " + type.Name + " is not a JSON object");
    return DeserializeObject(tree, type);
}

Base::Variant ReflectionDeserializer::Deserialize(std::string_view key, const Base::Type& type) {
    const Base::Variant* tree = values.Find(key);
    // A missing key is read as none rather than skipped, so that a rule for the type still runs.
    return tree ? DeserializeObject(*tree, type) : DeserializeObject({}, type);
}

}  // namespace Zarel::Saving
