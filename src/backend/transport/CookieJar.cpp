// The cookie jar of `OndrelRequest`.

#include "backend/Ondrel.h"
#include "backend/transport/OndrelRequest.h"
#include "base/Services.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "engine/core/Log.h"
#include "engine/preferences/Preferences.h"
#include "foundation/threading/ThreadingUtil.h"

#include <mutex>

namespace Zarel::Ondrel::Util {
namespace {

constexpr char HostKeyPrefix[] = "OndrelCookie-";
constexpr char DomainsKey[] = "OndrelCookieDomains";
/// Where an older version kept the backend host's cookies.
constexpr char LegacyKey[] = "OndrelCookies";

struct CookieJar {
    std::mutex Mutex;
    Base::OrderedMap<std::string, OndrelRequest::Cookies> Hosts;

    static CookieJar& Instance() { return Base::Services::Get<CookieJar>(); }

    std::string Header(std::string_view domain) {
        std::string header;
        for (const auto& [name, value] : Hosts[domain])
            header += (header.empty() ? "" : "; ") + name + '=' + value;
        return header;
    }
};

std::string BackendDomain() {
    const auto parsed = Base::Url::TryParse("https://" + Ondrel::HostName());
    return parsed ? parsed->Host : std::string();
}

using Cookie = std::pair<std::string, std::string>;

/// Name and value, both trimmed, split at the first '=', so that the value may hold further ones. None without '='.
std::optional<Cookie> SplitCookie(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == text.npos)
        return std::nullopt;
    return Cookie(Base::Trim(text.substr(0, equals)), Base::Trim(text.substr(equals + 1)));
}

void Store(std::string_view domain) {
    const std::string domains = [] {
        CookieJar& jar = CookieJar::Instance();
        const std::scoped_lock lock(jar.Mutex);
        std::string joined;
        for (const auto& [host, cookies] : jar.Hosts)
            joined += (joined.empty() ? "" : ";") + host;
        return joined;
    }();
    Zarel::Util::ThreadingUtil::Instance().RunOnMotorMainThread([host = std::string(domain), domains] {
        if (host == BackendDomain())
            Motor::Preferences::DeleteKey(LegacyKey);
        Motor::Preferences::SetString(HostKeyPrefix + host, OndrelRequest::GetCookieHeader(host));
        Motor::Preferences::SetString(DomainsKey, domains);
    });
}

}  // namespace

void OndrelRequest::LoadCookies() {
    const std::vector<std::string> domains =
        Base::Split(Motor::Preferences::GetString(DomainsKey), ';', Base::EmptyPieces::Drop);
    LoadCookies(BackendDomain(), Motor::Preferences::GetString(LegacyKey));
    for (const std::string& domain : domains)
        LoadCookies(domain, Motor::Preferences::GetString(HostKeyPrefix + domain));
}

void OndrelRequest::LoadCookies(std::string_view domain, std::string_view cookieHeader) {
    if (domain.empty())
        return;
    CookieJar& jar = CookieJar::Instance();
    const std::scoped_lock lock(jar.Mutex);
    for (const std::string& piece : Base::Split(cookieHeader, ';', Base::EmptyPieces::Drop)) {
        // A piece without '=' holds no value that could be a secret, so it may be shown whole.
        if (std::optional<Cookie> cookie = SplitCookie(piece); !cookie)
            Motor::Log::Warning("Couldn't parse cookie: " + std::string(Base::Trim(piece)));
        else if (!cookie->first.empty())
            jar.Hosts[domain].Set(std::move(cookie->first), std::move(cookie->second));
    }
}

OndrelRequest::Cookies OndrelRequest::GetDomainCookies(std::string_view domain) {
    CookieJar& jar = CookieJar::Instance();
    const std::scoped_lock lock(jar.Mutex);
    return jar.Hosts[domain];
}

void OndrelRequest::ParseCookie(std::string_view domain, std::string_view newCookie) {
    if (domain.empty() || newCookie.empty())
        return;
    std::optional<Cookie> cookie = SplitCookie(newCookie.substr(0, newCookie.find(';')));
    if (!cookie || cookie->first.empty())
        return;
    {
        CookieJar& jar = CookieJar::Instance();
        const std::scoped_lock lock(jar.Mutex);
        jar.Hosts[domain].Set(std::move(cookie->first), std::move(cookie->second));
    }
    Store(domain);
}

std::string OndrelRequest::GetCookieHeader(std::string_view domain) {
    if (domain.empty())
        return {};
    CookieJar& jar = CookieJar::Instance();
    const std::scoped_lock lock(jar.Mutex);
    return jar.Header(domain);
}

}  // namespace Zarel::Ondrel::Util
