#pragma once

#include "foundation/constants/DefaultGameplayConfigurationConstants.h"

/// The framework's tunable values, and the game's switches for testers.
class GameplayConfigurationConstants : public Zarel::Util::DefaultGameplayConfigurationConstants {
public:
    static void Describe(Base::TypeBuilder<GameplayConfigurationConstants>& type);

    /// The installed object; `Initialize` runs first if there is none.
    static GameplayConfigurationConstants& Instance();

    /// Installs what the slot named in the preferences holds, or else the defaults.
    static void Initialize();

    bool TestGDPR = false;                               ///< Asks for consent as if in the European Economic Area.
    bool ScheduleLocalNotificationsImmediately = false;  ///< Reminders count seconds in place of days.

    std::shared_ptr<IConstants> ResetToDefaults() override { return LoadFromInstance(nullptr); }

    /// Constants of another class give way to the defaults.
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loadedInstance) override;
};
