/*
 * Turns a backend's JSON answer, or a bundle on disk, into a token for one version of a content
 * item, and writes tokens back under the same keys. Both `GenerateToken` overloads lead to the
 * constructor, and whatever it throws becomes an error text. `TokenForLocalBundle` measures the
 * file and hands over to `TokenForURL`, which consults the loaded manifests before it builds the
 * token. A failure gives an empty result and a reason in `error`.
 */
#include "backend/content/RemoteContentToken.h"

#include "base/Arithmetic.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "content/bundles/AssetBundleLoader.h"

#include <algorithm>

namespace Zarel::Util {
namespace {

template <std::integral T>
T NumberOf(const JSONValue& value) {
    return Base::Narrow<T>(value.LongNumber());
}

/// Slashes that arrive escaped are unescaped until none is left, so that a URL that is read again stays as it is.
std::string PlainURL(std::string url) {
    // One pass may leave a new match behind: two backslashes and a slash become one backslash and
    // a slash, and a second pass turns that into a plain slash. Each pass shortens the text, so
    // the loop ends.
    while (url.find("\\/") != std::string::npos)
        url = Base::Replace(url, "\\/", "/");
    // `a\/b c` comes out as `a/b+c`, which a second reading leaves alone.
    return Base::Replace(url, " ", "+");
}

bool IsWebAddress(std::string_view url) {
    const auto parsed = Base::Url::TryParse(url);
    return parsed && (parsed->Scheme == "http" || parsed->Scheme == "https") && !parsed->Host.empty();
}

}  // namespace

// A key that is absent leaves its field at the default: version 0, no CRC, size -1.
RemoteContentToken::RemoteContentToken(const JSONObject& obj) : URL(PlainURL(obj.OptString("contentURL"))) {
    if (const JSONValue* value = obj.GetValue("contentVersion"))
        version = NumberOf<std::uint32_t>(*value);
    if (const JSONValue* value = obj.GetValue("contentCRC")) {
        // 0 is a possible CRC, so the flag and not the number tells whether one was given.
        hasCRC = true;
        crc = NumberOf<std::uint32_t>(*value);
    }
    // Any negative size means none, as -1 does: the token file keeps no size below 0, and a token must read back as
    // itself, or its bundle would count as changed at every answer.
    if (const JSONValue* value = obj.GetValue("contentSize"))
        contentSize = std::max(NumberOf<std::int32_t>(*value), -1);
}

std::optional<RemoteContentToken> RemoteContentToken::GenerateToken(std::string_view json, std::string& error) {
    const std::optional<JSONObject> obj = JSONObject::Parse(json);
    return GenerateToken(obj ? &*obj : nullptr, error, json);
}

std::optional<RemoteContentToken> RemoteContentToken::GenerateToken(const JSONObject* obj, std::string& error,
                                                                    std::string_view originalJSON, bool allowFile) {
    error.clear();
    if (!obj) {
        error = "Invalid JSON: " + std::string(originalJSON);
        return std::nullopt;
    }
    // An answer that names an error is one, even if it names none in words.
    if (const JSONValue* reason = obj->GetValue("error")) {
        // A string is taken without its JSON quotes; a value of another type is given as its JSON
        // text.
        error = reason->Type() == JSONValueType::String ? reason->Str() : reason->ToString();
        return std::nullopt;
    }
    if (!obj->ContainsKey("contentURL")) {
        error = "No URL returned";
        return std::nullopt;
    }
    // The constructor converts values that the backend chose. What it throws on a bad one ends
    // here as an error text and does not reach the caller.
    try {
        RemoteContentToken token(*obj);
        // Tests the URL as the constructor cleaned it, which is the form the token keeps.
        if (!IsWebAddress(token.URL) && !(allowFile && token.IsLocal())) {
            error = "Not a web address: " + token.URL;
            return std::nullopt;
        }
        return token;
    } catch (const std::exception& failure) {
        error = "Invalid token: " + std::string(failure.what());
        return std::nullopt;
    }
}

std::optional<RemoteContentToken> RemoteContentToken::TokenForLocalBundle(const std::filesystem::path& directory,
                                                                          const std::string& bundleName,
                                                                          std::string& error) {
    const std::filesystem::path path = directory / bundleName;
    std::error_code failure;
    // With the error code, a failure is reported and not thrown. Whatever kept the size from being
    // read leads to the same text.
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) {
        error = "File " + path.string() + " does not exist";
        return std::nullopt;
    }
    return TokenForURL("file://" + path.string(), static_cast<std::int64_t>(size), bundleName, error);
}

std::optional<RemoteContentToken> RemoteContentToken::TokenForURL(std::string url, std::int64_t size,
                                                                  const std::string& bundleName, std::string& error) {
    error.clear();
    // Checked before the hash, so that missing manifests and a bundle without a valid hash give
    // different reasons.
    if (!AssetBundleLoader::GetAssetBundleManifests()) {
        error = "Asset Bundle Manifest not loaded";
        return std::nullopt;
    }
    if (const Motor::ContentHash hash = AssetBundleLoader::GetAssetBundleHash(bundleName); !hash.IsValid()) {
        error = "Invalid hash " + hash.ToString();
        return std::nullopt;
    }
    // Built directly, not through the answer's check: a local bundle is the one place where "file://" belongs.
    RemoteContentToken token(JSONObject{{"contentURL", JSONValue(std::move(url))}, {"contentVersion", 1}});
    // Set past the constructor, because the size arrives in 64 bits and the field holds 32. Tokens
    // made here share version 1 and have no CRC, so two for the same URL can differ only in size.
    token.contentSize = Base::TruncateSaturating<std::int32_t>(static_cast<double>(size));
    return token;
}

JSONObject RemoteContentToken::ToJSON(std::optional<JSONObject> obj) const {
    JSONObject result = obj ? std::move(*obj) : JSONObject();
    result.Add("contentURL", URL);
    result.Add("contentVersion", std::int64_t{version});
    if (hasCRC)
        result.Add("contentCRC", std::int64_t{crc});
    // A size of 0 is written, while -1 leaves the key out, which the constructor reads back as
    // none. Staleness is not written, so a token read back is fresh.
    if (contentSize >= 0)
        result.Add("contentSize", contentSize);
    return result;
}

}  // namespace Zarel::Util

// Covers the same five fields as `operator==`, so equal tokens hash alike. Staleness must stay out
// of both: otherwise `ExpireToken` would change the hash of a token while a hashed container holds
// it.
std::size_t std::hash<Zarel::Util::RemoteContentToken>::operator()(const Zarel::Util::RemoteContentToken& token) const {
    return std::hash<std::string>()(token.URL) ^ std::hash<std::uint32_t>()(token.version) ^
           std::hash<std::uint32_t>()(token.crc) ^ std::hash<bool>()(token.hasCRC) ^
           std::hash<std::int32_t>()(token.contentSize);
}
