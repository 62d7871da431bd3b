/*
 * Taps through the main menu's way into the game services: the trophies button, the sign-in, the
 * popup, and the leaderboards and achievements behind it. The fixture loads the real scene, and
 * its helpers look at whatever lies on top, so a test reads like a user's steps. One test scripts
 * the sign-in's answers to see which message or popup follows; the other uses the local profile
 * and reads the rows on the screens.
 */
#include "engine/scene/Scene.h"
#include "game/menus/DialogController.h"
#include "game/menus/GameServicesPopup.h"
#include "game/menus/MenuController.h"
#include "game/menus/MenuWiring.h"
#include "game/menus/profile/ProfileRow.h"
#include "game/services/Achievements.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboards.h"
#include "platform/Network.h"
#include "support/engine/World.h"
#include "support/game/GameTypes.h"
#include "support/platform/ScriptedGameServices.h"
#include "support/ui/Finger.h"
#include "ui/text/TextBox.h"

#include <gmock/gmock.h>

namespace {

using Motor::Scene;
using testing::ElementsAre;

// Put in place of the network service, it makes a failed sign-in look like a lost connection.
struct Offline : Platform::Network {
    Platform::NetworkReachability Reachability() const override { return Platform::NetworkReachability::NotReachable; }
};

/// The main menu in its real scene, wired as the program wires it, and the game services' popup and screens that it
/// leads to.
class GameServicesScreens : public testing::Test {
protected:
    GameServicesScreens() {
        Scene::Instance().Load("MainMenu");
        // The scene does not appear at once, so the button is awaited before anything is tapped.
        EXPECT_TRUE(
            world.StepUntil([] { return Scene::Instance().Find("Stage/Screens/MainMenu/Trophies") != nullptr; }));
        world.StepFor(1);
    }

    /// Taps an object of the dialog, the popup or the screen on top, by its path there; then lets it act.
    void Tap(std::string_view path) {
        const auto target = Top().Find(path);
        // A failed assertion leaves only this helper, not the test that called it; the steps after
        // it still run.
        ASSERT_TRUE(target && target->ActiveInHierarchy()) << path << " is not on " << Top().Name;
        Testing::Finger(world).Tap(*target);
        world.StepFor(1);
    }

    static Motor::SceneObject& Top() {
        // Searched from front to back: a dialog covers the popup, and the popup covers the menus.
        // The order decides which object a tapped path starts from.
        if (const auto dialog = Scene::Instance().FindComponent<DialogController>())
            return dialog->Object();
        if (const auto popup = Scene::Instance().FindComponent<GameServicesPopup>())
            return popup->Object();
        for (const auto& menu : Scene::Instance().FindComponents<MenuController>())
            if (menu->OnScreen)
                return menu->Object();
        throw std::logic_error("Nothing is on screen");
    }

    static std::string Dialog() {
        const auto dialog = Scene::Instance().FindComponent<DialogController>();
        return dialog ? dialog->Text->Text() : "";
    }

    static bool PopupOpen() {
        const auto popup = Scene::Instance().FindComponent<GameServicesPopup>();
        // A popup that exists but is switched off counts as closed.
        return popup && popup->Object().ActiveInHierarchy();
    }

    /// What each row of the screen on top says, as "name: value, date" and whether it is earned.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        const auto text = [](Motor::SceneObject& row, std::string_view part) {
            return row.Find(part)->GetComponent<Zarel::Ui::TextBox>()->Text();
        };
        // Hidden rows are included, so the result also covers those that are not showing.
        for (const auto& row : Top().GetComponentsInChildren<ProfileRow>(Motor::Inactive::Include)) {
            Motor::SceneObject& object = row->Object();
            rows.push_back(text(object, "Name") + ": " + text(object, "Value") + ", " + text(object, "Date") +
                           (object.Find("Earned")->ActiveSelf() ? " (earned)" : ""));
        }
        return rows;
    }

    // The types and the menu wiring are set up while the world is built, which is before the
    // constructor's body loads the scene.
    Testing::World world{[] {
        Testing::RegisterGameTypes();
        ConnectMenus();
    }};
};

TEST_F(GameServicesScreens, ThePopupWaitsForASignInAndTheUserHearsWhyItFailed) {
    auto& services = Testing::ScriptedGameServices::Install();
    Tap("Trophies");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Dialog(), "") << "No failure before the answer";
    services.AnswerSignIn(false);
    world.StepFor(1);
    EXPECT_EQ(Dialog(), "Authentication Error. Make sure you're logged into Google Play and try again.");
    Tap("OK");

    Base::Services::Emplace<Platform::Network, Offline>();
    Tap("Trophies");
    services.AnswerSignIn(false);
    // The sign-in fails just as before; only the network's state changes the message.
    world.StepFor(1);
    EXPECT_EQ(Dialog(), "Connection Error. Please check your internet connection.");
    Tap("OK");
    EXPECT_FALSE(PopupOpen());

    // Every attempt queued the popup, which opens once.
    Tap("Trophies");
    // The network is still unreachable here, yet a successful sign-in opens the popup:
    // reachability only words a failure.
    services.AnswerSignIn(true);
    world.StepFor(1);
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Scene::Instance().FindComponents<GameServicesPopup>().size(), 1U);

    // Signed in, the popup opens at once, and each button leads to its screen of the game services.
    Tap("Shade");
    EXPECT_FALSE(PopupOpen());
    Tap("Trophies");
    EXPECT_TRUE(PopupOpen());
    Tap("Leaderboards");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(services.LeaderboardScreens, 1);
    // Choosing a screen has closed the popup, so it is opened again for the next button.
    Tap("Trophies");
    Tap("Achievements");
    EXPECT_EQ(services.AchievementScreens, 1);
}

TEST_F(GameServicesScreens, TheDesktopsScreensShowWhatTheLocalProfileHolds) {
    GameServices::StartupAuthentication();
    world.StepFrames(2);
    Achievements::Unlock(Achievements::BreakHearts);
    Achievements::Unlock(Achievements::NoGameTricks);
    Leaderboards::UpdateScore(Leaderboards::Wins, 12);
    // The lower score comes second and must not replace the 12, which the leaderboard still shows
    // below.
    Leaderboards::UpdateScore(Leaderboards::Wins, 4);
    const std::string today = Base::DateTime::Now().ToString("d MMM yyyy");

    Tap("Trophies");
    Tap("Achievements");
    EXPECT_EQ(Top().Name, "Achievements");
    const std::vector<std::string> achievements = Rows();
    // Checked with an assertion because the lines after it index into the list.
    ASSERT_EQ(achievements.size(), Achievements::All.size());
    EXPECT_EQ(achievements.front(), "First Crack: 5 points, " + today + " (earned)");
    // Nothing has unlocked this one, so it shows no date and no mark.
    EXPECT_EQ(achievements[1], "No Time to Lose: 5 points, Not yet");
    EXPECT_EQ(achievements.back(), "Never There: 100 points, " + today + " (earned)");
    // Back returns to the main menu, where the next trophies button is.
    Tap("Back");

    Tap("Trophies");
    Tap("Leaderboards");
    EXPECT_EQ(Top().Name, "Leaderboards");
    EXPECT_THAT(Rows(), ElementsAre("Games Won: 12, " + today + " (earned)", "Longest Streak: 0, Not yet",
                                    "Moons Shot: 0, Not yet"));
    Tap("Back");
    EXPECT_EQ(Top().Name, "MainMenu");
}

}  // namespace
