/*
 * Splits marked-up text in one pass with a stack of looks. `ParseRichText` finds each bracket,
 * `TakeTag` pushes or pops a look, and the text before an accepted tag becomes a run in the look
 * that held until then.
 */
#include "engine/gui/RichText.h"

#include "base/text/Numbers.h"
#include "base/text/Text.h"

#include <algorithm>

namespace Motor {

namespace {

constexpr std::size_t LongestTag = 24;

struct OpenTag {
    std::string_view Name;
    TextRun Look;
};

std::optional<TextRun> Apply(std::string_view name, std::string_view value, TextRun look) {
    if (name == "b" && value.empty())
        look.Bold = true;
    else if (name == "i" && value.empty())
        look.Italic = true;
    else if (const auto size = Base::TryParse<int>(value); name == "size" && size > 0)
        look.Size = static_cast<float>(*size);
    else if (const auto color = Color::Parse(Base::ToLowerAscii(value)); name == "color" && color)
        look.Tint = color;
    else
        return std::nullopt;
    return look;
}

/// `tag` is what stands between the brackets. Returns whether it was one.
bool TakeTag(std::string_view tag, std::vector<OpenTag>& open) {
    if (tag.starts_with('/')) {
        // The bottom entry is the plain look and is never popped. Only the innermost tag can be
        // closed: in `<b><i></b>` the last tag is text.
        if (open.size() == 1 || open.back().Name != tag.substr(1))
            return false;
        open.pop_back();
        return true;
    }
    const std::string_view name = tag.substr(0, tag.find('='));
    const auto look = Apply(name, Base::Trim(tag.substr(name.size()), "=\""), open.back().Look);
    if (look)
        open.push_back({name, *look});
    return look.has_value();
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open(1);
    std::size_t start = 0;
    const auto addRun = [&](TextRun look, std::size_t end) {
        look.Text = text.substr(start, end - start);
        if (!look.Text.empty())
            runs.push_back(look);
    };
    for (auto at = text.find('<'); at != text.npos; at = text.find('<', at + 1)) {
        const std::size_t length = text.substr(at + 1, LongestTag).find('>');
        // Copied before `TakeTag` changes the stack.
        const TextRun before = open.back().Look;
        if (length != text.npos && TakeTag(text.substr(at + 1, length), open)) {
            addRun(before, at);
            // Moves to the closing bracket: in `a<b>c`, `at` goes from 1 to 3 and the next run
            // starts at 4. A refused tag leaves `start` alone and so stays in the text.
            at += length + 1;
            start = at + 1;
        }
    }
    addRun(open.back().Look, text.size());
    return runs;
}

}  // namespace Motor
