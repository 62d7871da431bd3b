#pragma once

#include "platform/Network.h"

#include <filesystem>
#include <optional>
#include <string>

/// What the framework asks of the platform: where to keep files, whether it is online, and to open an address.
namespace Zarel::Util::ApplicationUtils {

using Platform::NetworkReachability;

/// Never empty. Any thread.
std::filesystem::path PersistentDataPath();

/// Never empty. A directory that has disappeared is made again. Any thread.
std::filesystem::path TemporaryCachePath();

/// What a tester has forced in the constants, or else what the platform says.
NetworkReachability InternetReachability();

void OpenURL(const std::string& url);

/// Opens the first address, if there is one.
void OpenPlatformSpecificURL(const std::optional<std::string>& androidURL, const std::optional<std::string>& iosURL,
                             const std::optional<std::string>& webGLURL);

/// Whether an editor is stopping the run; this engine has none.
constexpr bool StoppingEditor() {
    return false;
}

}  // namespace Zarel::Util::ApplicationUtils
