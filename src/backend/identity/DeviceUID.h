#pragma once

#include "base/OrderedMap.h"

#include <optional>
#include <string>

namespace Zarel::Ondrel {

/// The identifier by which analytics knows this device. It is resolved in the background and kept for the run.
struct DeviceUID {
    bool UsingAdvertisingID = false;
    bool OptedOut = false;  ///< Of ad tracking.
    std::string ID;

    bool operator==(const DeviceUID&) const = default;

    /// Forgets the identifier, and has it resolved anew.
    static void CacheDeviceUIDNow();
    static bool HasCachedDeviceUID();

    /// Waits for the identifier. Another thread has the main one fetch it, so that must not be waiting in turn; if the
    /// fetch fails or the program ends first, this raises `InvalidOperationError`.
    static DeviceUID GetCachedDeviceUID();
    /// None until it has been resolved.
    static std::optional<DeviceUID> GetDeviceUIDNonBlocking();

    /// The device's persistent identifier, which need not be the one for analytics.
    static std::string GetStandardDeviceID();
    /// Every identifier that the platform knows, by name.
    static Base::OrderedMap<std::string, std::string> GetAllDeviceIDs();
};

}  // namespace Zarel::Ondrel
