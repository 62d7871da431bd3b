/*
 * Joins the program's layers at start-up and waits for the backend when it ends. Install names the
 * application, registers the types and fills the hooks through which lower layers reach higher
 * ones; Start then loads the first scene. Most hooks look up their target when called, not when
 * set, so they can be filled before the client or its managers exist. Once the main loop has
 * ended, AwaitLastExchange keeps frames running for a limited time so that the session's final
 * exchange can finish.
 */
#include "app/Wiring.h"

#include "ads/AdManager.h"
#include "ads/RegisterTypes.h"
#include "ads/house/BrisvaleBannerAdapter.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "backend/RegisterTypes.h"
#include "backend/analytics/EconomyAnalytics.h"
#include "backend/analytics/UserFunnelLogger.h"
#include "backend/client/AppInstanceManager.h"
#include "backend/client/RequestParameters.h"
#include "backend/identity/DeviceUID.h"
#include "backend/inbox/InboxManager.h"
#include "backend/push/PushManager.h"
#include "backend/session/OndrelTimer.h"
#include "backend/transfer/GameDataTransfer.h"
#include "base/Services.h"
#include "config/ConfigurationHooks.h"
#include "config/RegisterTypes.h"
#include "content/ReachabilityChecker.h"
#include "content/RegisterTypes.h"
#include "content/WWWCache.h"
#include "content/startup/LoadMainScreen.h"
#include "engine/RegisterTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/RegisterTypes.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "foundation/plist/PropertyList.h"
#include "game/RegisterTypes.h"
#include "game/console/ConsoleWiring.h"
#include "game/menus/MenuWiring.h"
#include "game/records/StatsRecorder.h"
#include "game/services/BrisvaleIDs.h"
#include "game/startup/HeartsInit.h"
#include "saving/RegisterTypes.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/economy/EconomyReports.h"
#include "saving/economy/InventoryManager.h"
#include "saving/game/Metadata.h"
#include "saving/recovery/RecoveryHooks.h"
#include "ui/RegisterTypes.h"
#include "ui/util/AudioUtil.h"

namespace App {

std::string_view Wiring::Version() {
    return QUIB_VERSION;
}

// Must run before Start: the first scene needs its component types registered, and its code may
// call the hooks at once.
void Wiring::Install() {
    NameApplication();
    RegisterTypes();
    ConnectStartup();
    ConnectBackend();
    ConnectMenus();
    ConnectDesignConsole();
    StatsRecorder::Install();
}

void Wiring::Start() {
    Motor::Scene::Instance().Load("Start");
}

void Wiring::NameApplication() {
    Motor::Application& application = Motor::Application::Instance();
    application.ProductName = ProductName;
    application.Identifier = "com.brisvalesoftware.hearts";
    application.Version = Version();
}

// The engine's types come first and the game's last, with the shared layers in between. A new
// module belongs after those whose types its own extend.
void Wiring::RegisterTypes() {
    Motor::RegisterTypes();
    Zarel::Util::RegisterTypes();
    Zarel::Content::RegisterTypes();
    Zarel::Ui::RegisterTypes();
    Zarel::Config::RegisterTypes();
    Zarel::Saving::RegisterTypes();
    Zarel::Ondrel::RegisterTypes();
    Zarel::Ondrel::RegisterAdTypes();
    RegisterGameTypes();
}

void Wiring::ConnectStartup() {
    using namespace Zarel::Util;
    using Zarel::Ondrel::DeviceUID;
    using Zarel::Saving::Metadata;
    StartupHooks& hooks = StartupHooks::Instance();
    hooks.RecordDeviceNameAtLaunch = [](const std::string& name) { Metadata::DeviceNameAtLaunch() = name; };
    // The id is fetched when the hook runs, not while the hooks are being filled.
    hooks.RecordDeviceIDAtLaunch = [] { Metadata::DeviceIDAtLaunch() = DeviceUID::GetStandardDeviceID(); };
    hooks.InitializeAudio = &AudioUtil::Initialize;
    hooks.ClearURLCache = &WWWCache::ClearCache;
    hooks.CheckReachability = [] { ReachabilityChecker::Instance().CheckNow(); };
    hooks.InitializeInventory = &Zarel::Saving::InventoryManager::Initialize;
    hooks.InitializeCurrencies = &Zarel::Saving::CurrencyManager::Initialize;

    LoadMainScreen::Hooks& loader = LoadMainScreen::Hooks::Instance();
    loader.CacheDeviceUIDNow = &DeviceUID::CacheDeviceUIDNow;
    loader.LogAppLaunch = &Zarel::Analytics::UserFunnelLogger::AppLaunch;
    // The non-blocking query lets the loader ask again and again without stalling a frame; an id
    // not yet known simply gives false.
    loader.IsDeviceUIDKnown = [] { return DeviceUID::GetDeviceUIDNonBlocking().has_value(); };

    HeartsInit::Hooks::Instance().RegisterDevice = [] { BrisvaleIDs::CreateShared().Initialize(); };
}

namespace {

// Translates between two error types that do not know each other. A server error without detail
// becomes ServerError with an empty text; a type other than the network and server errors becomes
// NoError, so a type added on the backend's side needs a branch here too.
Zarel::Saving::TransferError ToSaving(const Zarel::Ondrel::GameDataTransfer::Error& error) {
    using enum Zarel::Ondrel::GameDataTransfer::Error::Type;
    using Saving = Zarel::Saving::TransferError::Type;
    const Saving type = error.ErrorType == NetworkError  ? Saving::NetworkError
                        : error.ErrorType == ServerError ? Saving::ServerError
                                                         : Saving::NoError;
    return {type, error.Detail.value_or("")};
}

}  // namespace

void Wiring::ConnectBackend() {
    using namespace Zarel::Ondrel;
    OndrelHooks::Instance().CheckForMailNow = [] { InboxManager::Instance().CheckForMailNow(); };
    OndrelHooks::Instance().InitializeAdManager = &AdManager::Initialize;
    OndrelHooks::Instance().SetHouseAdLayer = &BrisvaleBannerAdapter::SetLayers;
    // The backend's enciphered configuration is read as it came when it cannot be deciphered; why goes to its log.
    Base::Services::Get<Zarel::Util::PropertyListHooks>().LogVerbose = &Ondrel::LogVerbose;
    // A game's configuration file follows the client's announcements and reads its revision from the app dictionary.
    Zarel::Config::ConfigurationHooks& configuration = Zarel::Config::ConfigurationHooks::Instance();
    // The client is looked up at each call, since it may not exist yet when this is set and the
    // configuration must follow the one that is current.
    configuration.BackendClient = [] { return Zarel::Util::ObjectIdentity(Ondrel::Instance()); };
    configuration.AppDictionary = [] {
        const Ondrel* const client = Ondrel::Instance();
        // Null covers both a client that does not exist yet and one that has no dictionary to
        // give.
        return client ? client->GetAppDictionary() : nullptr;
    };

    // The economy's events go to analytics, and its two currency levels travel with every request once the backend
    // runs, of which its push manager is the sign.
    Zarel::Analytics::EconomyAnalytics::Connect();
    Zarel::Saving::EconomyReports& economy = Zarel::Saving::EconomyReports::Instance();
    // A change that arrives while there is no push manager is dropped here, not queued. The
    // balance comes with each delta, so the next change passed on carries the full level again.
    economy.UpdatePrimaryValue = [](int delta, int balance) {
        if (PushManager::Instance())
            RequestParameters::Instance().UpdatePrimaryValue(delta, balance);
    };
    economy.UpdateSecondaryValue = [](int delta, int balance) {
        if (PushManager::Instance())
            RequestParameters::Instance().UpdateSecondaryValue(delta, balance);
    };

    // A recovery link downloads through the backend, and one for a newer version sends the player to the store.
    Zarel::Saving::RecoveryHooks& recovery = Zarel::Saving::RecoveryHooks::Instance();
    recovery.TransferFromServer = [](const std::string& key,
                                     const Zarel::Saving::RecoveryHooks::TransferCallback& callback) {
        GameDataTransfer::Instance().TransferFromServer(
            key, [callback](std::optional<Base::Bytes> data, const GameDataTransfer::Error& error) {
                callback(std::move(data), ToSaving(error));
            });
    };
    recovery.OpenStore = [] {
        // Without a client the store variation is unknown, so the request to open the store does
        // nothing.
        if (const Ondrel* ondrel = Ondrel::Instance())
            AppStoreExtensions::OpenStore(ondrel->GetAppInstanceManager().AppVariation.Store, {});
    };
}

void Wiring::AwaitLastExchange(const std::function<void(float)>& runFrame) {
    using Zarel::Ondrel::Ondrel;
    constexpr float FrameSeconds = 1.0f / 30;
    // The limit is a point in real time, not a number of frames. Thirty frames of 1/30 s add up to
    // one second of game time, but take longer on the clock when each also has work to do.
    const double giveUp = Motor::Time::RealTimeSinceStartup() + Zarel::Ondrel::OndrelTimer::FinalExchangeTimeout;
    for (;;) {
        // The client is fetched anew on each pass, because the frame just run may have changed or
        // removed it.
        const Ondrel* const ondrel = Ondrel::Instance();
        // Tested before each frame, so with no exchange under way no frame runs at all. The wait
        // can overrun its limit by the length of one frame, as a frame once begun is finished.
        if (!ondrel || !ondrel->Timer().ExchangeUnderWay() || Motor::Time::RealTimeSinceStartup() >= giveUp)
            return;
        runFrame(FrameSeconds);
    }
}

}  // namespace App
