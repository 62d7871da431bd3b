#pragma once

#include "base/Services.h"
#include "platform/DeviceIdentifier.h"

namespace Testing {

/// A device whose identity the test sets, or keeps waiting. Set the fields before other threads read them.
class ScriptedDeviceIdentifier final : public Platform::DeviceIdentifier {
public:
    static ScriptedDeviceIdentifier& Install() {
        return Base::Services::Emplace<Platform::DeviceIdentifier, ScriptedDeviceIdentifier>();
    }

    std::string Persistent = "test-device";
    std::optional<Platform::DeviceIdentity> Answer = Platform::DeviceIdentity{.Id = Persistent};
    std::vector<std::string> All;
    std::atomic<int> Refreshes = 0;

    std::string PersistentId() override { return Persistent; }
    std::vector<std::string> AllIds() override { return All; }
    void Refresh() override { ++Refreshes; }
    std::optional<Platform::DeviceIdentity> Identity() override { return Answer; }
    Platform::DeviceIdentity AwaitIdentity() override { return Answer.value(); }
};

}  // namespace Testing
