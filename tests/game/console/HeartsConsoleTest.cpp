/*
 * Drives the design console by touch, keys and a scripted GUI, from the gestures that open it to
 * the effect its buttons have on a running game. The fixture loads the main menu, StartUp sets the
 * hooks that the gestures depend on, and Press works the widgets by their titles. Walk explores
 * the screens recursively and notes in three sets what it met, which the test then compares with
 * the names it expects. The last test opens the console over a real table and checks that one
 * player's score changes and nothing else.
 */
#include "console/toggler/DesignConsoleToggler.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "console/window/DesignConsoleScreen.h"
#include "engine/input/InputQueue.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "game/console/ConsoleWiring.h"
#include "game/console/DesignConsoleHeartsScreen.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/TapEnable.h"
#include "game/players/Player.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"
#include "game/startup/HeartsInit.h"
#include "game/table/AvatarController.h"
#include "game/table/GameController.h"
#include "support/engine/ScriptedGui.h"
#include "support/engine/World.h"
#include "support/game/GameTypes.h"
#include "support/ui/Finger.h"
#include "ui/text/TextBox.h"

#include <gmock/gmock.h>

#include <set>

namespace {

namespace Console = Zarel::Util::DesignConsole;
using Console::DesignConsoleDisplayer;
using Kind = Testing::ScriptedGui::Kind;
using Motor::Scene;

/// The game's menus with the console wired as the program wires it.
class HeartsConsole : public testing::Test {
protected:
    HeartsConsole() { Load("MainMenu"); }

    // A failed assertion here returns from Load only, and the test goes on. The extra second lets
    // the new scene settle before anything is tapped.
    void Load(const std::string& scene) {
        Scene::Instance().Load(scene);
        ASSERT_TRUE(world.StepUntil([&] { return Scene::Instance().Name() == scene; }));
        world.StepFor(1);
    }

    /// As the framework's start-up and the game's do.
    static void StartUp() {
        Zarel::Util::StartupHooks::Instance().InitializeDesignConsoleToggler();
        HeartsInit::Hooks::Instance().SetConsoleMainScreen();
    }

    // The logo is looked up anew for every tap, because its TapEnable may be gone once enough taps
    // have been counted.
    void TapLogo() {
        for (int tap = 0; tap < TapEnable::TapsToToggle; ++tap) {
            const auto logo = Scene::Instance().FindComponent<TapEnable>();
            ASSERT_TRUE(logo);
            Testing::Finger(world).Tap(logo->Object());
            world.StepFor(0.5f);
        }
    }

    // Shift and the finger are both down during one whole frame and are let go only after it, so
    // that the frame sees them together. The two frames that follow give the console time to open
    // and draw.
    void ShiftClick() {
        Motor::InputQueue& input = Motor::InputQueue::Instance();
        input.KeyDown(Motor::Key::Shift);
        input.FingerDown(0, {5, 5});
        world.Step();
        input.FingerUp(0, {5, 5});
        input.KeyUp(Motor::Key::Shift);
        world.StepFrames(2);
    }

    static bool ConsoleOpen() { return !Scene::Instance().FindComponents<DesignConsoleDisplayer>().empty(); }

    // The index picks among widgets of the same title, counted from zero. The two frames let the
    // press take effect, so that whatever is read next belongs to the resulting screen.
    void Press(const std::string& title, int index = 0) {
        gui.Click(title, index);
        world.StepFrames(2);
    }

    // Throws if no window is drawn, so it may be called only while the console is open.
    std::string Title() const { return gui.Texts(Kind::Window).at(0); }

    /// What can be pressed on the screen shown, but for the window's own buttons and the forced crash, which a test of
    /// its own presses in a child process.
    std::vector<std::string> Pressable() const {
        // Back and Dismiss would take the walk off the screen it is working through. Order and
        // duplicates are kept, since Walk derives a widget's index from them.
        std::vector<std::string> titles;
        for (const auto& widget : gui.Widgets())
            if ((widget.Kind == Kind::Button || widget.Kind == Kind::Toggle) && widget.Text != "Back" &&
                widget.Text != "Dismiss" && widget.Text != "Trigger Motor Crash")
                titles.push_back(widget.Text);
        return titles;
    }

    /// Presses everything on the screen shown, and on every screen that this leads to.
    void Walk(int depth) {
        // Title and depth make the name the test looks for, such as "Files@1"; the root screen has
        // depth 0, and a screen without a title gives just "@2".
        const std::string here = Title() + "@" + std::to_string(depth);
        // Screens may share a title; what they offer tells them apart.
        std::string offered = here;
        for (const std::string& title : Pressable())
            offered += "|" + title;
        // Noted before the check below, so a screen counts as walked even when it was seen already
        // or lies too deep to be pressed through.
        walked.insert(here);
        // The insertion comes first in the condition, so every screen is remembered, the too deep
        // ones included. Without this check, screens that lead to each other would be walked again
        // and again.
        if (!visited.insert(offered).second || depth > 4)
            return;
        // The number of screens beneath this one tells, after each press, whether the press stayed
        // here, opened a screen or closed this one.
        const std::size_t below = DesignConsoleDisplayer::ScreensBelow();
        for (std::size_t k = 0;; ++k) {
            // Read again on each round, because a press may add, remove or rename rows. The loop
            // ends when k has passed the last row there is now.
            const std::vector<std::string> titles = Pressable();
            if (k >= titles.size())
                break;
            const std::string& title = titles[k];
            // Counts the equal titles before position k. For the titles "Use", "Clear", "Use" and
            // k = 2 the count is 1, which picks the second "Use".
            const int index =
                static_cast<int>(std::count(titles.begin(), titles.begin() + static_cast<long>(k), title));
            pressed.insert(Title() + "/" + title);
            Press(title, index);
            ASSERT_TRUE(ConsoleOpen()) << title;
            // The caller's screen is showing again, so nothing more may be pressed on behalf of
            // this one.
            if (DesignConsoleDisplayer::ScreensBelow() < below)
                return;  // It left by itself.
            if (DesignConsoleDisplayer::ScreensBelow() > below) {
                Walk(depth + 1);
                // Runs until this screen is on top again, and not at all if the screen below has
                // already closed itself.
                while (DesignConsoleDisplayer::ScreensBelow() > below)
                    Press("Back");
            }
        }
    }

    Testing::World world{[] {
        Testing::RegisterGameTypes();
        ConnectDesignConsole();
    }};
    Testing::ScriptedGui& gui = Testing::ScriptedGui::Install();
    std::set<std::string> walked;
    std::set<std::string> visited;
    std::set<std::string> pressed;
};

// The hooks are set as usual, but the preference of a test device is missing, so neither gesture
// has an effect.
TEST_F(HeartsConsole, AnOrdinaryDeviceNeverOpensIt) {
    StartUp();
    TapLogo();
    ShiftClick();
    EXPECT_FALSE(ConsoleOpen());
    EXPECT_FALSE(Console::DesignConsoleToggler::DesignConsoleEnabled());
}

TEST_F(HeartsConsole, ATestDeviceOpensItByTheLogoAndAShiftClickAndStaysArmed) {
    // Set before StartUp, so that the preference is there when the hooks are installed.
    Motor::Preferences::SetInt("isATestDevice", 1);
    StartUp();
    ShiftClick();
    EXPECT_FALSE(ConsoleOpen()) << "Not yet armed";
    TapLogo();
    ShiftClick();
    ASSERT_TRUE(ConsoleOpen());
    // The whole list in its order, so a row added to or taken from the root screen has to be
    // changed here too.
    EXPECT_THAT(gui.Texts(Kind::Button),
                testing::ElementsAre("Save: Not Saving Changes", "Version Info (build 574)", "Player Settings", "Files",
                                     "Reset Player Stats", "Game scores", "Firebase", "IronSource", "Notifications",
                                     "Graphics", "Ondrel", "Logging", "Dismiss"));
    Press("Dismiss");

    // The hooks are installed again after the restart, but the logo is not tapped: that the
    // console opens shows that the armed state was stored.
    world.Restart();
    StartUp();
    Load("MainMenu");
    ShiftClick();
    EXPECT_TRUE(ConsoleOpen());
}

TEST_F(HeartsConsole, EveryScreenAndButtonCanBeWalkedFromTheMenus) {
    Motor::Preferences::SetInt("isATestDevice", 1);
    StartUp();
    // Takes the place of the taps on the logo.
    Console::DesignConsoleToggler::SetDesignConsoleEnabled(true);
    ShiftClick();
    ASSERT_TRUE(ConsoleOpen());
    // Clearing the settings ends the walk of its screen: it goes back by itself.
    Walk(0);
    // The number after the @ is the depth. "Design Console@1" and "Ads@2" share their titles with
    // screens at other depths, which is why the depth belongs to the name.
    for (const char* screen : {"Save Design Console@1", "Save Slot 0@2", "Save Slot 4@2", "Version Information@1",
                               "Player Settings@1", "Files@1", "@2", "Design Console@1", "Graphics Settings@1",
                               "Logging@1", "Crashlytics@2", "Ads@1", "Ondrel@1", "Ads@2"})
        EXPECT_TRUE(walked.contains(screen)) << screen;
    for (const char* button :
         {"Save Slot 3/Use slot", "Graphics Settings/Custom", "Graphics Settings/8X", "Logging/Clear Logs",
          "Logging/Log Custom Message", "Player Settings/Clear Settings", "Design Console/Reset Player Stats",
          "Crashlytics/Throw uncaught exception", "Ads/Load Interstitial", "Ondrel/Use Test Hostname",
          "Ads/Show Ratings Prompt", "Design Console/Log Notifications This Session"})
        EXPECT_TRUE(pressed.contains(button)) << button;
    // The scores screen from the menus says why it has nothing to set.
    Press("Game scores");
    EXPECT_TRUE(gui.Shows(DesignConsoleGameScoresScreen::NoGameText));
    // The walk has pressed buttons that throw and log errors on purpose, so the errors are taken
    // without being looked at.
    world.TakeErrors();
}

TEST_F(HeartsConsole, AScoreSetAtTheTableCountsForThatPlayerOnly) {
    Motor::Preferences::SetInt("isATestDevice", 1);
    StartUp();
    const auto menu = Scene::Instance().FindComponent<MainMenuController>();
    ASSERT_TRUE(menu);
    Testing::Finger(world).Tap(*menu->Object().Find("Play"));
    world.StepFor(1, 0.05f);
    // The question about the rules may come before the table; it is answered only if it is there.
    if (const auto dialog = Scene::Instance().FindComponent<DialogController>()) {
        Testing::Finger(world).Tap(*dialog->Object().Find("Yes"));
        world.StepFor(1, 0.05f);
    }
    ASSERT_TRUE(world.StepUntil([] { return static_cast<bool>(Scene::Instance().FindComponent<GameController>()); }));
    world.StepFor(3, 0.05f);
    const auto controller = Scene::Instance().FindComponent<GameController>();
    ASSERT_TRUE(controller && controller->Game);
    const auto before = controller->Game->Players;
    const int handBefore = controller->Game->HandNumber;
    // The players are held by pointer, so their scores are copied out now. Read later through the
    // copied list, they would be compared with themselves.
    std::array<int, 4> totals{};
    for (int seat = 0; seat < 4; ++seat)
        totals[static_cast<std::size_t>(seat)] = before[static_cast<std::size_t>(seat)]->TotalScore;

    Console::DesignConsoleToggler::SetDesignConsoleEnabled(true);
    ShiftClick();
    Press("Game scores");
    // This is the player at seat 2, as the checks below show.
    Press("Top Player");
    // Moving the slider only chooses the value; the button pressed next applies it.
    gui.Slide(42);
    world.StepFrames(2);
    Press("Set Score Now");
    EXPECT_EQ(controller->Game->Players[2]->TotalScore, 42);
    // The table's display has to follow at once, not only the score in the game's data.
    EXPECT_EQ(controller->Avatars[2]->TotalPoints->Text(), "42");
    for (int seat : {0, 1, 3})
        EXPECT_EQ(controller->Game->Players[static_cast<std::size_t>(seat)]->TotalScore,
                  totals[static_cast<std::size_t>(seat)]);
    // Setting a score must not end the hand or start another.
    EXPECT_EQ(controller->Game->HandNumber, handBefore);

    // The table goes while the screen is open: the button says so, once, and changes nothing.
    Load("MainMenu");
    ASSERT_TRUE(ConsoleOpen()) << "The window survives the scene";
    Press("Set Score Now");
    Press("Set Score Now");
    // The button was pressed twice with no table present, yet its message may stand there once
    // only.
    const auto lines = gui.Texts(Kind::Label);
    EXPECT_EQ(std::ranges::count(lines, std::string(DesignConsoleGameScoresScreen::NoGameText)), 1);
}

}  // namespace
