#pragma once

#include "base/Reflection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The members of described enumerations. They are listed by rising value, with the negative ones last unless
/// `signedOrder` is set. A type that is no enumeration raises `ArgumentError`.
namespace Zarel::Util::EnumUtil {

std::vector<Base::EnumValue> GetValues(const Base::Type& type, bool signedOrder = false);
std::vector<std::string> GetNames(const Base::Type& type, bool signedOrder = false);

/// Reads a name, several names between commas (which are combined), or a number. White space may surround each.
std::optional<Base::EnumValue> TryParse(const Base::Type& type, std::string_view value, bool ignoreCase = false);

template <class T>
std::vector<T> GetValues(bool signedOrder = false) {
    std::vector<T> values;
    for (const Base::EnumValue& value : GetValues(Base::TypeOf<T>(), signedOrder))
        values.push_back(static_cast<T>(value.Number));
    return values;
}

template <class T>
std::vector<std::string> GetNames(bool signedOrder = false) {
    return GetNames(Base::TypeOf<T>(), signedOrder);
}

template <class T>
std::optional<T> TryParse(std::string_view value, bool ignoreCase = false) {
    const auto parsed = TryParse(Base::TypeOf<T>(), value, ignoreCase);
    return parsed ? std::optional(static_cast<T>(parsed->Number)) : std::nullopt;
}

}  // namespace Zarel::Util::EnumUtil
