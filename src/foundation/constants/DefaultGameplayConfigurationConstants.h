#pragma once

#include "foundation/constants/GameplayConfigurationConstantsManager.h"

namespace Zarel::Util {

/// The tunable values that the framework itself reads. A game derives its own constants from these.
class DefaultGameplayConfigurationConstants : public GameplayConfigurationConstantsManager::IConstants {
public:
    static void Describe(Base::TypeBuilder<DefaultGameplayConfigurationConstants>& type);

    /// Days added to the device's clock while that is used.
    int LocalTimeDayOffset = 0;

    /// In UTC: the device's shifted clock, or else the best guess at the server's.
    Base::DateTime Now() const override;

    bool UseLocalTime() const override { return useLocalTime; }
    void SetUseLocalTime(bool value) { useLocalTime = value; }

    ValueOverrides& DesignConsoleValueOverrides() override { return designConsoleValueOverrides; }

    std::optional<Platform::NetworkReachability> OverrideReachability() const override { return overrideReachability; }
    void SetOverrideReachability(std::optional<Platform::NetworkReachability> value) { overrideReachability = value; }

private:
    bool useLocalTime = false;
    ValueOverrides designConsoleValueOverrides;
    std::optional<Platform::NetworkReachability> overrideReachability;
};

}  // namespace Zarel::Util
