#include "base/text/Format.h"

#include "base/Errors.h"
#include "base/text/Text.h"
#include "base/text/Utf.h"

#include <algorithm>
#include <cstdlib>

namespace Base {
namespace {

[[noreturn]] void ThrowMalformed(std::string_view problem, std::string_view text) {
    throw FormatError(std::string(problem) + " in a format: " + std::string(text));
}

std::string Align(std::string text, int width) {
    const auto columns = static_cast<std::size_t>(std::abs(width));
    const std::size_t padding = columns - std::min(columns, Utf16Length(text));
    return text.insert(width < 0 ? text.size() : 0, padding, ' ');
}

/// `item` is what stands between the braces.
std::string FillItem(std::string_view item, std::span<const FormatArgument> arguments) {
    const std::string_view head = item.substr(0, item.find(':'));
    const std::string_view format = item.substr(std::min(head.size() + 1, item.size()));
    const std::size_t comma = head.find(',');
    const auto index = TryParse<std::uint32_t>(head.substr(0, comma));
    // A format may come from outside, and 16 bits keep it from asking for gigabytes of blanks.
    const auto width = TryParse<std::int16_t>(comma == head.npos ? "0" : head.substr(comma + 1));
    if (!index || !width || !IsAsciiDigit(head.front()) || Contains(format, "{"))
        ThrowMalformed("Malformed item", item);
    if (*index >= arguments.size())
        ThrowMalformed("Item without an argument", item);
    return Align(arguments[*index].Print(format), *width);
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t brace; (brace = format.find_first_of("{}")) != format.npos;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.find('}');
        if (close == 0 || close == format.npos)
            ThrowMalformed("Lone brace", format);
        text += FillItem(format.substr(1, close - 1), arguments);
        format.remove_prefix(close + 1);
    }
    return text.append(format);
}

}  // namespace Base
