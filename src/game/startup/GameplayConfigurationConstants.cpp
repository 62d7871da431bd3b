/*
 * Keeps one installed set of constants in a service and fills it on first use. `Instance` reads
 * that place and goes through `Initialize` when it is empty, while `LoadFromInstance` puts another
 * object there. Installing a new object gives up this share of the old one, so fetch the reference
 * from `Instance` anew rather than keeping it.
 */
#include "game/startup/GameplayConfigurationConstants.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/preferences/Preferences.h"

namespace {

struct GameConstants {
    static std::shared_ptr<GameplayConfigurationConstants>& Installed() {
        return Base::Services::Get<GameConstants>().Value;
    }

    std::shared_ptr<GameplayConfigurationConstants> Value;
};

}  // namespace

void GameplayConfigurationConstants::Describe(Base::TypeBuilder<GameplayConfigurationConstants>& type) {
    using Self = GameplayConfigurationConstants;
    using Base::Audience;
    type.Extends<DefaultGameplayConfigurationConstants>().Constructible(Audience::Archives);
    type.For(Audience::Archives | Audience::Console)
        .Field("TestGDPR", &Self::TestGDPR)
        .Field("ScheduleLocalNotificationsImmediately", &Self::ScheduleLocalNotificationsImmediately);
}

GameplayConfigurationConstants& GameplayConfigurationConstants::Instance() {
    if (!GameConstants::Installed())
        Initialize();
    return *GameConstants::Installed();
}

void GameplayConfigurationConstants::Initialize() {
    namespace Manager = Zarel::Util::GameplayConfigurationConstantsManager;
    // A preference that was never saved reads as `NoSlot`.
    const int slot = Motor::Preferences::GetInt(Manager::PlayerPrefsSaveSlotKey, Manager::NoSlot);
    GameConstants::Installed() = Manager::Initialize<GameplayConfigurationConstants>(slot);
}

auto GameplayConfigurationConstants::LoadFromInstance(std::shared_ptr<IConstants> loadedInstance)
    -> std::shared_ptr<IConstants> {
    // A null pointer and an object of another class both leave the cast as null. `ResetToDefaults`
    // relies on this: it passes null and gets a new object with the default values.
    auto constants = std::dynamic_pointer_cast<GameplayConfigurationConstants>(loadedInstance);
    if (!constants)
        constants = std::make_shared<GameplayConfigurationConstants>();
    GameConstants::Installed() = constants;
    return constants;
}
