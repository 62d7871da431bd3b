#pragma once

#include "base/reflection/Forward.h"
#include "base/time/DateTime.h"

#include <string>

namespace Zarel::Saving {

/// When, where and by which version a record was written. Versions are major * 10000 + minor * 100 + bugfix.
struct Metadata {
    static void Describe(Base::TypeBuilder<Metadata>& type);

    /// Start-up fills these in.
    static std::string& DeviceNameAtLaunch();
    static std::string& DeviceIDAtLaunch();

    Metadata() = default;
    /// Of a record made now, on this device.
    Metadata(int currentAppVersion, int currentMinAppVersion);

    Base::DateTime SaveDate;
    std::string SavingDeviceName;
    int AppVersion = 0;
    int MinAppVersion = 0;  ///< The oldest that may read the record.
    std::string SavingDeviceID;

    std::string ToString() const;
    bool operator==(const Metadata&) const = default;
};

}  // namespace Zarel::Saving
