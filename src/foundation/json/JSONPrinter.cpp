/*
 * Walks a JSON tree depth first and appends each piece straight to the one string `text`. The
 * Write overloads call each other, and `indent` is the level of the line that the current
 * container starts on. Strings and keys both go through AppendEscaped, which can also be used
 * without a printer. Without pretty printing BreakLine does nothing, so the same calls give the
 * compact form.
 */
#include "foundation/json/JSONPrinter.h"

#include "base/text/Numbers.h"
#include "base/text/Utf.h"
#include "foundation/json/JSONEscapes.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zarel::Util {
namespace {

/// Fifteen digits would round the very largest numbers up and out of range, and the text could not be read again.
double Printable(double number) {
    // The largest double, 1.7976931348623157e308, would become 1.79769313486232e308 at fifteen
    // digits. Infinity is let through, since the clamp would make it finite.
    constexpr double Largest = 1.79769313486231e308;
    return std::isinf(number) ? number : std::clamp(number, -Largest, Largest);
}

std::string NumberText(const JSONValue& number) {
    switch (number.NumberType()) {
    // Through a double, 9007199254740993 would come out as 9007199254740992.
    case JSONNumberType::Long: return Base::FormatNumber(number.LongNumber());
    case JSONNumberType::ULong: return Base::FormatNumber(number.ULongNumber());
    default: return Base::FormatNumber(Printable(number.Number()));
    }
}

}  // namespace

void JSONPrinter::AppendEscaped(std::string& output, std::string_view raw) {
    const auto isPlain = [](unsigned char byte) { return byte >= ' ' && byte < 0x80 && byte != '"' && byte != '\\'; };
    const auto plainLength = static_cast<std::size_t>(std::ranges::find_if_not(raw, isPlain) - raw.begin());
    output += raw.substr(0, plainLength);
    for (std::size_t position = plainLength; position < raw.size();) {
        const std::size_t start = position;
        const char32_t character = Base::NextCodePoint(raw, position);
        const std::string_view spelling = raw.substr(start, position - start);
        if (character >= ' ' && character < 0x100 && character != '"' && character != '\\') {
            output += spelling;
        } else if (const std::size_t index = JSONEscapes::Characters.find(raw[start]); index != raw.npos) {
            output += {'\\', JSONEscapes::Letters[index]};
        } else {
            for (const char16_t unit : Base::ToUtf16(spelling))
                output += fmt::format("\\u{:04x}", std::uint16_t{unit});
        }
    }
}

void JSONPrinter::Write(const JSONValue& value, int indent) {
    switch (value.Type()) {
    case JSONValueType::String: WriteString(value.Str()); break;
    case JSONValueType::Number: text += NumberText(value); break;
    // Type says Object only while a container is held, so the pointer is not null.
    case JSONValueType::Object: Write(*value.Obj(), indent); break;
    case JSONValueType::Array: Write(*value.Array(), indent); break;
    case JSONValueType::Boolean: text += value.Boolean() ? "true" : "false"; break;
    case JSONValueType::Null: text += "null"; break;
    }
}

void JSONPrinter::Write(const JSONObject& object, int indent) {
    text += '{';
    for (std::string_view separator; const auto& [key, value] : object) {
        // The first exchange gives the empty text and each later one a comma.
        text += std::exchange(separator, ",");
        BreakLine(indent + 1);
        WriteString(key);
        text += ':';
        Write(value, indent + 1);
    }
    BreakLine(indent);
    text += '}';
}

void JSONPrinter::Write(const JSONArray& array, int indent) {
    text += '[';
    for (std::string_view separator; const JSONValue& value : array) {
        text += std::exchange(separator, ",");
        BreakLine(indent + 1);
        Write(value, indent + 1);
    }
    BreakLine(indent + 1);  // Unlike a brace, the bracket lines up with the elements.
    text += ']';
}

void JSONPrinter::WriteString(std::string_view raw) {
    text += '"';
    AppendEscaped(text, raw);
    text += '"';
}

void JSONPrinter::BreakLine(int indent) {
    // Without the max, a negative indent would turn into a huge count in the cast.
    if (pretty)
        text.append(1, '\n').append(static_cast<std::size_t>(std::max(indent, 0)), '\t');
}

}  // namespace Zarel::Util
