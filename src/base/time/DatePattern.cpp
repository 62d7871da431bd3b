/*
 * Turns a date format into the tokens that printing and parsing both follow. A standard letter is
 * first expanded into its pattern; then fields and literals are taken from the front of one view,
 * which each step shortens until it is empty.
 */
#include "base/time/DatePattern.h"

#include "base/Errors.h"

#include <algorithm>

namespace Base::DatePattern {
namespace {

constexpr std::string_view FieldLetters = "yMdHhmsfFtzK";

[[noreturn]] void ThrowMalformed(std::string_view format) {
    throw FormatError("\"" + std::string(format) + "\" is not a date format");
}

std::string_view ExpandStandardLetter(std::string_view format) {
    // A single character is always a standard letter, so "d" means the short date and not the day
    // of the month.
    if (format.size() > 1)
        return format;
    switch (format.empty() ? 'G' : format.front()) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'o':
    case 'O': return "yyyy-MM-ddTHH:mm:ss.fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
    case 's': return "yyyy-MM-ddTHH:mm:ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy-MM-dd HH:mm:ssZ";
    default: ThrowMalformed(format);
    }
}

Token TakeField(std::string_view& rest, std::string_view point) {
    // The count is the length of the run, 3 for "MMM d". A run that reaches the end of the pattern
    // finds no other character, and the minimum then gives what is left.
    const Token token{rest.front(), std::min(rest.find_first_not_of(rest.front()), rest.size()), std::string(point)};
    if ((token.Letter == 'f' || token.Letter == 'F') && token.Count > FractionDigits)
        ThrowMalformed(rest);
    rest.remove_prefix(token.Count);
    return token;
}

Token TakeLiteral(std::string_view& rest) {
    const char first = rest.front();
    const bool quoted = first == '\'' || first == '"';
    const std::size_t start = quoted || first == '\\' ? 1 : 0;
    // For "'at' H" the literal runs from 1 to 3, and four characters are removed, quotes included.
    // An unquoted character is a literal of its own.
    const std::size_t end = quoted ? rest.find(first, start) : start + 1;
    // Catches both a quote that is never closed, where `end` is npos, and a backslash with nothing
    // after it, where `end` is 2 and the size 1.
    if (end > rest.size())
        ThrowMalformed(rest);
    const Token token{0, 0, std::string(rest.substr(start, end - start))};
    rest.remove_prefix(quoted ? end + 1 : end);
    return token;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    for (std::string_view rest = ExpandStandardLetter(format); !rest.empty();) {
        // The point must join the field's token, since it is optional together with the fraction.
        // Before a lower-case f it is an ordinary literal.
        if (rest.starts_with(".F")) {
            rest.remove_prefix(1);
            tokens.push_back(TakeField(rest, "."));
        } else if (FieldLetters.find(rest.front()) != FieldLetters.npos) {
            tokens.push_back(TakeField(rest, ""));
        } else {
            tokens.push_back(TakeLiteral(rest));
        }
    }
    return tokens;
}

}  // namespace Base::DatePattern
