#pragma once

#include "base/text/Numbers.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Base {

/// The text of one value: text, a character, a bool ("True", "False"), a number, or anything with a member
/// `ToString(format)` or `ToString()`. An enumerator prints through a free `ToString` beside its type if there is one,
/// and otherwise as its number. An empty optional or pointer prints nothing.
template <class T>
std::string FormatValue(const T& value, [[maybe_unused]] std::string_view format = {}) {
    if constexpr (requires { value.ToString(format); })
        return std::string(value.ToString(format));
    else if constexpr (requires { value.ToString(); })
        return std::string(value.ToString());
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, value);
    else if constexpr (std::is_arithmetic_v<T>)
        return FormatNumber(value, format);
    else if constexpr (std::is_enum_v<T> && requires { std::string(ToString(value)); })
        return std::string(ToString(value));
    else if constexpr (std::is_enum_v<T>)
        return FormatNumber(static_cast<std::underlying_type_t<T>>(value), format);
    else
        return value ? FormatValue(*value, format) : std::string();
}

/// Refers to one argument of a format, which must outlive it.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& argument)
        : value(&argument), print([](const void* erased, std::string_view format) {
              return FormatValue(*static_cast<const T*>(erased), format);
          }) {}

    std::string Print(std::string_view format) const { return print(value, format); }

private:
    const void* value;
    std::string (*print)(const void*, std::string_view);
};

/// Format, for arguments that are counted at run time.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// Fills each "{index[,width][:format]}"; a negative width aligns left, and doubled braces stand for one.
/// A lone brace or an index without an argument raises FormatError.
template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
    const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
    return FormatList(format, list);
}

}  // namespace Base
