#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Base {

/// A compiled regular expression in ICU's syntax. Cheap to copy, and safe to share between threads.
class Regex {
public:
    /// Where a match lies, in UTF-16 units.
    struct Match {
        std::size_t Index = 0;
        std::size_t Length = 0;

        bool operator==(const Match&) const = default;
    };

    /// A malformed pattern raises ArgumentError.
    explicit Regex(std::string_view pattern);

    /// All matches from left to right, empty ones included.
    std::vector<Match> Matches(std::u16string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

}  // namespace Base
