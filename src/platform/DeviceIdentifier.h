#pragma once

#include <memory>
#include <optional>
#include <string>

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

    /// Starts to look the identity up afresh.
    virtual void Refresh() = 0;
    /// None while the look-up is under way; the desktop answers at once.
    virtual std::optional<DeviceIdentity> Identity() = 0;
};

}  // namespace Platform
