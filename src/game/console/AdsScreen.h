#pragma once

#include "console/window/DesignConsoleScreen.h"

namespace Zarel::DesignConsole {

/// The device's identifiers, the consent state and the ad-mediation SDK, whose interstitials it loads and shows. Its
/// rows are made when it is pushed.
class AdsScreen : public Util::DesignConsole::DesignConsoleScreen {
public:
    static constexpr char BetweenHandsPlacement[] = "betweenHandsInterstitial";
    static constexpr char BetweenGamesPlacement[] = "betweenGamesInterstitial";

    AdsScreen();

    void OnPush() override;

    /// What the SDK has for the game's two placements now.
    static std::string InterstitialStatus();
};

}  // namespace Zarel::DesignConsole
