/*
 * Answers where files may be kept and whether the device is online, and opens web addresses. Each
 * path comes from the engine if that is usable, or else from a platform look-up with a fixed path
 * behind it. The paths are kept in one shared object, whose lock is held during the whole look-up,
 * so threads do not probe the cache directory at the same time. Reachability is asked anew on each
 * call.
 */
#include "foundation/system/ApplicationUtils.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/crypto/SecureRandom.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "platform/SpareDirectories.h"
#include "platform/UrlOpener.h"

#include <mutex>

namespace Zarel::Util::ApplicationUtils {
namespace {

using Path = std::filesystem::path;

struct KnownPaths {
    std::recursive_mutex Mutex;  ///< A look-up may log, and a listener of the log may ask for a path.
    Path PersistentData;
    Path TemporaryCache;
};

/// What the system offers, or else the place where a phone keeps an app's folder of that name.
Path SpareDirectory(Path (Platform::SpareDirectories::*lookUp)() const, std::string_view folder) {
    // An exception and an empty answer both lead to the fixed path below, so the result is not
    // empty.
    try {
        if (Path spare = (Platform::SpareDirectories::Instance().*lookUp)(); !spare.empty())
            return spare;
    } catch (const std::exception& error) {
        Motor::Log::Error("Exception getting path: " + Base::ErrorText(error) + ". Will use final backup method.");
    }
    return Path("/data/data") / Motor::Application::Instance().Identifier / folder;
}

bool CanHoldFiles(const Path& directory) {
    if (directory.empty())
        return false;
    try {
        // A fresh text for each probe, so a file left from an earlier run cannot pass for this
        // one.
        const std::string written = Base::NewGuid();
        const Path probe = directory / "testCache";
        Base::CreateDirectories(directory);
        // The stream is a temporary that ends with this statement, so the file is closed before it
        // is read back.
        Base::FileStream(probe, Base::FileMode::Create).Write(Base::AsBytes(written));
        const std::string read = Base::ReadTextFile(probe);
        Base::DeleteFile(probe);
        return read == written;
    } catch (const Base::IOError& error) {
        Motor::Log::Error("Exception trying the application's cache path: " + Base::ErrorText(error) +
                          ". Trying our own instead.");
        return false;
    }
}

}  // namespace

Path PersistentDataPath() {
    const Path& fromEngine = Motor::Application::Instance().Directories().Data;
    KnownPaths& known = Base::Services::Get<KnownPaths>();
    const std::scoped_lock lock(known.Mutex);
    // Looked up once and then kept; unlike the cache path, it is not checked again.
    if (known.PersistentData.empty())
        known.PersistentData =
            fromEngine.empty() ? SpareDirectory(&Platform::SpareDirectories::Files, "files") : fromEngine;
    return known.PersistentData;
}

Path TemporaryCachePath() {
    const Path& fromEngine = Motor::Application::Instance().Directories().Cache;
    KnownPaths& known = Base::Services::Get<KnownPaths>();
    const std::scoped_lock lock(known.Mutex);
    // An empty path is no directory either, so the first call and a vanished directory take the
    // same way. The error code keeps a failed test from throwing.
    if (std::error_code ignored; !is_directory(known.TemporaryCache, ignored))
        known.TemporaryCache =
            CanHoldFiles(fromEngine) ? fromEngine : SpareDirectory(&Platform::SpareDirectories::Cache, "cache");
    return known.TemporaryCache;
}

NetworkReachability InternetReachability() {
    const auto constants = GameplayConfigurationConstantsManager::Instance();
    // Without constants nothing is forced, and the platform is asked.
    const auto forced = constants ? constants->OverrideReachability() : std::nullopt;
    return forced ? *forced : Platform::Network::Instance().Reachability();
}

void OpenURL(const std::string& url) {
    Platform::UrlOpener::Instance().Open(url);
}

void OpenPlatformSpecificURL(const std::optional<std::string>& androidURL, const std::optional<std::string>& /*iosURL*/,
                             const std::optional<std::string>& /*webGLURL*/) {
    if (androidURL)
        OpenURL(*androidURL);
}

}  // namespace Zarel::Util::ApplicationUtils
