/*
 * Switches the backend client between its test and production hosts through a stored preference,
 * and opens the ads screen.
 */
#include "console/backend/DesignConsoleOndrelScreen.h"

#include "backend/Ondrel.h"
#include "backend/client/RequestParameters.h"
#include "console/backend/DesignConsoleAdsScreen.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/preferences/Preferences.h"

namespace Zarel::Util::DesignConsole {

DesignConsoleOndrelScreen::DesignConsoleOndrelScreen() : DesignConsoleScreen("Ondrel") {
    // The toggle works through the two functions, not a field, so the preference alone holds the
    // choice.
    AddToggle("Use Test Hostname", DesignConsoleToggleControl::GetValue(&UsingTestHost), &SetUsingTestHost);
    AddButton("Ads", [](const DesignConsoleButtonControl::ButtonClickParameters& click) {
        click.Displayer->PushScreen(std::make_shared<DesignConsoleAdsScreen>());
    });
}

bool DesignConsoleOndrelScreen::UsingTestHost() {
    // A preference that was never stored reads as 0, which means production.
    return Motor::Preferences::GetInt(Ondrel::Ondrel::TestHostKey, 0) > 0;
}

void DesignConsoleOndrelScreen::SetUsingTestHost(bool test) {
    // Stored before the reset, so that whatever follows the reset already finds the new choice.
    Motor::Preferences::SetInt(Ondrel::Ondrel::TestHostKey, test ? 1 : 0);
    Ondrel::RequestParameters::Instance().ResetData();
}

}  // namespace Zarel::Util::DesignConsole
