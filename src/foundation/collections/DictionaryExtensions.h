#pragma once

#include "base/Variant.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// Look-ups in dictionaries of plain values, as JSON and property lists give them. A missing dictionary, a missing key
/// and a value that does not convert are all answered with the caller's default.
namespace Zarel::Util::DictionaryExtensions {

/// A dictionary that may be absent, however the caller holds it.
class Source {
public:
    Source(std::nullptr_t) {}
    Source(const Base::Dictionary* dict) : dictionary(dict) {}
    Source(const Base::Dictionary& dict) : dictionary(&dict) {}
    Source(const Base::DictionaryPtr& dict) : dictionary(dict.get()) {}

    const Base::Dictionary* Get() const { return dictionary; }
    const Base::Variant* Find(std::string_view key) const { return dictionary ? dictionary->Find(key) : nullptr; }

private:
    const Base::Dictionary* dictionary = nullptr;
};

using KeyPath = std::initializer_list<std::string_view>;

/// The stored value, converted as by Variant::TryTo; but nothing else converts to an enumeration here. A stored none
/// gives null where R can be null. Enumerations, optionals and typed containers need base/Reflection.h.
template <class R>
std::optional<R> TryGetValue(Source dict, std::string_view key) {
    const Base::Variant* value = dict.Find(key);
    if (!value || (std::is_enum_v<R> && !value->AsEnum()))
        return std::nullopt;
    return value->TryTo<R>();
}

template <class R>
R Get(Source dict, std::string_view key, R defaultValue = {}) {
    std::optional<R> value = TryGetValue<R>(dict, key);
    return value ? std::move(*value) : std::move(defaultValue);
}

inline std::string Get(Source dict, std::string_view key, const char* defaultValue) {
    return Get<std::string>(dict, key, defaultValue);
}

/// For a map whose values all have one type.
template <class Map, class Key>
    requires(!std::is_same_v<Map, Base::Dictionary>)
typename Map::mapped_type Get(const Map& map, const Key& key, typename Map::mapped_type defaultValue = {}) {
    if constexpr (requires { map.Find(key); }) {
        const auto* value = map.Find(key);
        return value ? *value : defaultValue;
    } else {
        const auto entry = map.find(key);
        return entry != map.end() ? entry->second : defaultValue;
    }
}

/// As Get, and an enumeration is also read from an enumerator's exact name or from a number.
template <class R>
R GetValueType(Source dict, std::string_view key, R defaultValue = {}) {
    const Base::Variant* value = dict.Find(key);
    return value ? value->TryTo<R>().value_or(defaultValue) : defaultValue;
}

/// The stored list itself; the pieces of a text, if there is a separator; or else a new list of the one value. Null for
/// a missing key.
Base::ListPtr GetList(const Base::Dictionary& dict, std::string_view key, char separator = '\0');

/// A stored date, or a text that reads as one. Any other value is logged.
Base::DateTime GetDateTime(Source dict, std::string_view key, Base::DateTime valueIfNone,
                           Base::DateTime valueIfInvalid);

/// Follows the keys through nested dictionaries. Where that fails, a new empty one that is attached to nothing.
Base::DictionaryPtr GetChildDictionary(Base::DictionaryPtr dict, KeyPath keys);
Base::DictionaryPtr GetChildDictionary(const Base::Dictionary& dict, std::string_view key);

/// Follows the keys, storing a new dictionary wherever there is none. A null `dict` raises ArgumentError.
Base::DictionaryPtr CreateChildDictionary(Base::DictionaryPtr dict, KeyPath keys);

/// A shallow merge in which the last dictionary to hold a key wins.
template <class Map, class... Others>
Map MergeDictionary(Map me, const Others&... others) {
    const auto take = [&me](const auto& other) {
        for (const auto& [key, value] : other)
            me[key] = value;
    };
    (take(others), ...);
    return me;
}

/// Independent of the entries' order. A nested list or dictionary counts by identity.
std::int64_t DeepHashCode(const Base::Dictionary& dict);

using ValueComparer = std::function<bool(const Base::Variant&, const Base::Variant&)>;

/// The same keys with equal values, in any order.
bool DictionaryEquals(const Base::Dictionary& dict, Source otherDict, const ValueComparer& comparer = {});

}  // namespace Zarel::Util::DictionaryExtensions
