/*
 * Parses JSON text into an object model or plain dictionaries, looks members up by key, and merges
 * and exports objects. The `Get` methods for single values go through `Required`, which logs an
 * absent key; the `Opt` methods go through `OfType`, which silently treats a value of another type
 * as absent. Merging recurses from `MergedObject` through `MergedValue` into nested objects and
 * arrays, always building a copy and leaving both inputs as they were.
 */
#include "foundation/json/JSONObject.h"

#include "foundation/json/JSONLogger.h"
#include "foundation/json/JSONParser.h"
#include "foundation/json/JSONPrinter.h"

#include <fmt/core.h>

#include <limits>

namespace Zarel::Util {
namespace {

// One empty container per type lives until the program ends, so the pointer stays valid however
// long the caller keeps it.
template <class Container>
const Container* EmptyIf(bool wanted) {
    static const Container empty;
    return wanted ? &empty : nullptr;
}

// Turns a nested merge that failed into a null value, so the container around it still merges:
// {"a":{"b":1}} with {"a":{"b":[]}} logs the mismatch and gives {"a":null}.
template <class Container>
JSONValue OrNull(std::optional<Container> container) {
    return container ? JSONValue(std::move(*container)) : JSONValue();
}

bool IsContainer(const JSONValue& value) {
    return value.Obj() || value.Array();
}

}  // namespace

std::optional<JSONObject> JSONObject::Parse(std::string_view jsonString) {
    return jsonString.empty() ? std::nullopt : JSONParser<JSONTree>(jsonString).Parse();
}

Base::DictionaryPtr JSONObject::ParseDictionary(std::string_view jsonString) {
    if (jsonString.empty())
        return nullptr;
    // With `VariantTree` the same parser fills a `Base::Dictionary` directly, with no `JSONObject`
    // in between.
    JSONParser<VariantTree> parser(jsonString);
    std::optional<Base::Dictionary> dictionary = parser.Parse();
    return dictionary ? parser.Wrap(std::move(*dictionary)).AsDictionary() : nullptr;
}

// An absent key and a stored null give the same answer.
JSONValueType JSONObject::GetValueType(std::string_view key) const {
    const JSONValue* value = GetValue(key);
    return value ? value->Type() : JSONValueType::Null;
}

// Has three outcomes: an absent key is logged and gives an empty string, a value of another type
// gives none, and a string gives its text.
std::optional<std::string> JSONObject::GetString(std::string_view key) const {
    const JSONValue* value = Required(key, "(string) == null");
    if (!value)
        return std::string();
    return value->Type() == JSONValueType::String ? std::optional(value->Str()) : std::nullopt;
}

// Test the result for an absent key with `std::isnan`, since NaN is unequal even to itself.
double JSONObject::GetNumber(std::string_view key) const {
    const JSONValue* value = Required(key);
    return value ? value->Number() : std::numeric_limits<double>::quiet_NaN();
}

std::int64_t JSONObject::GetLongNumber(std::string_view key) const {
    const JSONValue* value = Required(key);
    return value ? value->LongNumber() : 0;
}

std::uint64_t JSONObject::GetULongNumber(std::string_view key) const {
    const JSONValue* value = Required(key);
    return value ? value->ULongNumber() : 0;
}

// False may mean a stored false or an absent key; only the absent key is logged.
bool JSONObject::GetBoolean(std::string_view key) const {
    const JSONValue* value = Required(key);
    return value && value->Boolean();
}

const JSONObject* JSONObject::GetObject(std::string_view key) const {
    const JSONValue* value = Required(key);
    return value ? value->Obj() : nullptr;
}

const JSONArray* JSONObject::GetArray(std::string_view key) const {
    const JSONValue* value = Required(key);
    return value ? value->Array() : nullptr;
}

std::string JSONObject::OptString(std::string_view key, std::string_view defaultValue) const {
    const JSONValue* value = OfType(key, JSONValueType::String);
    return value ? value->Str() : std::string(defaultValue);
}

double JSONObject::OptNnumber(std::string_view key, double defaultValue) const {
    const JSONValue* value = OfType(key, JSONValueType::Number);
    return value ? value->Number() : defaultValue;
}

// The type must match exactly: with a default of 3, a member that holds the string "5" gives 3,
// not 5.
std::int64_t JSONObject::OptLongNumber(std::string_view key, std::int64_t defaultValue) const {
    const JSONValue* value = OfType(key, JSONValueType::Number);
    return value ? value->LongNumber() : defaultValue;
}

std::uint64_t JSONObject::OptULongNumber(std::string_view key, std::uint64_t defaultValue) const {
    const JSONValue* value = OfType(key, JSONValueType::Number);
    return value ? value->ULongNumber() : defaultValue;
}

bool JSONObject::OptBoolean(std::string_view key, bool defaultValue) const {
    const JSONValue* value = OfType(key, JSONValueType::Boolean);
    return value ? value->Boolean() : defaultValue;
}

// The flag also decides what a member of another type gives: the shared empty object, or null.
const JSONObject* JSONObject::OptObject(std::string_view key, bool emptyIfNotPresent) const {
    const JSONValue* value = OfType(key, JSONValueType::Object);
    return value ? value->Obj() : EmptyIf<JSONObject>(emptyIfNotPresent);
}

const JSONArray* JSONObject::OptArray(std::string_view key, bool emptyIfNotPresent) const {
    const JSONValue* value = OfType(key, JSONValueType::Array);
    return value ? value->Array() : EmptyIf<JSONArray>(emptyIfNotPresent);
}

std::optional<JSONObject> JSONObject::MergedObject(const JSONObject& other) const {
    JSONObject merged = *this;
    for (const auto& [key, value] : other) {
        // Keys only in this object stay, and shared ones are merged: {"a":1,"b":2} with
        // {"b":3,"c":4} gives {"a":1,"b":3,"c":4}.
        std::optional<JSONValue> result = MergedValue(merged[key], value);
        if (!result)
            return std::nullopt;
        merged[key] = std::move(*result);
    }
    return merged;
}

std::optional<JSONValue> JSONObject::MergedValue(const JSONValue& existing, const JSONValue& other) {
    if (existing.Obj() && other.Obj())
        return OrNull(existing.Obj()->MergedObject(*other.Obj()));
    if (existing.Array() && other.Array())
        return OrNull(existing.Array()->MergedArray(*other.Array()));

    // The other value wins between two plain values or when either side is null, even if it is the
    // null: 1 with "x" gives "x", and [1] with null gives null. What remains is an object against
    // an array, or either against a plain value, and that is refused.
    const bool eitherIsNull = existing.Type() == JSONValueType::Null || other.Type() == JSONValueType::Null;
    if (eitherIsNull || !(IsContainer(existing) || IsContainer(other)))
        return other;
    JSONLogger::Error(fmt::format("Cannot merge JSON values of incompatible collection types {} and {}",
                                  Util::ToString(existing.Type()), Util::ToString(other.Type())));
    return std::nullopt;
}

std::string JSONObject::ToString(bool prettyPrint, int indent) const {
    return JSONPrinter::Print(*this, prettyPrint, indent);
}

Base::DictionaryPtr JSONObject::ToDictionary() const {
    auto dictionary = std::make_shared<Base::Dictionary>();
    dictionary->Reserve(values.size());
    for (const auto& [key, value] : values)
        dictionary->Set(key, value.ToObject());
    return dictionary;
}

// The complaint follows the key with nothing in between: for the key `name`, `GetString` logs
// `name(string) == null`.
const JSONValue* JSONObject::Required(std::string_view key, std::string_view complaint) const {
    const JSONValue* value = GetValue(key);
    if (!value)
        JSONLogger::Error(std::string(key).append(complaint));
    return value;
}

// Logs nothing, and a stored null counts as absent unless null is the type asked for.
const JSONValue* JSONObject::OfType(std::string_view key, JSONValueType type) const {
    const JSONValue* value = GetValue(key);
    return value && value->Type() == type ? value : nullptr;
}

}  // namespace Zarel::Util
