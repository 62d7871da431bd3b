#include "foundation/collections/DictionaryExtensions.h"

#include "base/Errors.h"
#include "base/text/Text.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Zarel::Util::DictionaryExtensions {
namespace {

constexpr std::size_t HashOfNone = 13;

template <class Elements>
Base::ListPtr ListOf(const Elements& elements) {
    return std::make_shared<Base::List>(elements.begin(), elements.end());
}

Base::DictionaryPtr OrEmpty(Base::DictionaryPtr dict) {
    return dict ? dict : std::make_shared<Base::Dictionary>();
}

}  // namespace

Base::ListPtr GetList(const Base::Dictionary& dict, std::string_view key, char separator) {
    const Base::Variant* value = dict.Find(key);
    if (!value)
        return nullptr;
    if (Base::ListPtr list = value->AsList())
        return list;
    if (value->IsText() && separator != '\0')
        return ListOf(Base::Split(*value->AsText(), separator));
    if (const Base::Bytes* bytes = value->AsBytes())
        return ListOf(*bytes);
    return std::make_shared<Base::List>(1, *value);
}

Base::DateTime GetDateTime(Source dict, std::string_view key, Base::DateTime valueIfNone,
                           Base::DateTime valueIfInvalid) {
    const Base::Variant* value = dict.Find(key);
    if (!value || value->IsNone())
        return valueIfNone;
    if (const Base::DateTime* date = value->AsDate())
        return *date;
    const std::string text = value->ToString();
    if (const auto parsed = Base::DateTime::TryParse(text))
        return *parsed;
    Motor::Log::Info(text + " is not a valid date");
    return valueIfInvalid;
}

Base::DictionaryPtr GetChildDictionary(Base::DictionaryPtr dict, KeyPath keys) {
    for (const std::string_view key : keys)
        dict = OrEmpty(Get<Base::DictionaryPtr>(dict, key));
    return dict;
}

Base::DictionaryPtr GetChildDictionary(const Base::Dictionary& dict, std::string_view key) {
    return OrEmpty(Get<Base::DictionaryPtr>(dict, key));
}

Base::DictionaryPtr CreateChildDictionary(Base::DictionaryPtr dict, KeyPath keys) {
    if (!dict)
        throw Base::ArgumentError("There is no dictionary to create a child in.");
    for (const std::string_view key : keys) {
        Base::DictionaryPtr child = GetChildDictionary(*dict, key);
        (*dict)[key] = child;
        dict = std::move(child);
    }
    return dict;
}

std::int64_t DeepHashCode(const Base::Dictionary& dict) {
    std::int64_t hash = 0;
    for (const auto& [key, value] : dict)
        hash ^= static_cast<std::int32_t>(std::hash<std::string>()(key) ^ (value.IsNone() ? HashOfNone : value.Hash()));
    return hash;
}

bool DictionaryEquals(const Base::Dictionary& dict, Source otherDict, const ValueComparer& comparer) {
    if (!otherDict.Get() || otherDict.Get()->size() != dict.size())
        return false;
    return std::ranges::all_of(dict, [&](const auto& entry) {
        const Base::Variant* other = otherDict.Find(entry.first);
        return other && (comparer ? comparer(entry.second, *other) : entry.second == *other);
    });
}

}  // namespace Zarel::Util::DictionaryExtensions
