/*
 * Fills the hook slots of the framework's start-up, the game's start-up and the logo's taps with
 * the console's functions. Nothing of the console runs here, so this call must come before those
 * hooks are used.
 */
#include "game/console/ConsoleWiring.h"

#include "console/screens/DesignConsoleLoggingScreen.h"
#include "console/toggler/DesignConsoleToggler.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "game/console/DesignConsoleHeartsScreen.h"
#include "game/menus/TapEnable.h"
#include "game/startup/HeartsInit.h"

void ConnectDesignConsole() {
    namespace Console = Zarel::Util::DesignConsole;
    Zarel::Util::StartupHooks& startup = Zarel::Util::StartupHooks::Instance();
    startup.InitializeReadingLogs = &Console::DesignConsoleLoggingScreen::InitializeReadingLogs;
    startup.InitializeDesignConsoleToggler = &Console::DesignConsoleToggler::Initialize;
    HeartsInit::Hooks::Instance().SetConsoleMainScreen = &DesignConsoleHeartsScreen::Install;
    // Reads the switch at each tap, so successive taps alternate.
    TapEnable::Hooks::Instance().ToggleDesignConsole = [] {
        Console::DesignConsoleToggler::SetDesignConsoleEnabled(!Console::DesignConsoleToggler::DesignConsoleEnabled());
    };
}
