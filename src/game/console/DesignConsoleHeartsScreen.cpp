/*
 * Assembles the game's root console screen and the screen that overwrites a player's total score.
 * The root's constructor adds its rows in the order of its calls, and `Install` names the class as
 * the console's main screen. The score screen looks for a running game when it is made and again
 * when a score is set, since the game may end in between.
 */
#include "game/console/DesignConsoleHeartsScreen.h"

#include "base/Arithmetic.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/scene/Scene.h"
#include "game/console/AdsScreen.h"
#include "game/console/DesignConsoleFirebaseScreen.h"
#include "game/console/DesignConsoleNotificationsScreen.h"
#include "game/players/Player.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"
#include "game/table/AvatarController.h"
#include "game/table/GameController.h"
#include "ui/text/TextBox.h"

#include <string>

namespace {

using Zarel::Util::DesignConsole::DesignConsoleButtonControl;
using Zarel::Util::DesignConsole::DesignConsoleDisplayer;

// A controller without a `Game` counts as none, so callers may use `controller->Game` once the
// result is not null.
Motor::Ref<GameController> FindGame() {
    const auto controller = Motor::Scene::Instance().FindComponent<GameController>();
    return controller && controller->Game ? controller : nullptr;
}

}  // namespace

DesignConsoleHeartsScreen::DesignConsoleHeartsScreen() {
    AddPlayerSettings();
    AddFiles();
    AddButton("Reset Player Stats", [] { Stats::Instance().Reset(); });
    AddButton("Game scores", PushNew<DesignConsoleGameScoresScreen>());
    AddButton("Firebase", PushNew<Zarel::DesignConsole::DesignConsoleFirebaseScreen>());
    AddButton("IronSource", PushNew<Zarel::DesignConsole::AdsScreen>());
    AddButton("Notifications", PushNew<Zarel::DesignConsole::DesignConsoleNotificationsScreen>());
    AddGraphics();
    AddOndrel();
    AddLogging();
}

void DesignConsoleHeartsScreen::Install() {
    DesignConsoleDisplayer::SetMainScreenType<DesignConsoleHeartsScreen>();
}

DesignConsoleGameScoresScreen::DesignConsoleGameScoresScreen() : controller(FindGame()) {
    // From the menus there is no game whose rules bound the slider.
    if (!controller) {
        AddText(std::string(NoGameText));
        return;
    }
    // The position in this list is the index into both `Players` and `Avatars`: choosing "Top
    // Player" stores 2.
    AddSelectionGrid("Player", 0, {"Human Player", "Left Player", "Top Player", "Right Player"},
                     [this](int index) { playerIndex = index; });
    // The slider reports a float, which is cut to a whole number: 57.9 is stored as 57.
    AddIntSlider("Total Score", 0, controller->Game->Rules.GamePoints, 0,
                 [this](float value) { pointsToSet = Base::TruncateSaturating<int>(value); });
    AddButton("Set Score Now", [this] { SetScoreNow(); });
}

void DesignConsoleGameScoresScreen::SetScoreNow() {
    controller = FindGame();
    if (!controller) {
        // Once, however often the button is pressed.
        if (!said)
            AddText(std::string(NoGameText));
        said = true;
        return;
    }
    const auto seat = static_cast<std::size_t>(playerIndex);
    controller->Game->Players.at(seat)->TotalScore = pointsToSet;
    // The score itself is already stored; a missing avatar or label only means there is nothing to
    // redraw.
    if (const auto& avatar = controller->Avatars.at(seat); avatar && avatar->TotalPoints)
        avatar->TotalPoints->SetText(std::to_string(pointsToSet));
}
