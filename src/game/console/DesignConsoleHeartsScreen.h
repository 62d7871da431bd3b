#pragma once

#include "console/screens/DesignConsoleMainScreen.h"
#include "engine/core/Ref.h"

class GameController;

/// The game's root screen of the design console: the framework's entries that the game keeps, and its own.
class DesignConsoleHeartsScreen : public Zarel::Util::DesignConsole::DesignConsoleMainScreen {
public:
    DesignConsoleHeartsScreen();

    /// Makes this the console's root screen.
    static void Install();
};

/// Sets one player's total score in the running game.
class DesignConsoleGameScoresScreen : public Zarel::Util::DesignConsole::DesignConsoleScreen {
public:
    static constexpr std::string_view NoGameText = "No game is running: open the console at the table to set a score.";

    DesignConsoleGameScoresScreen();

private:
    void SetScoreNow();

    int playerIndex = 0;
    int pointsToSet = 0;
    Motor::Ref<::GameController> controller;
    bool said = false;  ///< That the game has gone.
};
