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
    LineBreaker(std::u16string_view text, float width, const TextRuler& ruler)
        : text(text), width(width), ruler(ruler) {}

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

    std::u16string Finish() && {
        AdvanceTo(text.size());
        if (lineStart < lastBreak)
            EndLine(lastBreak, lastBreak);
        return std::move(lines);
    }

private:
    /// More than kerning adds to or takes from a line where its words meet, in ems.
    static constexpr float KerningSlack = 0.5f;

    std::u16string_view Between(std::size_t start, std::size_t end) const { return text.substr(start, end - start); }

    /// Adds up the words' widths, and measures the whole line only when that is too close to call.
    bool FitsUpTo(std::size_t end) {
        lineWidth += ruler(Between(measuredEnd, end));
        measuredEnd = end;
        if (std::abs(lineWidth - width) < KerningSlack)
            lineWidth = ruler(Between(lineStart, end));
        return lineWidth <= width;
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

std::u16string WrapText(std::u16string_view text, float width, const TextRuler& ruler) {
    LineBreaker breaker(text, width, ruler);
    for (const auto& token : Base::Services::Get<UnbreakablePattern>().Tokens.Matches(text))
        breaker.AdvanceTo(token.Index + token.Length);
    return std::move(breaker).Finish();
}

}  // namespace Zarel::Ui
