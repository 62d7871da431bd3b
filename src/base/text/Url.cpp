/*
 * Takes an address apart from the outside in: the scheme goes first, then the fragment and the
 * query are cut off the end, and what remains divides into authority and path. The fragment must
 * be cut before the query, because in "a:b#c?d" the question mark belongs to the fragment. The
 * authority is read straight into the result, which is thrown away if the host or port is refused.
 */
#include "base/text/Url.h"

#include "base/text/Numbers.h"
#include "base/text/Text.h"

#include <algorithm>

namespace Base {
namespace {

/// Removes the first `mark` and all that follows from `text`, and returns what followed.
std::string_view CutAt(std::string_view& text, char mark) {
    const std::size_t position = text.find(mark);
    if (position == text.npos)
        return {};
    const std::string_view tail = text.substr(position + 1);
    text = text.substr(0, position);
    return tail;
}

bool IsScheme(std::string_view text) {
    const auto allowed = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; };
    return !text.empty() && IsAsciiLetter(text.front()) && std::ranges::all_of(text, allowed);
}

bool ReadAuthority(std::string_view authority, Url& url) {
    // Browsers read a backslash as a slash and others do not, so they would disagree about the host.
    if (authority.find_first_of(" \\") != authority.npos)
        return false;
    // The last @ ends the user part, so "a@b@host" gives "host". What stands before it is not
    // kept.
    if (const std::size_t at = authority.rfind('@'); at != authority.npos)
        authority.remove_prefix(at + 1);

    // The colons inside "[::1]:80" do not start a port, so the search for one begins at the
    // closing bracket.
    const std::size_t addressEnd = authority.starts_with('[') ? authority.find(']') : 0;
    if (addressEnd == authority.npos)
        return false;
    std::string_view tail = authority.substr(addressEnd);
    const std::string_view port = CutAt(tail, ':');
    // By now `tail` ends before the colon, so the sum is the length of the host: 4 + 1 for
    // "[::1]:80".
    url.Host = ToLowerAscii(authority.substr(0, addressEnd + tail.size()));
    // "host:" is accepted like "host", with no port set.
    if (port.empty())
        return true;
    url.Port = TryParse<std::uint16_t>(port);
    return url.Port && IsAsciiDigit(port.front());
}

}  // namespace

std::optional<Url> Url::TryParse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == text.npos || !IsScheme(text.substr(0, colon)) || std::ranges::any_of(text, IsAsciiControl))
        return std::nullopt;

    Url url;
    url.Scheme = ToLowerAscii(text.substr(0, colon));
    text.remove_prefix(colon + 1);
    url.Fragment = CutAt(text, '#');
    url.Query = CutAt(text, '?');
    if (text.starts_with("//")) {
        const std::size_t pathStart = std::min(text.find('/', 2), text.size());
        if (!ReadAuthority(text.substr(2, pathStart - 2), url))
            return std::nullopt;
        text.remove_prefix(pathStart);
    }
    url.Path = text;
    return url;
}

bool Url::IsHttp() const {
    return (Scheme == "http" || Scheme == "https") && !Host.empty();
}

std::string Url::FileName() const {
    return Split(Path, '/').back();
}

bool IsHttpUrl(std::string_view text) {
    const auto url = Url::TryParse(text);
    return url && url->IsHttp();
}

}  // namespace Base
