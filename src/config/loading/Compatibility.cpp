/*
 * Prunes a configuration tree of the dictionaries whose rule shuts out this app's version or
 * platform. A rule is a text under `Key`: optionally a list of platforms and a colon, then a range
 * of version numbers. Two mutually recursive functions walk dictionaries and lists, counting the
 * depth so that a tree nested too deeply raises an error instead of exhausting the stack. The tree
 * is edited in place, so anything read from it beforehand still includes what is later removed.
 */
#include "config/loading/Compatibility.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/Services.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"
#include "engine/core/Application.h"

#include <algorithm>
#include <limits>

namespace Zarel::Config::Compatibility {
namespace {

/// The app's own number, worked out once for each world.
struct AppVersion {
    int Number = ParseAppVersionNumber(Motor::Application::Instance().Version);
};

/// A missing bound holds; one that is no number fails the rule.
bool Holds(const std::string& bound, bool isMinimum) {
    if (bound.empty())
        return true;
    const std::optional<int> parsed = Base::TryParse<int>(bound);
    if (!parsed)
        return false;
    const int version = Base::Services::Get<AppVersion>().Number;
    return isMinimum ? version >= *parsed : version <= *parsed;
}

enum class Verdict { Keep, Remove };

// Declared ahead because the walk over a list and the walk over a dictionary call each other.
Verdict Examine(Base::Dictionary& dict, int depth);

void Examine(Base::List& list, int depth) {
    if (depth > Base::MaxNestingDepth)
        throw Base::FormatError("The configuration nests deeper than " + std::to_string(Base::MaxNestingDepth));
    // Two neighbours may both fail, so the index only moves past what stays.
    for (std::size_t index = 0; index < list.size();) {
        if (const Base::DictionaryPtr dict = list[index].AsDictionary()) {
            if (Examine(*dict, depth + 1) == Verdict::Remove) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
                continue;
            }
        } else if (const Base::ListPtr nested = list[index].AsList()) {
            // An inner list has no rule of its own, so it stays even if everything in it is
            // removed.
            Examine(*nested, depth + 1);
        }
        ++index;
    }
}

Verdict Examine(Base::Dictionary& dict, int depth) {
    if (depth > Base::MaxNestingDepth)
        throw Base::FormatError("The configuration nests deeper than " + std::to_string(Base::MaxNestingDepth));
    // Asked before going deeper, so a dictionary that fails goes as a whole and its contents are
    // not examined.
    if (!IsCompatible(dict))
        return Verdict::Remove;
    // Keys are collected first because removing an entry inside the loop would disturb the
    // iteration over the same dictionary.
    std::vector<std::string> removed;
    for (const auto& [key, value] : dict) {
        if (const Base::DictionaryPtr nested = value.AsDictionary()) {
            if (Examine(*nested, depth + 1) == Verdict::Remove)
                removed.push_back(key);
        } else if (const Base::ListPtr list = value.AsList()) {
            Examine(*list, depth + 1);
        }
    }
    for (const std::string& key : removed)
        dict.Remove(key);
    return Verdict::Keep;
}

}  // namespace

// Gives two decimal digits to each part after the first: "1.12.3" becomes 11203. Missing or
// unreadable parts count as 0, so "2.5" gives 20500, and parts after the third are ignored.
int ParseAppVersionNumber(std::string_view versionString) {
    std::vector<std::string> parts = Base::Split(versionString, '.');
    parts.resize(3);
    // Three int parts fit in 64 bits even after the multiplications, so a huge version is clamped
    // at the end instead of overflowing on the way.
    std::int64_t number = 0;
    for (const std::string& part : parts)
        number = number * 100 + Base::TryParse<int>(part).value_or(0);
    return static_cast<int>(
        std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool CheckCompatibility(std::string_view compatibility) {
    std::string_view range = compatibility;
    if (const std::size_t colon = compatibility.find(':'); colon != std::string_view::npos) {
        // Platforms before the colon are the ones shut out, and a match anywhere in that text is
        // enough.
        if (compatibility.substr(0, colon).find(MyPlatform) != std::string_view::npos)
            return false;
        range = compatibility.substr(colon + 1);
    }
    const std::vector<std::string> bounds = Base::Split(range, '-');
    // A lone number is a maximum. For app number 11203, "10000-11500" holds, while "11000" alone
    // fails.
    const std::string minimum = bounds.size() >= 2 ? bounds.front() : std::string();
    return Holds(minimum, true) && Holds(bounds.back(), false);
}

// A dictionary without a rule, or with one that is not text, is kept.
bool IsCompatible(const Base::Dictionary& dict) {
    const Base::Variant* rule = dict.Find(Key);
    const std::string* text = rule ? rule->AsText() : nullptr;
    return !text || CheckCompatibility(*text);
}

// The verdict on the root goes unused, since no container is at hand to remove it from.
void RemoveIncompatibleDictionaries(Base::Dictionary& root) {
    Examine(root, 0);
}

}  // namespace Zarel::Config::Compatibility
