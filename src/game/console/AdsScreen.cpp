/*
 * Builds the console page for ads: device identifiers to copy, the consent status with a test
 * switch, and buttons that drive the ad mediation. `OnPush` lays out the controls, whose callbacks
 * act later, when they are used. Some texts are fixed at that moment, while the interstitial
 * status is handed over as a function.
 */
#include "game/console/AdsScreen.h"

#include "backend/identity/DeviceUID.h"
#include "engine/core/Clipboard.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "platform/AdMediation.h"
#include "platform/Consent.h"

namespace Zarel::DesignConsole {
namespace {

std::string NameOf(Platform::ConsentStatus status) {
    // There is no `default`, so a compiler can warn about an enumerator without a name. A value
    // outside the enumeration falls through and is shown as its number.
    switch (status) {
    case Platform::ConsentStatus::Unknown: return "Unknown";
    case Platform::ConsentStatus::NotRequired: return "NotRequired";
    case Platform::ConsentStatus::Required: return "Required";
    case Platform::ConsentStatus::Obtained: return "Obtained";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace

AdsScreen::AdsScreen() : DesignConsoleScreen("Ads") {}

// The first match wins: an ad that is ready hides a cap, and if both placements are capped, only
// Between Hands is shown.
std::string AdsScreen::InterstitialStatus() {
    const Platform::AdMediation& mediation = Platform::AdMediation::Instance();
    if (mediation.IsInterstitialReady())
        return "Ready";
    if (mediation.IsPlacementCapped(BetweenHandsPlacement))
        return "Capped (Between Hands)";
    if (mediation.IsPlacementCapped(BetweenGamesPlacement))
        return "Capped (Between Games)";
    return "None";
}

void AdsScreen::OnPush() {
    AddText("--- IDs ---");
    // Each button keeps its own copy of the value, since it is pressed long after the loop has
    // ended.
    for (const auto& [name, value] : Ondrel::DeviceUID::GetAllDeviceIDs())
        AddButton("Copy " + name + ":" + value, [value = value] { Motor::Clipboard::SetText(value); });
    AddText("--- GDPR ---");
    // Read once, while the page is being built; this text does not follow a later change of
    // status.
    AddText("Status: " + NameOf(Platform::Consent::Instance().Status()));
    AddToggle("Test GDPR", Util::DesignConsole::DesignConsoleToggleControl::GetValue([] {
                  return GameplayConfigurationConstants::Instance().TestGDPR;
              }),
              [](bool test) { GameplayConfigurationConstants::Instance().TestGDPR = test; });
    AddText("--- IronSource ---");
    AddText("Interstitial Status:", &InterstitialStatus, false);
    AddText("");
    Platform::AdMediation& mediation = Platform::AdMediation::Instance();
    // The reference is to the shared instance, not to a local object, so the callback can use it
    // after `OnPush` has returned.
    AddButton("Load Interstitial", [&mediation] { mediation.LoadInterstitial(); });
    AddButton("Show Between Hands Interstitial",
              [] { Platform::AdMediation::Instance().ShowInterstitial(BetweenHandsPlacement); });
    AddButton("Show Between Games Interstitial",
              [] { Platform::AdMediation::Instance().ShowInterstitial(BetweenGamesPlacement); });
    AddText("");
    AddButton("Show Mediation Test Suite", [&mediation] { mediation.LaunchTestSuite(); });
    AddButton("Validate integration (See Device Logs)", [&mediation] { mediation.ValidateIntegration(); });
}

}  // namespace Zarel::DesignConsole
