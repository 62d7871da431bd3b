#pragma once

#include "base/Delegate.h"
#include "engine/web/WebRequest.h"

#include <filesystem>
#include <string_view>

/// Keeps finished downloads in the temporary cache directory, which start-up clears: within one run, an address is
/// fetched from the network once. Only http and https addresses load. Main thread only.
namespace Zarel::Util::WWWCache {

inline constexpr std::string_view WWWCachePrefix = "qmwww";

using Download = std::shared_ptr<Motor::WebRequest>;
using DownloadCallback = Base::Delegate<void(const Download&)>;

/// The digest in Base64, with "_" for "/".
std::string MD5Hash(std::string_view str);
std::filesystem::path UrlToCachePath(std::string_view url);

/// Starts to read the cached copy if there is one, and otherwise to download. It stores nothing.
Download LoadFromCacheOrDownload(std::string url);
/// Also stores the download, then hands it over whether it failed or not. With an empty address nothing happens.
Base::Task LoadFromCacheOrDownload(std::string url, DownloadCallback callback);

/// Stores a download that has succeeded. Whatever prevents that is logged.
void AddToCache(const Motor::WebRequest& download);
/// Never raises.
void ClearCache();

}  // namespace Zarel::Util::WWWCache
