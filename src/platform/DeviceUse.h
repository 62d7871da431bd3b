#pragma once

#include "base/Services.h"

namespace Platform {

/// What else is going on on the device. A desktop mixes all programs' sound and has no exerciser: it says no to both.
class DeviceUse {
public:
    static DeviceUse& Instance() { return Base::Services::Get<DeviceUse>(); }

    virtual ~DeviceUse() = default;

    /// Whether another app is playing music. May raise.
    virtual bool IsOtherMusicActive() const { return false; }

    /// Whether the touches come from the system's random exerciser rather than from a person.
    virtual bool IsUserAMonkey() const { return false; }
};

}  // namespace Platform
