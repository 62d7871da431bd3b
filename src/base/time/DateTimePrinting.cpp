/*
 * Builds the text of a DateTime from a format pattern. ToString has the pattern split into tokens,
 * Print turns each token into its piece by letter and repeat count, and the pieces are joined with
 * nothing between them. The helpers above Print serve the letters that need more than a padded
 * number: fractions, offsets and zones.
 */
#include "base/text/Text.h"
#include "base/time/DatePattern.h"
#include "base/time/DateTime.h"

#include <cstdlib>
#include <fmt/core.h>

namespace Base {
namespace {

using DatePattern::Token;

std::string Padded(std::int64_t number, std::size_t width) {
    return fmt::format("{:0{}}", number, width);
}

std::string Fraction(DateTime time, const Token& token) {
    // The digits are cut, not rounded: 1234567 ticks at Count 3 give "123". Padding comes first so
    // that leading zeros survive the cut.
    const std::string digits =
        Padded(time.Ticks() % TimeSpan::TicksPerSecond, DatePattern::FractionDigits).substr(0, token.Count);
    if (token.Letter == 'f')
        return digits;
    const std::string significant(TrimEnd(digits, "0"));
    // For 'F' the Literal appears only if a digit is left after the trailing zeros go: "500" gives
    // the Literal and "5", "000" gives nothing.
    return significant.empty() ? "" : token.Literal + significant;
}

std::string Offset(DateTime time, std::size_t letters) {
    const TimeSpan offset = time - time.ToUniversalTime();
    // The sign is taken from the whole offset, because minus 30 minutes has an hour field of 0 and
    // would lose it.
    const std::string sign = offset < TimeSpan::Zero() ? "-" : "+";
    if (letters < 3)
        return sign + Padded(std::abs(offset.Hours()), letters);
    return sign + Padded(std::abs(offset.Hours()), 2) + ":" + Padded(std::abs(offset.Minutes()), 2);
}

std::string Zone(DateTime time) {
    if (time.Kind() == DateTimeKind::Local)
        return Offset(time, 3);
    return time.Kind() == DateTimeKind::Utc ? "Z" : "";
}

std::string Print(DateTime time, const Token& token) {
    const auto name = [&](const auto& names, auto index) {
        return std::string(token.Shorten(names[static_cast<std::size_t>(index)]));
    };
    const std::size_t count = token.Count;
    switch (token.Letter) {
    case 'y': return Padded(count <= 2 ? time.Year() % 100 : time.Year(), count);
    case 'M': return count <= 2 ? Padded(time.Month(), count) : name(DatePattern::MonthNames, time.Month() - 1);
    case 'd': return count <= 2 ? Padded(time.Day(), count) : name(DatePattern::DayNames, time.DayOfWeek());
    case 'H': return Padded(time.Hour(), count);
    // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1.
    case 'h': return Padded((time.Hour() + 11) % 12 + 1, count);
    case 'm': return Padded(time.Minute(), count);
    case 's': return Padded(time.Second(), count);
    case 'f':
    case 'F': return Fraction(time, token);
    case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, count);
    case 'z': return Offset(time, count);
    case 'K': return Zone(time);
    default: return token.Literal;
    }
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
    return Join(DatePattern::Tokenize(format), "", [this](const Token& token) { return Print(*this, token); });
}

}  // namespace Base
