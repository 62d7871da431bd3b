#pragma once

#include "base/Bytes.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Motor {

/// Names and values in the order they were added. A name may repeat, and matches without regard to case.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries) : entries(entries) {}

    void Add(std::string name, std::string value);
    /// Replaces all values of that name.
    void Set(std::string name, std::string value);
    /// The last value of that name.
    std::optional<std::string> Find(std::string_view name) const;

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool empty() const { return entries.empty(); }
    bool operator==(const HttpHeaders&) const = default;

private:
    std::vector<Entry> entries;
};

/// Only the headers given here are sent, with "Host", "Accept" and "Content-Length": no content type and no cookies.
struct HttpRequest {
    std::string Url;  ///< http or https with a host; anything else fails without opening a socket.
    std::string Method = "GET";
    HttpHeaders Headers;
    Base::Bytes Body;
    float TimeoutSeconds = 0;  ///< For the whole exchange; 0 for none. A stalled connection fails in any case.
    bool AllowFile = false;    ///< Also accepts "file://" and an unescaped path. Never for an address from outside.

    /// A POST of URL-encoded fields.
    static HttpRequest Form(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
};

struct HttpResponse {
    int Status = 0;       ///< 0 if no answer came.
    HttpHeaders Headers;  ///< Those of the last answer, after redirects.
    Base::Bytes Body;
    std::string Error;  ///< Empty on success. For a status of 400 or more it begins with the digits.

    bool Succeeded() const { return Error.empty(); }
    std::string Text() const { return std::string(Base::AsText(Body)); }
};

}  // namespace Motor
