/*
 * Maps each address to a file in the temporary cache directory and serves later requests from that
 * file. The task form of `LoadFromCacheOrDownload` ties the steps together: it looks for the file,
 * waits for the request, stores a success and then calls back. The prefix in the file names is
 * what lets `ClearCache` tell its own files from others in that directory.
 */
#include "content/WWWCache.h"

#include "base/Errors.h"
#include "base/crypto/Digest.h"
#include "base/io/Base64.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/Log.h"
#include "foundation/system/ApplicationUtils.h"

namespace Zarel::Util::WWWCache {

// Base64 may contain "/", which would split the file name into folders.
std::string MD5Hash(std::string_view str) {
    return Base::Replace(Base::ToBase64(Base::Md5(Base::AsBytes(str))), "/", "_");
}

std::filesystem::path UrlToCachePath(std::string_view url) {
    return ApplicationUtils::TemporaryCachePath() / (std::string(WWWCachePrefix) + MD5Hash(url));
}

Download LoadFromCacheOrDownload(std::string url) {
    const std::filesystem::path entry = UrlToCachePath(url);
    if (!url.empty() && Base::FileExists(entry))
        return Motor::WebRequest::Send({.Url = "file:///" + entry.string(), .AllowFile = true});
    return Motor::WebRequest::Get(std::move(url));
}

Base::Task LoadFromCacheOrDownload(std::string url, DownloadCallback callback) {
    if (url.empty())
        co_return;
    const Download download = LoadFromCacheOrDownload(url);
    co_yield download;
    if (download->Response().Succeeded())
        AddToCache(*download);
    if (callback)
        callback(download);
}

void AddToCache(const Motor::WebRequest& download) {
    if (!download.IsDone()) {
        Motor::Log::Warning("Can't cache a download before it's finished");
        return;
    }
    const Motor::HttpResponse& response = download.Response();
    if (!response.Succeeded()) {
        Motor::Log::Warning("Can't cache a download that failed: " + response.Error);
        return;
    }
    // This was read from a file, such as a cached copy. Storing it would add a second entry under
    // the digest of its file address.
    if (download.Url().starts_with("file://"))
        return;
    try {
        // Written atomically so that a later lookup can't find half a file.
        Base::WriteFileAtomically(UrlToCachePath(download.Url()), response.Body);
    } catch (const Base::IOError& error) {
        Motor::Log::Error("Unable to write file to cache. " + Base::ErrorText(error));
    }
}

void ClearCache() {
    std::error_code failure;
    for (std::filesystem::directory_iterator entry(ApplicationUtils::TemporaryCachePath(), failure), end;
         !failure && entry != end; entry.increment(failure)) {
        // A file that can't be removed doesn't end the walk, because a successful `increment`
        // clears `failure` again.
        if (entry->path().filename().string().starts_with(WWWCachePrefix) && Base::FileExists(entry->path()))
            std::filesystem::remove(entry->path(), failure);
    }
}

}  // namespace Zarel::Util::WWWCache
