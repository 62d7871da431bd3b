/*
 * Parses JSON with a callback that adds checks for depth and repeated keys, and turns the
 * library's errors into `FormatError`.
 */
#include "engine/resources/Json.h"

#include "base/Errors.h"
#include "base/Limits.h"

#include <set>

namespace Motor {

Json ParseJson(std::string_view text) {
    // One set for each open object, innermost last: {"a": {"a": 1}} passes, while {"a": 1, "a": 2}
    // raises instead of letting the last value win.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    const auto check = [&](int depth, Json::parse_event_t event, const Json& parsed) {
        using enum Json::parse_event_t;
        if (depth > Base::MaxNestingDepth)
            throw Base::FormatError("the JSON is nested too deeply");
        if (event == object_start)
            keysOfOpenObjects.emplace_back();
        else if (event == object_end)
            keysOfOpenObjects.pop_back();
        else if (event == key && !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second)
            throw Base::FormatError("the key " + parsed.dump() + " is given twice");
        // False would drop the value from the result.
        return true;
    };

    try {
        return Json::parse(text, check, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        const std::string reason = error.what();
        // Cuts through the first space, which ends the bracketed code.
        throw Base::FormatError(reason.substr(reason.find(' ') + 1));  // Without the library's error code.
    }
}

}  // namespace Motor
