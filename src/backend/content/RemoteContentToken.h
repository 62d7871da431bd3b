#pragma once

#include "foundation/json/JSONObject.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Zarel::Util {

/// One downloadable version of a content item, as the backend describes it and the token file keeps it.
class RemoteContentToken {
public:
    /// Reads "contentURL", "contentVersion", "contentCRC" and "contentSize". A URL arrives with its slashes escaped
    /// and its blanks unencoded.
    explicit RemoteContentToken(const JSONObject& obj);

    /// A token from a backend's answer: its "error", or one without a "contentURL", gives the reason and none. So does
    /// an address that is not http or https, which a download would otherwise follow; only our own token file may
    /// hold a "file://" one, which `TokenForLocalBundle` made.
    static std::optional<RemoteContentToken> GenerateToken(std::string_view json, std::string& error);
    static std::optional<RemoteContentToken> GenerateToken(const JSONObject* obj, std::string& error,
                                                           std::string_view originalJSON, bool allowFile = false);

    /// A bundle in the app's own files, which the manifests must know.
    static std::optional<RemoteContentToken> TokenForLocalBundle(const std::filesystem::path& directory,
                                                                 const std::string& bundleName, std::string& error);
    static std::optional<RemoteContentToken> TokenForURL(std::string url, std::int64_t size,
                                                         const std::string& bundleName, std::string& error);

    std::string URL;
    std::uint32_t version = 0;
    std::uint32_t crc = 0;
    bool hasCRC = false;
    std::int32_t contentSize = -1;  ///< -1 when none was given.

    bool IsLocal() const { return URL.starts_with("file://"); }
    void ExpireToken() { stale = true; }
    bool IsExpired() const { return stale; }

    JSONObject ToJSON(std::optional<JSONObject> obj = std::nullopt) const;
    std::string ToString() const { return ToJSON().ToString(); }

    /// Staleness is not compared.
    bool operator==(const RemoteContentToken& other) const {
        return URL == other.URL && version == other.version && crc == other.crc && hasCRC == other.hasCRC &&
               contentSize == other.contentSize;
    }

private:
    bool stale = false;
};

}  // namespace Zarel::Util

template <>
struct std::hash<Zarel::Util::RemoteContentToken> {
    std::size_t operator()(const Zarel::Util::RemoteContentToken& token) const;
};
