#include "base/text/Regex.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/text/Utf.h"

#include <unicode/regex.h>

namespace Base {
namespace {

icu::UnicodeString ToIcu(std::u16string_view text) {
    return {text.data(), Narrow<std::int32_t>(text.size())};
}

}  // namespace

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> Pattern;

    std::vector<Match> FindAll(std::u16string_view text) const {
        const icu::UnicodeString input = ToIcu(text);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::RegexMatcher> matcher(Pattern->matcher(input, status));
        if (matcher)
            matcher->setStackLimit(0, status);  // The default refuses one very long word. The stack is on the heap.

        std::vector<Match> matches;
        while (U_SUCCESS(status) && matcher->find(status)) {
            const auto start = static_cast<std::size_t>(matcher->start(status));
            matches.push_back({start, static_cast<std::size_t>(matcher->end(status)) - start});
        }
        if (U_FAILURE(status))
            throw Error(std::string("The search failed: ") + u_errorName(status));
        return matches;
    }
};

Regex::Regex(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> parsed(icu::RegexPattern::compile(ToIcu(ToUtf16(pattern)), 0, status));
    if (U_FAILURE(status))
        throw ArgumentError("\"" + std::string(pattern) + "\" is not a regular expression: " + u_errorName(status));
    compiled = std::make_shared<Compiled>(Compiled{std::move(parsed)});
}

std::vector<Regex::Match> Regex::Matches(std::u16string_view text) const {
    return compiled->FindAll(text);
}

}  // namespace Base
