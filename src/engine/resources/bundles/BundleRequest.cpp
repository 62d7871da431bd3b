/*
 * Brings one bundle from the cache or the web to an opened `Bundle`, a step per frame. `Download`
 * starts the transfer at once unless the cache has the key. `BeginFrame` then goes by `download`:
 * null means that the cache is to be read, otherwise it waits for the transfer to end. Both ways
 * meet in `Open`.
 */
#include "engine/resources/bundles/BundleRequest.h"

#include "base/Errors.h"
#include "base/crypto/Digest.h"
#include "engine/core/Engine.h"
#include "engine/web/WebRequest.h"

#include <fmt/core.h>

namespace Motor {

std::shared_ptr<BundleRequest> BundleRequest::FromFile(const std::filesystem::path& path) {
    return Download({.Url = "file://" + path.string()}, {.Cached = false, .AllowFile = true});
}

std::shared_ptr<BundleRequest> BundleRequest::Download(BundleKey key, Options options) {
    const std::shared_ptr<BundleRequest> request(new BundleRequest(std::move(key), options));
    if (!options.Cached || !BundleCache::Instance().Contains(request->key))
        request->Send();
    Engine::Instance().Add(*request);
    return request;
}

float BundleRequest::Progress() const {
    if (IsDone())
        return 1;
    return download ? download->Progress() : 0;
}

std::optional<std::string> BundleRequest::ResponseHeader(std::string_view name) const {
    return download ? download->ResponseHeader(name) : std::nullopt;
}

void BundleRequest::Abort() {
    // The error alone keeps `BeginFrame` from opening a cached copy, for which there is no
    // download to drop.
    if (!IsDone())
        error = "Request aborted";
    download.reset();
}

void BundleRequest::BeginFrame() {
    if (IsDone())
        return;
    if (!download)
        OpenCached();
    else if (download->IsDone())
        OpenDownloaded();
}

void BundleRequest::Send() {
    download = WebRequest::Send({.Url = key.Url, .AllowFile = options.AllowFile});
}

void BundleRequest::OpenCached() {
    BundleCache& cache = BundleCache::Instance();
    try {
        // A file that is gone or can't be read becomes an empty archive, which is refused with
        // `FormatError` and so leads to a download as well.
        Open(cache.Read(key).value_or(Base::Bytes()));
    } catch (const Base::FormatError&) {
        cache.Remove(key);
        Send();
    }
}

void BundleRequest::OpenDownloaded() {
    // Moving leaves `download` null for the finished request, while `finished` keeps the response
    // alive during this call.
    const std::shared_ptr<WebRequest> finished = std::move(download);
    const HttpResponse& response = finished->Response();
    error = response.Error;
    if (!response.Succeeded())
        return;
    try {
        // Opened before it is stored, so an archive that fails here doesn't enter the cache.
        Open(response.Body);
        if (options.Cached)
            BundleCache::Instance().Store(key, response.Body);
    } catch (const Base::FormatError& failure) {
        error = failure.what();
    }
}

void BundleRequest::Open(Base::ByteView archive) {
    if (const std::uint32_t crc = Base::Crc32(archive); options.Crc != 0 && crc != options.Crc)
        throw Base::FormatError(fmt::format("The bundle's CRC is {:08x}, not {:08x}", crc, options.Crc));
    // The query is cut off first, as a slash in it would pass for the last one:
    // "a/cards.bundle?p=x/y" gives "cards.bundle".
    const std::string address = key.Url.substr(0, key.Url.find('?'));
    bundle = Bundle::Open(archive, address.substr(address.rfind('/') + 1));
}

}  // namespace Motor
