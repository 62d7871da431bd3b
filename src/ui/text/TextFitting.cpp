#include "ui/text/TextFitting.h"

#include "base/Services.h"
#include "base/text/Regex.h"

#include <algorithm>
#include <cmath>

namespace Zarel::Ui {
namespace {

/// What is never broken while it fits on a line: opening punctuation, a word or one ideograph, and closing punctuation.
struct UnbreakablePattern {
    Base::Regex Tokens{
        R"(\p{P}*)"
        R"((?:[\p{P}\x{4E00}-\x{9FFF}\x{3040}-\x{309F}]|[^\p{Pd}\p{Pi}\p{Ps} \n\x{4E00}-\x{9FFF}\x{3040}-\x{309F}]+))"
        R"((?: *[\p{Pc}\p{Pd}\p{Pe}\p{Pf}]+)?)"};
};

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

/// By bisection, and never between the halves of a surrogate pair.
std::size_t LengthThatFits(std::u16string_view text, std::u16string_view ellipsis, float width,
                           const TextRuler& ruler) {
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low < high) {
        std::size_t probe = (low + high + 1) / 2;
        if (IsHighSurrogate(text[probe - 1])) {
            if (probe - 1 > low)
                --probe;
            else if (++probe >= high)
                break;
        }
        if (ruler(std::u16string(text.substr(0, probe)).append(ellipsis)) > width)
            high = probe - 1;
        else
            low = probe;
    }
    return low;
}

/// Fills lines greedily, given the places where one may end in rising order.
class LineBreaker {
public:
    /// Without character widths, every line is measured as it grows.
    LineBreaker(std::u16string_view text, float width, const TextRuler& ruler, CharacterWidths* characters)
        : text(text), width(width), ruler(ruler), characters(characters) {}

    void AdvanceTo(std::size_t breakingPos) {
        for (std::size_t position = lastBreak; position < breakingPos; ++position) {
            if (text[position] == u'\n') {
                EndLine(position, position + 1);
                lastBreak = lineStart;
            }
        }
        while (lineStart < breakingPos && !FitsUpTo(breakingPos)) {
            if (lineStart < lastBreak)
                EndLine(lastBreak, text[lastBreak] == u' ' ? lastBreak + 1 : lastBreak);
            else
                SplitWord(breakingPos);
        }
        lastBreak = breakingPos;
    }

    /// A short text that fits only thanks to kerning, as in a box made to its measure, still fits.
    bool FitsWhole() {
        return characters && text.find(u'\n') == std::u16string_view::npos &&
               Unkerned(text) * (1 - MostKerning) <= width && ruler(text) <= width;
    }

    std::u16string Finish() && {
        AdvanceTo(text.size());
        if (lineStart < lastBreak)
            EndLine(lastBreak, lastBreak);
        return std::move(lines);
    }

private:
    /// What kerning takes from a line of ordinary text, or adds to it, is less, in ems. Fonts seldom kern apart.
    static constexpr float KerningNarrows = 0.5f;
    static constexpr float KerningWidens = 0.1f;
    /// Even capitals such as "AVAVA" or "To" lose less than this share of their width.
    static constexpr float MostKerning = 0.1f;

    std::u16string_view Between(std::size_t start, std::size_t end) const { return text.substr(start, end - start); }

    /// Adds up the characters' widths, and measures the whole line only when that is too close to call.
    bool FitsUpTo(std::size_t end) {
        if (characters)
            lineWidth += Unkerned(Between(measuredEnd, end));
        measuredEnd = end;
        if (const float over = lineWidth - width; !characters || (over > -KerningWidens && over < KerningNarrows))
            lineWidth = ruler(Between(lineStart, end));
        return lineWidth <= width;
    }

    /// Setting each word on its own would cost more than the whole page, so characters are measured once each.
    float Unkerned(std::u16string_view piece) {
        float sum = 0;
        for (std::size_t at = 0; at < piece.size();) {
            const std::size_t units = IsHighSurrogate(piece[at]) && at + 1 < piece.size() ? 2 : 1;
            const std::u16string_view character = piece.substr(at, units);
            const char32_t key = units == 2 ? (char32_t{character[0]} << 16 | character[1]) : character[0];
            const auto [known, added] = characters->try_emplace(key);
            if (added)
                known->second = ruler(character);
            sum += known->second;
            at += units;
        }
        return sum;
    }

    void SplitWord(std::size_t wordEnd) {
        const std::u16string_view word = Between(lineStart, wordEnd);
        const std::size_t firstCharacter = IsHighSurrogate(word.front()) ? 2 : 1;
        const std::size_t end = lineStart + std::max(firstCharacter, LengthThatFits(word, {}, width, ruler));
        EndLine(end, end);
    }

    void EndLine(std::size_t end, std::size_t nextStart) {
        if (!lines.empty())
            lines += u'\n';
        lines += Between(lineStart, end);
        lineStart = measuredEnd = nextStart;
        lineWidth = 0;
    }

    std::u16string_view text;
    float width;
    const TextRuler& ruler;
    std::u16string lines;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    std::size_t measuredEnd = 0;
    float lineWidth = 0;  ///< Up to `measuredEnd`.
    CharacterWidths* characters;
};

}  // namespace

FittedLine FitSingleLine(std::u16string_view text, float width, float minSquish, const TextRuler& ruler) {
    const float textWidth = ruler(text);
    if (textWidth <= width)
        return {std::u16string(text)};
    if (const float squish = width / textWidth; squish >= minSquish)
        return {std::u16string(text), squish};

    constexpr std::u16string_view Ellipsis = u"...";
    std::u16string cut(text.substr(0, LengthThatFits(text, Ellipsis, width / minSquish, ruler)));
    cut += Ellipsis;
    const float squish = std::min(1.0f, width / ruler(cut));
    return {std::move(cut), squish};
}

std::u16string WrapText(std::u16string_view text, float width, const TextRuler& ruler, CharacterWidths* characters) {
    LineBreaker breaker(text, width, ruler, characters);
    if (breaker.FitsWhole())
        return std::u16string(text);
    for (const auto& token : Base::Services::Get<UnbreakablePattern>().Tokens.Matches(text))
        breaker.AdvanceTo(token.Index + token.Length);
    return std::move(breaker).Finish();
}

}  // namespace Zarel::Ui
