#include "saving/game/Metadata.h"

#include "base/Services.h"
#include "base/text/Format.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {
namespace {

/// What start-up learnt of this device, for every record that is made here.
struct LaunchDevice {
    std::string Name = "Error, Uninitialized";
    std::string ID;
};

}  // namespace

void Metadata::Describe(Base::TypeBuilder<Metadata>& type) {
    Saved(type)
        .Field("SaveDate", &Metadata::SaveDate)
        .Field("SavingDeviceName", &Metadata::SavingDeviceName)
        .Field("AppVersion", &Metadata::AppVersion)
        .Field("MinAppVersion", &Metadata::MinAppVersion)
        .Field("SavingDeviceID", &Metadata::SavingDeviceID);
}

std::string& Metadata::DeviceNameAtLaunch() {
    return Base::Services::Get<LaunchDevice>().Name;
}

std::string& Metadata::DeviceIDAtLaunch() {
    return Base::Services::Get<LaunchDevice>().ID;
}

Metadata::Metadata(int currentAppVersion, int currentMinAppVersion)
    : SaveDate(Base::DateTime::Now()), SavingDeviceName(DeviceNameAtLaunch()), AppVersion(currentAppVersion),
      MinAppVersion(currentMinAppVersion), SavingDeviceID(DeviceIDAtLaunch()) {}

std::string Metadata::ToString() const {
    // The labels are those that support staff know; the values follow the members' order.
    return Base::Format("[Metadata: SaveDate={0}, SavingDeviceName={1}, SavidDeviceID={2} AppVersion={3}, "
                        "MinAppVersion={4}]",
                        SaveDate.ToString(), SavingDeviceName, AppVersion, MinAppVersion, SavingDeviceID);
}

}  // namespace Zarel::Saving
