/*
 * Reads dates by running the tokens of a pattern against the text. Fields gathered by one
 * successful Match stay in the scanner for the next, and Result checks and combines them at the
 * end. TryParse chains several matches and ignores the outcome of the optional ones, since text
 * they could not read is left over and makes Result fail. TryParseExact makes a single match with
 * the given format.
 */
#include "base/Errors.h"
#include "base/text/Text.h"
#include "base/time/DatePattern.h"
#include "base/time/DateTime.h"

#include <algorithm>
#include <initializer_list>

namespace Base {
namespace {

using DatePattern::Token;

/// Consumes a text pattern by pattern, collecting the fields of a date.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : rest(text) {}

    /// Consumes the first of the patterns that matches, and nothing if none does.
    bool Match(std::initializer_list<std::string_view> patterns) {
        for (const std::string_view pattern : patterns) {
            // A pattern may consume text and set fields before it fails, as "yyyy-M-d" does on
            // "2024/3/9", so each one works on a copy that is kept only on success.
            DateScanner trial = *this;
            if (std::ranges::all_of(DatePattern::Tokenize(pattern), [&](const Token& t) { return trial.Scan(t); })) {
                *this = trial;
                return true;
            }
        }
        return false;
    }

    bool HasOffset() const { return hasOffset; }

    /// None unless the whole text was consumed and names a moment that exists.
    std::optional<DateTime> Result() const {
        if (!rest.empty() || (afternoon && hour > 12))
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
        const int hourOfDay = afternoon ? hour % 12 + (*afternoon ? 12 : 0) : hour;
        if (!DateTime::IsValid(year, month, day, hourOfDay, minute, second))
            return std::nullopt;
        // Taking the offset away gives UTC: 12:00 at +02:00 is 10:00.
        const std::int64_t ticks = DateTime(year, month, day, hourOfDay, minute, second).Ticks() + fractionTicks -
                                   offsetMinutes * TimeSpan::TicksPerMinute;
        // Tested here because the constructor would raise an error, for example for midnight on
        // the first day of year 1 at +01:00.
        if (ticks < 0 || ticks > DateTime::MaxTicks)
            return std::nullopt;
        return DateTime(ticks, isUtc || hasOffset ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }

private:
    bool Scan(const Token& token) {
        const std::size_t count = token.Count;
        // Receives the day's name, which is read over and has no part in the result.
        int weekday = 0;
        switch (token.Letter) {
        case 'y': return count <= 2 ? ShortYear(count) : Number(year, count, 4);
        // The letter count is the fewest digits allowed, not the most: "M" takes "3" and "12",
        // while "MM" needs two digits.
        case 'M': return count <= 2 ? Number(month, count, 2) : Name(month, DatePattern::MonthNames, token);
        case 'd': return count <= 2 ? Number(day, count, 2) : Name(weekday, DatePattern::DayNames, token);
        case 'H':
        case 'h': return Number(hour, count, 2);
        case 'm': return Number(minute, count, 2);
        case 's': return Number(second, count, 2);
        case 'f': return Fraction(count, count);
        // The token also matches when its point is absent. With ".FFF" the text may go on with
        // nothing, "." or ".25".
        case 'F': return !Skip(token.Literal) || Fraction(0, count);
        case 't': return HalfOfDay(count);
        case 'z': return Offset();
        case 'K': return OptionalZone();
        default: return Literal(token.Literal);
        }
    }

    bool Skip(std::string_view text) {
        if (!StartsWithIgnoreCase(rest, text))
            return false;
        rest.remove_prefix(text.size());
        return true;
    }

    bool Literal(std::string_view text) {
        if (!Skip(text))
            return false;
        // Compares the pattern's literal and not the text that was read, so "gmt" in the text
        // counts too.
        isUtc = isUtc || text == "Z" || text == "GMT";
        return true;
    }

    bool Number(int& field, std::size_t fewest, std::size_t most) {
        std::size_t digits = 0;
        // Callers ask for seven digits at most, which an int can hold.
        for (field = 0; digits < std::min(most, rest.size()) && IsAsciiDigit(rest[digits]); ++digits)
            field = field * 10 + (rest[digits] - '0');
        rest.remove_prefix(digits);
        return digits >= fewest;
    }

    bool Name(int& field, std::span<const std::string_view> names, const Token& token) {
        // Skip consumes the name it finds, so the search both tests and reads. The index plus one
        // makes January 1.
        const auto found =
            std::ranges::find_if(names, [&](std::string_view name) { return Skip(token.Shorten(name)); });
        field = static_cast<int>(found - names.begin()) + 1;
        return found != names.end();
    }

    bool ShortYear(std::size_t fewest) {
        const bool found = Number(year, fewest, 2);
        // "49" becomes 2049 and "50" becomes 1950.
        year += year < 50 ? 2000 : 1900;
        return found;
    }

    bool Fraction(std::size_t fewest, std::size_t most) {
        const std::size_t sizeBefore = rest.size();
        const bool found = Number(fractionTicks, fewest, most);
        // Scales what was read to ticks: ".25" reads as 25 from two digits, and five more zeros
        // make 2,500,000, a quarter of a second.
        for (std::size_t digits = sizeBefore - rest.size(); digits < DatePattern::FractionDigits; ++digits)
            fractionTicks *= 10;
        if (most == DatePattern::FractionDigits)
            rest = TrimStart(rest, "0123456789");  // Finer than a tick.
        return found;
    }

    bool HalfOfDay(std::size_t letters) {
        // Once set, the value false stands for AM. A single t compares only the first letter.
        afternoon = Skip(std::string_view("PM").substr(0, letters));
        return *afternoon || Skip(std::string_view("AM").substr(0, letters));
    }

    bool Offset() {
        const bool behind = Skip("-");
        int hours = 0;
        int minutes = 0;
        // Minutes need two digits after a colon and may otherwise be missing, so "+2", "+0230" and
        // "+02:30" are all read.
        if (!(behind || Skip("+")) || !Number(hours, 1, 2) || !Number(minutes, Skip(":") ? 2 : 0, 2))
            return false;
        offsetMinutes = (behind ? -1 : 1) * (hours * 60 + minutes);
        hasOffset = true;
        return hours <= 14 && minutes < 60;
    }

    bool OptionalZone() {
        if (rest.starts_with('+') || rest.starts_with('-'))
            return Offset();
        // The result is ignored because having no zone is a match as well.
        Literal("Z");
        return true;
    }

    std::string_view rest;
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fractionTicks = 0;
    int offsetMinutes = 0;
    std::optional<bool> afternoon;
    bool isUtc = false;
    bool hasOffset = false;
};

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    DateScanner scanner(Trim(text));
    scanner.Match({"dddd, ", "ddd, "});
    // "yyyy" insists on four digits, so "03/09/2024" fails the first two patterns and is read as
    // month 3, day 9.
    if (!scanner.Match(
            {"yyyy-M-d", "yyyy/M/d", "M/d/yyyy", "d MMMM yyyy", "d MMM yyyy", "MMMM d, yyyy", "MMM d, yyyy"}))
        return std::nullopt;
    // Seconds and AM or PM are looked for only after an hour and minute, so a date followed by
    // "PM" alone is refused.
    if (scanner.Match({"TH:mm", " H:mm"})) {
        scanner.Match({":ss.FFFFFFF"});
        scanner.Match({" tt"});
    }
    // GMT is quoted because a bare M would be read as a month.
    scanner.Match({" 'GMT'", " zzz", "zzz", "'Z'"});

    const auto time = scanner.Result();
    // With an offset the result is already in UTC, so converting it keeps the moment.
    return time && scanner.HasOffset() ? time->ToLocalTime() : time;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto time = TryParse(text))
        return *time;
    throw FormatError("\"" + std::string(text) + "\" is not a date");
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
    DateScanner scanner(text);
    // Nothing is trimmed here, so spaces around the date must be in the format too.
    return scanner.Match({format}) ? scanner.Result() : std::nullopt;
}

}  // namespace Base
