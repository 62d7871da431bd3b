/*
 * Turns a URL into an asset that an image can show. DoPerformTask picks one of three routes by the
 * URL's beginning: a resource goes to PrefabLoader, an inline picture is decoded on the spot, and
 * anything else is taken from the cache or downloaded, classified by KindOf and then decoded as a
 * picture or opened as a bundle. Malformed data and failed downloads become null, so callers have
 * one kind of failure to handle.
 */
#include "ui/configurable/URLLoader.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Base64.h"
#include "base/text/Text.h"
#include "content/PrefabLoader.h"
#include "content/WWWCache.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/web/WebRequest.h"

#include <algorithm>

namespace Zarel::Util {
namespace {

constexpr std::string_view ResourceScheme = "res://";

/// Whatever an image can show, told apart by the file's extension.
Motor::AssetKind AnythingShowable() {
    static constexpr std::string_view Extensions[] = {".template", ".svg", ".png", ".jpg", ".jpeg", ".material"};
    return {typeid(Motor::Asset), Extensions, [](const Motor::AssetFile& file) -> URLLoadResult {
                // Templates and materials have loaders of their own; the remaining extensions,
                // ".svg" among them, are loaded as sprites.
                if (file.Extension == Motor::Template::Extensions[0])
                    return Motor::Template::Load(file);
                if (file.Extension == Motor::Material::Extensions[0])
                    return Motor::Material::Load(file);
                return Motor::Sprite::Load(file);
            }};
}

bool IsInlineImage(std::string_view url) {
    return url.starts_with("data:image/jpeg;base64,") || url.starts_with("data:image/png;base64,");
}

enum class DownloadKind { Unknown, Image, Bundle };

DownloadKind KindOf(std::string_view url, const Motor::WebRequest& download) {
    const Motor::HttpResponse& response = download.Response();
    const std::string type = response.Headers.Find("CONTENT-TYPE").value_or("");
    // Without a dot, rfind gives npos, which min turns into the length, so the extension is empty
    // instead of substr throwing. A URL ending in "a.PNG" gives ".png". One ending in "a.png?v=2"
    // gives ".png?v=2", which matches nothing and leaves the content type or the first bytes to
    // decide.
    const std::string extension = Base::ToLowerAscii(url.substr(std::min(url.rfind('.'), url.size())));
    if (type == "image/jpeg" || type == "image/png" || extension == ".jpg" || extension == ".jpeg" ||
        extension == ".png")
        return DownloadKind::Image;
    // This has to come before the test for a cached copy, because bundles are cached as well and
    // would otherwise be decoded as pictures.
    if (extension == Motor::Bundle::Extension || Motor::Bundle::HasSignature(response.Body))
        return DownloadKind::Bundle;

    // A cached copy has lost the content type that it was known by, but it would not be there had it not decoded.
    const bool cached = download.Url() != url;
    const std::string_view bytes = Base::AsText(response.Body);
    return cached || bytes.starts_with("\x89PNG\r\n\x1A\n") || bytes.starts_with("\xFF\xD8\xFF\xE0")
               ? DownloadKind::Image
               : DownloadKind::Unknown;
}

URLLoadResult MainTemplateOf(Base::ByteView archive) {
    const auto bundle = Motor::Bundle::Open(archive, "Downloaded image");
    // Left open, it would pile up with each load, and its scenes could be taken for the game's.
    const Base::ScopeExit close([&] { bundle->Unload(false); });
    // The template is fetched before the guard closes the bundle, since a return value is made
    // before local objects are destroyed.
    return bundle->MainTemplate();
}

URLLoadResult DecodeInline(std::string_view url) try {
    // The limit applies to the whole URL as text. Base64 turns four characters into three bytes,
    // so 16 MiB of it decode to at most 12 MiB. The data starts after the first comma, which
    // IsInlineImage has made sure of.
    return url.size() <= URLLoader::MaxBytes ? Motor::Texture::Decode(Base::FromBase64(url.substr(url.find(',') + 1)))
                                             : nullptr;
} catch (const Base::FormatError&) {
    return nullptr;
}

URLLoadResult DecodeDownload(std::string_view url, const Motor::WebRequest& download) try {
    const Motor::HttpResponse& response = download.Response();
    if (!response.Succeeded() || response.Body.size() > URLLoader::MaxBytes)
        return nullptr;
    const DownloadKind kind = KindOf(url, download);
    if (kind == DownloadKind::Bundle)
        return MainTemplateOf(response.Body);
    return kind == DownloadKind::Image ? Motor::Texture::Decode(response.Body) : nullptr;
} catch (const Base::FormatError&) {
    return nullptr;
}

}  // namespace

URLLoader& URLLoader::Instance() {
    return Base::Services::Get<URLLoader>();
}

Base::Task URLLoader::DoPerformTask(std::string url, ResultCallback loadedCallback) {
    if (url.starts_with(ResourceScheme)) {
        const Base::Task load =
            PrefabLoader::LoadFrameTask(url.substr(ResourceScheme.size()), AnythingShowable(), loadedCallback, true);
        // The loader was handed the callback and reports the result itself, so this branch only
        // waits for it.
        co_yield load;
    } else if (IsInlineImage(url)) {
        loadedCallback(DecodeInline(url));
    } else {
        const WWWCache::Download download = WWWCache::LoadFromCacheOrDownload(url);
        co_yield download;
        const URLLoadResult result = DecodeDownload(url, *download);
        // Only what decoded is stored; KindOf relies on that when it takes an unrecognised cached
        // copy for a picture.
        if (result)
            WWWCache::AddToCache(*download);
        loadedCallback(result);
    }
}

}  // namespace Zarel::Util
