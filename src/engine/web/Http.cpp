/*
 * Stores headers as a list in the order they were added, and encodes form fields as a request
 * body.
 */
#include "engine/web/Http.h"

#include "base/text/Text.h"

#include <algorithm>

namespace Motor {

void HttpHeaders::Add(std::string name, std::string value) {
    entries.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Set(std::string name, std::string value) {
    // The new value goes to the end of the list, not to the place of the old one.
    std::erase_if(entries, [&](const Entry& entry) { return Base::EqualsIgnoreCase(entry.first, name); });
    Add(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    // The search runs backwards: with "A: 1" and then "a: 2", finding "A" gives "2".
    const auto found = std::find_if(entries.rbegin(), entries.rend(),
                                    [&](const Entry& entry) { return Base::EqualsIgnoreCase(entry.first, name); });
    return found == entries.rend() ? std::nullopt : std::optional(found->second);
}

HttpRequest HttpRequest::Form(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    // The fields {"a", "1"} and {"b", "2"} become "a=1&b=2"; escaping keeps separators inside a
    // field distinct from these.
    const std::string body = Base::Join(fields, "&", [](const auto& field) {
        return Base::UrlEscape(field.first) + '=' + Base::UrlEscape(field.second);
    });
    return {.Url = std::move(url),
            .Method = "POST",
            .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .Body = Base::ToBytes(body)};
}

}  // namespace Motor
