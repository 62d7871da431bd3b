#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct DeviceIdentity {
    std::string Id;
    bool UsingAdvertisingId = false;
    bool OptedOut = false;
};

/// Tells this device from others. On the desktop the identifier is random, made once and kept. Any thread.
class DeviceIdentifier {
public:
    static DeviceIdentifier& Instance();
    static std::unique_ptr<DeviceIdentifier> CreateDefault();

    virtual ~DeviceIdentifier() = default;

    virtual std::string PersistentId() = 0;
    /// Every identifier that the device has, each as "name:value".
    virtual std::vector<std::string> AllIds() = 0;

    /// Starts to look the identity up afresh.
    virtual void Refresh() = 0;
    /// None while the look-up is under way; the desktop answers at once.
    virtual std::optional<DeviceIdentity> Identity() = 0;
    /// Takes as long as the look-up does.
    virtual DeviceIdentity AwaitIdentity() = 0;
};

}  // namespace Platform
