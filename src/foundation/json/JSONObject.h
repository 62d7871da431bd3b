#pragma once

#include "base/OrderedMap.h"
#include "base/Variant.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONValue.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Zarel::Util {

/// A JSON object, in the order its keys were first stored. Pointers into it last until the next change.
class JSONObject {
public:
    using Entry = std::pair<std::string, JSONValue>;

    JSONObject() = default;
    JSONObject(std::initializer_list<Entry> entries) : values(entries) {}

    /// Reads up to the closing brace and ignores what follows. Beyond JSON it accepts trailing commas, Infinity and
    /// NaN, and any Unicode white space. None for an empty text, and for a malformed one, which is logged.
    static std::optional<JSONObject> Parse(std::string_view jsonString);
    /// What `Parse(jsonString)->ToDictionary()` gives, or null where Parse gives none, without building the JSON tree
    /// in between: for a large text that halves what is allocated and freed.
    static Base::DictionaryPtr ParseDictionary(std::string_view jsonString);

    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    bool ContainsKey(std::string_view key) const { return values.Contains(key); }

    /// Null if nothing is stored.
    const JSONValue* GetValue(std::string_view key) const { return values.Find(key); }
    JSONValue* GetValue(std::string_view key) { return values.Find(key); }
    JSONValueType GetValueType(std::string_view key) const;

    /// For assignment: a new key is added with a null.
    JSONValue& operator[](std::string_view key) { return values[key]; }
    /// Replaces any value under the key.
    void Add(std::string key, JSONValue value) { values.Set(std::move(key), std::move(value)); }
    void Add(Entry entry) { Add(std::move(entry.first), std::move(entry.second)); }
    void Remove(std::string_view key) { values.Remove(key); }
    void Clear() { values.Clear(); }

    /// These log a missing key. A value of another type reads as zero, false, null or none.
    std::optional<std::string> GetString(std::string_view key) const;  ///< Empty, not none, for a missing key.
    double GetNumber(std::string_view key) const;                      ///< NaN for a missing key.
    std::int64_t GetLongNumber(std::string_view key) const;
    std::uint64_t GetULongNumber(std::string_view key) const;
    bool GetBoolean(std::string_view key) const;
    const JSONObject* GetObject(std::string_view key) const;
    const JSONArray* GetArray(std::string_view key) const;

    /// These give the default, silently, unless the key holds a value of the right type.
    std::string OptString(std::string_view key, std::string_view defaultValue = {}) const;
    double OptNnumber(std::string_view key, double defaultValue = 0) const;
    std::int64_t OptLongNumber(std::string_view key, std::int64_t defaultValue = 0) const;
    std::uint64_t OptULongNumber(std::string_view key, std::uint64_t defaultValue = 0) const;
    bool OptBoolean(std::string_view key, bool defaultValue = false) const;
    const JSONObject* OptObject(std::string_view key, bool emptyIfNotPresent = false) const;
    const JSONArray* OptArray(std::string_view key, bool emptyIfNotPresent = false) const;

    /// This object with the entries of `other` merged over it. None if one of them cannot be merged.
    std::optional<JSONObject> MergedObject(const JSONObject& other) const;
    /// Two objects or two arrays are merged in turn, into a null if that fails. A container that meets another type,
    /// null aside, is logged and gives none. Otherwise `other` wins.
    static std::optional<JSONValue> MergedValue(const JSONValue& existing, const JSONValue& other);

    std::string ToString(bool prettyPrint, int indent = 0) const;
    std::string ToString() const { return ToString(false); }
    Base::DictionaryPtr ToDictionary() const;

private:
    const JSONValue* Required(std::string_view key, std::string_view complaint = " == null") const;
    const JSONValue* OfType(std::string_view key, JSONValueType type) const;

    Base::OrderedMap<std::string, JSONValue> values;
};

}  // namespace Zarel::Util
