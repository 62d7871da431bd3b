#pragma once

#include "base/Ref.h"
#include "console/window/DesignConsoleScreen.h"

#include <optional>
#include <string>

namespace Zarel::Util::DesignConsole {

/// The ad points that the app configuration names, and the ratings prompt on demand. The list is read when the screen
/// is made.
class DesignConsoleAdsScreen : public DesignConsoleScreen {
public:
    static constexpr std::string_view NoBackendText = "The backend client is not running: no ad points are known.";
    static constexpr std::string_view NoRatingsPromptText = "The ratings prompt is not available.";

    DesignConsoleAdsScreen();

private:
    void ShowRatingsPrompt(const DesignConsoleButtonControl::ButtonClickParameters& click);

    bool saidNoRatingsPrompt = false;
};

/// One interstitial ad point as the ad manager has it now, read in every pass, with buttons that load it and show it
/// at once.
class DesignConsoleAdPointScreen : public DesignConsoleScreen, public Base::Trackable {
public:
    static constexpr std::string_view NoAdManagerText = "The ad manager is not running.";

    explicit DesignConsoleAdPointScreen(std::string adPointName);

    std::string AdPointName;
    bool Incentivized = false;  ///< Follows the point while it exists; the tester's choice before that.
    std::optional<std::string> IncentivizedResult;
    std::optional<std::string> IncentivizedExtraAwardResult;

    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    void RequestAd();
    void ShowAd();
};

}  // namespace Zarel::Util::DesignConsole
