/*
 * Runs the game's start-up steps in a fixed order and sets the platform's consent, advertising and
 * crash reporting going. Consent and crash reporting carry on as chains of callbacks, in which
 * each step starts the next only after it has succeeded. What the crash reporter answers is kept
 * in a service and not in the component, so it can still be read once the start scene is gone.
 */
#include "game/startup/HeartsInit.h"

#include "backend/identity/TestDevice.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Time.h"
#include "foundation/Log.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboards.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "platform/AdMediation.h"
#include "platform/Consent.h"
#include "platform/CrashReporting.h"
#include "platform/DeviceIdentifier.h"
#include "platform/Settings.h"

namespace {

struct Installation {
    static Installation& Instance() { return Base::Services::Get<Installation>(); }

    // The token is asked for only after the ID has arrived, so there can be an ID while there is
    // no token yet.
    std::optional<std::string> ID;
    std::optional<std::string> Token;
};

// With `TestGDPR` off the settings keep their defaults. With it on they name the European
// geography and list this device by the MD5 hash of its persistent ID.
Platform::ConsentDebugSettings ConsentDebugSettings() {
    if (!GameplayConfigurationConstants::Instance().TestGDPR)
        return {};
    const std::string device = Platform::DeviceIdentifier::Instance().PersistentId();
    return {Platform::ConsentDebugSettings::Geography::EuropeanEconomicArea,
            {Zarel::Ondrel::TestDevice::CalculateMd5Hash(device)}};
}

void OnConsentFormDone(const std::optional<std::string>& error) {
    if (error)
        Zarel::Util::Log::D("Error showing consent form. {0}", *error);
}

void OnConsentUpdated(const std::optional<std::string>& error) {
    // A failed update ends the chain, and no form is loaded.
    if (error)
        Zarel::Util::Log::D("Error updating consent information. {0}", *error);
    else
        Platform::Consent::Instance().LoadAndShowFormIfRequired(&OnConsentFormDone);
}

void StartAdMediation() {
    Platform::AdMediation& ads = Platform::AdMediation::Instance();
    // The flag is set ahead of `Initialize`, so it is in place when mediation starts.
    if (Zarel::Ondrel::TestDevice::IsTestDevice())
        ads.SetMetaData("is_test_suite", "enable");
    ads.Initialize(Platform::Settings::Instance().Text("AdMediationAppKey"));
}

void OnInstallationID(const std::string& id) {
    Installation::Instance().ID = id;
    Platform::CrashReporting::Instance().GetInstallationToken(
        /*forceRefresh=*/false, [](const std::string& token) { Installation::Instance().Token = token; });
}

void OnCrashReportingChecked(const std::string& status) {
    // Any other status ends the chain here: the reporter is not started, and both the ID and the
    // token stay empty.
    if (status != Platform::CrashReporting::Available) {
        Motor::Log::Error("Could not resolve the crash reporter's dependencies: " + status);
        return;
    }
    Platform::CrashReporting& reporter = Platform::CrashReporting::Instance();
    reporter.Start();
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    reporter.GetInstallationId(&OnInstallationID);
}

}  // namespace

HeartsInit::Hooks& HeartsInit::Hooks::Instance() {
    return Base::Services::Get<Hooks>();
}

void HeartsInit::Describe(Base::TypeBuilder<HeartsInit>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("DoInitialization", &HeartsInit::DoInitialization);
}

const std::optional<std::string>& HeartsInit::InstallationID() {
    return Installation::Instance().ID;
}

const std::optional<std::string>& HeartsInit::InstallationToken() {
    return Installation::Instance().Token;
}

void HeartsInit::DoInitialization() {
    const Hooks& hooks = Hooks::Instance();
    // Comes first because `ConsentDebugSettings` reads its switch from these constants further
    // down.
    GameplayConfigurationConstants::Initialize();
    if (hooks.SetConsoleMainScreen)
        hooks.SetConsoleMainScreen();

    GameServices::StartupAuthentication();
    Leaderboards::InitializeHandlers();
    Motor::Time::SetTargetFrameRate(FramesPerSecond);
    if (hooks.RegisterDevice)
        hooks.RegisterDevice();

    Platform::Consent::Instance().Update({.DebugSettings = ConsentDebugSettings()}, &OnConsentUpdated);
    StartAdMediation();
    Platform::CrashReporting::Instance().CheckAndFixDependencies(&OnCrashReportingChecked);
}
