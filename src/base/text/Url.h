#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Base {

/// An absolute address, "scheme://user@host:port/path?query#fragment", taken apart. Nothing is unescaped.
struct Url {
    std::string Scheme;  ///< In lower case.
    std::string Host;    ///< In lower case; empty for "mailto:a@b" and "https:///path".
    std::optional<int> Port;
    std::string Path;
    std::string Query;
    std::string Fragment;

    /// None without a scheme, or with a control character, a malformed host or a bad port.
    static std::optional<Url> TryParse(std::string_view text);

    /// Whether it may be downloaded: http or https, with a host.
    bool IsHttp() const;
    /// The last segment of the path.
    std::string FileName() const;
};

bool IsHttpUrl(std::string_view text);

}  // namespace Base
