/*
 * Plays through the game's menus as a user would, with taps and the Escape key, and checks which
 * screen, panel or dialog each path leads to. MenuScene is the shared base: Do performs one step
 * and lets a second pass, and Showing names what the player faces as a string that can be
 * compared. Two tables of visits cover the ways in and out of every listed screen, while the other
 * tests look at settings, links, statistics, dialogs, sounds and scrolling. Games that end are
 * prepared by saving a hand with one trick to go and resuming it from the menu. A test that
 * restarts the world has to load the menu again and reinstall the hooks and recorders it relies
 * on.
 */
#include "backend/Ondrel.h"
#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputQueue.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/time/TimeUtil.h"
#include "game/menus/DialogController.h"
#include "game/menus/GameServicesPopup.h"
#include "game/menus/MenuController.h"
#include "game/menus/MenuWiring.h"
#include "game/menus/PauseMenuController.h"
#include "game/menus/TapEnable.h"
#include "game/players/Player.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/records/Stats.h"
#include "game/records/StatsRecorder.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboards.h"
#include "game/table/GameController.h"
#include "game/table/IGameTable.h"
#include "platform/Settings.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/Offscreen.h"
#include "support/engine/RecordingAudio.h"
#include "support/engine/World.h"
#include "support/game/GameTypes.h"
#include "support/game/Position.h"
#include "support/platform/RecordingAnalytics.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/ui/Finger.h"
#include "ui/actions/ActionRunner.h"
#include "ui/controls/ValueSlider.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/text/TextBox.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using Motor::Scene;

/// The menus in their real scene, wired as the program wires them, and driven by the mouse and the Escape key.
class MenuScene {
public:
    // These two are no names of objects. Do compares its step with them first and presses the key
    // or waits for the deal instead of tapping.
    static constexpr std::string_view Escape = "Escape";
    static constexpr std::string_view Dealt = "(dealt)";

    MenuScene() { Load(); }

    // Also used after a restart. Waiting for Showing rather than for the scene's name makes sure
    // that the menu already takes orders.
    void Load() {
        Scene::Instance().Load("MainMenu");
        EXPECT_TRUE(world.StepUntil([this] { return Showing() == "MainMenu"; }));
    }

    /// What the player faces: a dialog's question, the popup, or the screen that takes orders, with the panel that
    /// shows on the information screen.
    std::string Showing() const {
        // Asked from the top down, since a dialog covers the popup and the popup covers the
        // screen. The quotation marks keep a question apart from a screen's name.
        if (const auto dialog = Scene::Instance().FindComponent<DialogController>())
            return '"' + dialog->Text->Text() + '"';
        if (const auto popup = Scene::Instance().FindComponent<GameServicesPopup>())
            return popup->Object().Name;
        // In the middle of a change no screen may be taking orders, so this can be null; the
        // waiting loops then simply go on.
        const auto menu = Current();
        if (!menu)
            return "nothing";
        // For the information screen this gives, for example, "Info: About". Screens without such
        // panels find none and keep their bare name.
        std::string shown = menu->Object().Name;
        for (const char* panel : {"About", "Stats", "Credits"})
            if (const auto found = menu->Object().Find(panel); found && found->ActiveInHierarchy())
                shown += std::string(": ") + panel;
        return shown;
    }

    /// A tap on an object of what is showing, or the Escape key; then time for whatever that sets going.
    void Do(std::string_view step) {
        // Nothing is touched here. The step ends when the table has no actions left to run and a
        // saved game exists, which the forfeit question needs.
        if (step == Dealt) {
            EXPECT_TRUE(world.StepUntil([] {
                const auto table = Scene::Instance().FindComponent<GameController>();
                return table && table->GameRunner().Count() == 0 && PersistentData::HasSaveGame();
            })) << "The table saves its game when the pass begins";
            return;
        }
        if (step == Escape) {
            // Both events are queued before the next frame, which makes one short press.
            Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
            Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
        } else {
            // The step is a path below whatever is on top, such as "About/Statistics", so a tap
            // cannot reach a screen that lies under a dialog.
            const auto target = Top().Find(step);
            // A failure returns from this one step only; the remaining steps of a list are still
            // tried and may fail in turn.
            ASSERT_TRUE(target && target->ActiveInHierarchy()) << step << " is not on " << Showing();
            Testing::Finger(world).Tap(*target);
        }
        // Long enough for a slide or a closing dialog to finish, so the next step finds the new
        // screen in charge. Tests that care about the time in between tap with Finger themselves.
        world.StepFor(1);
    }

    void Do(const std::vector<std::string_view>& steps) {
        for (const std::string_view step : steps)
            Do(step);
    }
    // Braces around two literals could also be taken for the pair of iterators that makes one
    // string_view. An overload for initializer_list is preferred for a braced list, so each
    // literal stays a step of its own.
    void Do(std::initializer_list<std::string_view> steps) { Do(std::vector(steps)); }

    /// Every screen, whether it shows or waits below another.
    static std::size_t ScreenCount() {
        // Inactive objects are included because a screen that waits under another one is switched
        // off. Two therefore means the main menu and one screen above it.
        return Scene::Instance().FindComponents<MenuController>(Motor::Inactive::Include).size();
    }

    // Works while another screen covers the menu as well; tests reach the neighbouring screens
    // through its parent.
    static Motor::SceneObject& Menu() { return *Scene::Instance().Find("Stage/Screens")->Find("MainMenu"); }

    Testing::World world{[] {
        Testing::RegisterGameTypes();
        ConnectMenus();
        StatsRecorder::Install();
    }};

private:
    // Null when no menu is on screen; if several were, the first one found would count.
    static Motor::Ref<MenuController> Current() {
        for (const auto& menu : Scene::Instance().FindComponents<MenuController>())
            if (menu->OnScreen)
                return menu;
        return nullptr;
    }

    // Follows the same order as Showing, so that taps land on what Showing names. When there is
    // neither dialog nor popup, a screen must be on screen, since the result is dereferenced.
    static Motor::SceneObject& Top() {
        if (const auto dialog = Scene::Instance().FindComponent<DialogController>())
            return dialog->Object();
        if (const auto popup = Scene::Instance().FindComponent<GameServicesPopup>())
            return popup->Object();
        return Current()->Object();
    }
};

// One row of the tables below: the steps from the main menu to a screen, what Showing must then
// say, the steps that leave it and where they end. Without a last entry the way out leads to the
// main menu.
struct Visit {
    std::vector<std::string_view> Open;
    std::string Shows;
    std::vector<std::string_view> Leave;
    std::string LeadsTo = "MainMenu";
};

// GoogleTest prints a parameter with this operator, so a failed case shows its steps instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Visit& visit) {
    out << "open";
    for (const std::string_view step : visit.Open)
        out << ' ' << step;
    out << ", leave";
    for (const std::string_view step : visit.Leave)
        out << ' ' << step;
    return out;
}

// Each case builds its own MenuScene, so no saved game or answered question carries over from
// another.
class EveryScreen : public testing::TestWithParam<Visit>, public MenuScene {};

TEST_P(EveryScreen, IsReachedAndLeftByMouseOrEscape) {
    const Visit& visit = GetParam();
    Do(visit.Open);
    EXPECT_EQ(Showing(), visit.Shows);
    Do(visit.Leave);
    EXPECT_EQ(Showing(), visit.LeadsTo);
    // Elsewhere other screens rightly wait below, so the count is checked only at the main menu.
    if (visit.LeadsTo == "MainMenu") {
        EXPECT_EQ(ScreenCount(), 1u) << "The screens that were left are gone";
    }
    // Escape on the main menu asks about leaving the app, so a key press that also reached the
    // menu underneath might end it. None of these paths may do that.
    EXPECT_FALSE(Motor::Engine::Instance().QuitRequested());
}

constexpr std::string_view Escape = MenuScene::Escape;
constexpr std::string_view Dealt = MenuScene::Dealt;
// The inner quotation marks are those that Showing puts around the text of a dialog.
constexpr auto Forfeit = "\"Forfeit current game?\"";
constexpr auto Rules = "\"Do you know how to play Hearts?\"";
constexpr auto ResetQuestion = "\"Are you sure you want to reset all statistics?\"";
constexpr auto LeaveQuestion = "\"Are you sure you want to leave?\"";

// Take the row with "Play", "No", "Back": Play asks about the rules, No opens the help, Back goes
// on to the table, and Escape from there returns to the main menu. The panels of the information
// screen differ in their exits: their Back button returns to About, but Escape leaves the whole
// screen.
INSTANTIATE_TEST_SUITE_P(
    Menus, EveryScreen,
    testing::Values(Visit{{Escape}, LeaveQuestion, {"No"}}, Visit{{Escape}, LeaveQuestion, {Escape}},
                    Visit{{"Play"}, Rules, {"Yes"}, "Table"},
                    // A no leads through the help, whose way back is the table. So does the back key, which is a no.
                    Visit{{"Play"}, Rules, {"No"}, "Help"}, Visit{{"Play"}, Rules, {Escape}, "Help"},
                    Visit{{"Play", "No"}, "Help", {"Back"}, "Table"}, Visit{{"Play", "No", "Back"}, "Table", {Escape}},
                    Visit{{"Help"}, "Help", {"Back"}}, Visit{{"Help", "Next", "Next"}, "Help", {Escape}},
                    Visit{{"Settings"}, "Settings", {"Back"}}, Visit{{"Settings"}, "Settings", {Escape}},
                    Visit{{"Settings", "Help"}, "Help", {"Back", "Back"}},
                    Visit{{"Info"}, "Info: About", {"About/Back"}}, Visit{{"Info"}, "Info: About", {Escape}},
                    Visit{{"Info", "About/Statistics"}, "Info: Stats", {"Stats/Back"}, "Info: About"},
                    Visit{{"Info", "About/Statistics"}, "Info: Stats", {Escape}},
                    Visit{{"Info", "About/Statistics", "Stats/Reset"}, ResetQuestion, {"No"}, "Info: Stats"},
                    Visit{{"Info", "About/Statistics", "Stats/Reset"}, ResetQuestion, {Escape}, "Info: Stats"},
                    Visit{{"Info", "About/Statistics", "Stats/Reset"}, ResetQuestion, {"Yes"}, "Info: Stats"},
                    Visit{{"Info", "About/Credits"}, "Info: Credits", {"Credits/Back"}, "Info: About"},
                    Visit{{"Info", "About/Credits"}, "Info: Credits", {Escape}},
                    // The popup closes on the back key and leaves the main menu alone.
                    Visit{{"Trophies"}, "GamesPopup", {"Shade"}}, Visit{{"Trophies"}, "GamesPopup", {Escape}},
                    Visit{{"Trophies", "Achievements"}, "Achievements", {"Back"}},
                    Visit{{"Trophies", "Achievements"}, "Achievements", {Escape}},
                    Visit{{"Trophies", "Leaderboards"}, "Leaderboards", {"Back"}},
                    Visit{{"Trophies", "Leaderboards"}, "Leaderboards", {Escape}}));

// The table leads back to the menu below it, and the pause screen to the table, but leaves for the main menu too.
INSTANTIATE_TEST_SUITE_P(
    FromTheTable, EveryScreen,
    testing::Values(Visit{{"Play", "Yes"}, "Table", {Escape}},
                    Visit{{"Play", "Yes", "Pause"}, "Pause", {"Paused/Resume"}, "Table"},
                    Visit{{"Play", "Yes", "Pause"}, "Pause", {Escape}, "Table"},
                    Visit{{"Play", "Yes", "Pause"}, "Pause", {"Paused/MainMenu"}},
                    Visit{{"Play", "Yes", "Pause", "Help"}, "Help", {"Back"}, "Pause"},
                    Visit{{"Play", "Yes", "Pause", "Help"}, "Help", {Escape}, "Pause"},
                    Visit{{"Play", "Yes", "Pause", "Settings"}, "Settings", {"Back"}, "Pause"},
                    Visit{{"Play", "Yes", "Pause", "Settings"}, "Settings", {Escape}, "Pause"},
                    Visit{{"Play", "Yes", "Pause", "Trophies"}, "GamesPopup", {"Shade"}, "Pause"},
                    Visit{{"Play", "Yes", "Pause", "Trophies"}, "GamesPopup", {Escape}, "Pause"},
                    Visit{{"Play", "Yes", "Pause", "Trophies", "Achievements"}, "Achievements", {"Back"}, "Pause"},
                    Visit{{"Play", "Yes", Dealt, "Pause", "Paused/NewGame"}, Forfeit, {"No"}, "Pause"},
                    Visit{{"Play", "Yes", Dealt, "Pause", "Paused/NewGame"}, Forfeit, {Escape}, "Pause"},
                    Visit{{"Play", "Yes", Dealt, "Pause", "Paused/NewGame"}, Forfeit, {"Yes"}, "Table"},
                    Visit{{"Play", "Yes", Dealt, Escape, "Saved/New"}, Forfeit, {"No"}},
                    Visit{{"Play", "Yes", Dealt, Escape, "Saved/New"}, Forfeit, {Escape}},
                    Visit{{"Play", "Yes", Dealt, Escape, "Saved/New"}, Forfeit, {"Yes"}, "Table"}));

// A way for the table to leave the screen. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct Departure {
    std::string Name;
    std::function<void(GameController&)> Leave;
};

void PrintTo(const Departure& departure, std::ostream* out) {
    *out << departure.Name;
}

/// The menus, drawn.
class ASlidingTable : public testing::TestWithParam<Departure>, public MenuScene {
protected:
    /// The pixels of the frame that the table covers, with a pixel to spare for the smoothing of its edges.
    static Motor::PixelRect Covered(const GameController& table, Motor::PixelSize frame) {
        // The table's rectangle is computed from its middle and half its size, and its two corners
        // are then projected by the main camera.
        const Motor::Camera& camera = *Motor::Camera::Main();
        const Motor::Vector3 middle = table.GetTransform().Position();
        const Motor::Vector3 half(table.GetComponent<Zarel::Ui::SizeBehavior>()->Size() / 2.0f, 0);
        const Motor::Vector3 low = camera.WorldToScreenPoint(middle - half);
        const Motor::Vector3 high = camera.WorldToScreenPoint(middle + half);
        // Screen points are in logical units while the capture is in pixels. If the capture were
        // 640 wide and the screen 320, every coordinate would be doubled.
        const float scale = static_cast<float>(frame.Width) / static_cast<float>(Motor::Screen::Width());
        const auto pixel = [scale](float logical) { return static_cast<int>(logical * scale); };
        // Screen points count upwards from the bottom and bitmap rows downwards from the top, so
        // the upper edge has to be turned round: in 360 rows, a height of 300 is row 60.
        const int top = frame.Height - pixel(high.y);
        // Each edge moves out by one pixel, hence the 1 taken off the position and the 2 added to
        // the size.
        return {pixel(low.x) - 1, top - 1, pixel(high.x) - pixel(low.x) + 2, pixel(high.y) - pixel(low.y) + 2};
    }

    // Both pictures must have the same size, because the bounds are taken from the first one
    // alone.
    static int DifferencesOutside(const Motor::Bitmap& one, const Motor::Bitmap& other, Motor::PixelRect inside) {
        int differences = 0;
        for (int y = 0; y < one.Size.Height; ++y)
            for (int x = 0; x < one.Size.Width; ++x) {
                const bool covered =
                    x >= inside.X && x < inside.X + inside.Width && y >= inside.Y && y < inside.Y + inside.Height;
                differences += !covered && one.At(x, y) != other.At(x, y);
            }
        return differences;
    }

    // A member of the derived class is built after its bases, so the world exists and the menu is
    // loaded by the time this window is made.
    Testing::Offscreen window{{640, 360}};
};

// The opponents' cards stick out of the table, where at rest the window's edge cuts them.
TEST_P(ASlidingTable, ShowsNothingOfItselfBeyondItsEdges) {
    Do({"Play", "Yes", Dealt});
    const auto table = Scene::Instance().FindComponent<GameController>();
    const Motor::Camera& parlour = *Scene::Instance().Find("Stage/BackdropCamera")->GetComponent<Motor::Camera>();
    // At rest the camera behind the table is switched off. It has to come back as soon as the
    // table moves, which is checked during the slide below.
    EXPECT_FALSE(parlour.Enabled()) << "The felt hides all of the parlour";
    GetParam().Leave(*table);
    // A third of the slide.
    world.StepFor(0.12f);
    const Motor::Bitmap shown = window.Capture();
    EXPECT_TRUE(parlour.Enabled());
    const Motor::PixelRect covered = Covered(*table, shown.Size);
    // The distance the table has moved: from the left edge if it slides sideways, otherwise from
    // the top.
    const int away = covered.X > 0 ? covered.X : covered.Y;
    // Guards the comparison below, which would pass without meaning if the table still covered
    // nearly the whole frame. In 360 rows the distance must be more than 90.
    ASSERT_GT(away, shown.Size.Height / 4) << "It has moved on by a quarter of the screen or more";

    // No time passes between the two captures, so the only change is that the table is missing. A
    // pixel that differs outside its rectangle must have been drawn by the table.
    table->Object().SetActive(false);
    EXPECT_EQ(DifferencesOutside(shown, window.Capture(), covered), 0);
}

INSTANTIATE_TEST_SUITE_P(Menus, ASlidingTable,
                         testing::Values(Departure{"UpToThePause", [](GameController& table) { table.Pause(); }},
                                         Departure{"BackToTheMainMenu",
                                                   [](GameController& table) { table.Dismiss(); }}),
                         [](const auto& info) { return info.param.Name; });

class MainMenu : public testing::Test, public MenuScene {};

TEST_F(MainMenu, LeavesTheAppOnAYesToTheBackKeysQuestion) {
    Do({Escape, "Yes"});
    EXPECT_TRUE(Motor::Engine::Instance().QuitRequested());
}

TEST_F(MainMenu, AsksAboutTheRulesOnlyTheFirstTimeEver) {
    const auto play = [this] {
        // A game that was left is kept, and the menu then offers to resume it in place of Play.
        // Either way the table must appear without the question.
        Do(Menu().Find("Play")->ActiveSelf() ? "Play" : "Saved/Resume");
        EXPECT_EQ(Showing(), "Table");
    };
    Do({"Play", "Yes", Escape});
    ASSERT_EQ(Showing(), "MainMenu");
    play();

    // The answer has to outlast the program as well, so the same is tried in a new launch.
    world.Restart();
    Load();
    play();
}

TEST_F(MainMenu, TheSoundSwitchShowsWhatItIs) {
    // The switch is a pair of objects of which one shows at a time. Tapping the one that shows
    // hides it and brings out the other, which the next tap relies on.
    Do("SoundIsOn");
    EXPECT_FALSE(Settings::SoundEnabled());
    EXPECT_FALSE(Menu().Find("SoundIsOn")->ActiveSelf());
    Do("SoundIsOff");
    EXPECT_TRUE(Settings::SoundEnabled());
    EXPECT_FALSE(Menu().Find("SoundIsOff")->ActiveSelf());
}

TEST_F(MainMenu, ThePauseScreensSoundSwitchWorksToo) {
    Do({"Play", "Yes", "Pause", "SoundIsOn"});
    ASSERT_EQ(Showing(), "Pause");
    EXPECT_FALSE(Settings::SoundEnabled());
    Do("SoundIsOff");
    EXPECT_TRUE(Settings::SoundEnabled());
}

TEST_F(MainMenu, SettingsAreStoredAsTheyAreClickedAndReportedOnTheWayOut) {
    // The recorder and the analytics instance are in place before the settings open, so nothing
    // that the visit reports is missed.
    auto& analytics = Testing::RecordingAnalytics::Install();
    Zarel::Analytics::AnalyticsManager::SetAnalyticsInstance(std::make_shared<Zarel::Analytics::CompoundAnalytics>());
    Do({"Settings", "JackOfDiamonds/Slider"});
    Motor::SceneObject& points = *Scene::Instance().Find("Stage/Screens/Settings/GamePoints");
    // The tap lands 2.7 units to the right of the slider's middle, on the place that stands for
    // 500 points.
    Testing::Finger(world).Tap(Testing::Finger::Spot(*points.Find("Slider")) + Motor::Vector2(2.7f, 0));
    world.StepFor(1);
    EXPECT_TRUE(Settings::JackOfDiamonds());
    EXPECT_EQ(Settings::GamePoints(), 500);
    EXPECT_EQ(points.Find("Value")->GetComponent<Zarel::Ui::TextBox>()->Text(), "500");

    // Its help opens on the page that explains the options, and the way back passes the settings again.
    Do("Help");
    const auto& help =
        *Scene::Instance().Find("Stage/Screens/Help/Scroller")->GetComponent<Zarel::Ui::ScrollController>();
    // Pages count from zero, so the last one is PageCountY() - 1. The tolerance allows for a
    // scroll position that is not quite exact.
    EXPECT_NEAR(help.CurrentPageY(), help.PageCountY() - 1, 0.01);
    Do({Escape, Escape});
    EXPECT_EQ(Showing(), "MainMenu");
    // The visit to the help in between must not count as leaving the settings, so there is one
    // report and not two.
    EXPECT_EQ(std::ranges::count(analytics.Names, "hearts_options_screen_completed"), 1);
    // The game points and the jack of diamonds carry the values chosen above; the other entries
    // were not touched.
    EXPECT_EQ(analytics.LastParameters, (Testing::RecordingAnalytics::Parameters{{"difficulty", "Medium"},
                                                                                 {"gamePoints", 500},
                                                                                 {"passing", "Alternate"},
                                                                                 {"jackOfDiamonds", "true"},
                                                                                 {"animations", "true"}}));
}

TEST_F(MainMenu, SettingsThatAreOnlyLookedAtStayUnstored) {
    Do({"Settings", Escape});
    EXPECT_EQ(Showing(), "MainMenu");
    // The controls are set from the current values when the screen opens. That must not be taken
    // for a choice by the player and written to the preferences.
    for (const std::string_view key :
         {Settings::DifficultyPreferenceKey, Settings::GamePointsPreferenceKey, Settings::PassingPreferenceKey,
          Settings::JackOfDiamondsPreferenceKey, Settings::AnimationPreferenceKey})
        EXPECT_FALSE(Motor::Preferences::HasKey(key)) << key;
}

TEST_F(MainMenu, ShowsOnlyTheLinksThatLeadSomewhere) {
    EXPECT_FALSE(Menu().Find("Facebook")->ActiveSelf());
    EXPECT_FALSE(Menu().Find("Twitter")->ActiveSelf());
    Do("Info");
    EXPECT_FALSE(Menu().Parent()->Find("Info/About/Privacy")->ActiveSelf());

    world.Restart();
    // The addresses are set before the menu loads. Twitter gets none, so its button has to stay
    // hidden next to the one for Facebook.
    Platform::Settings::Instance().Set("FacebookUrl", "https://example.com/quib");
    Platform::Settings::Instance().Set("PrivacyPolicyUrl", "https://example.com/privacy");
    auto& opener = Testing::RecordingUrlOpener::Install();
    Load();
    EXPECT_FALSE(Menu().Find("Twitter")->ActiveSelf());
    Do({"Facebook", "Info", "About/Privacy"});
    // The order is that of the taps, which ties each button to its own address.
    EXPECT_EQ(opener.Opened, (std::vector<std::string>{"https://example.com/quib", "https://example.com/privacy"}));
}

TEST_F(MainMenu, EnoughTapsOnTheLogoOfATestDeviceSwitchTheConsoleAndOnlyTheLogoStays) {
    int toggles = 0;
    TapEnable::Hooks::Instance().ToggleDesignConsole = [&] { ++toggles; };
    // Twice the number of taps needed, so that a wrong count could not hide the toggle. The tap
    // area stays, since nothing was switched.
    for (int tap = 0; tap < 2 * TapEnable::TapsToToggle; ++tap)
        Do("LogoTaps");
    EXPECT_EQ(toggles, 0) << "Not a test device";
    EXPECT_TRUE(Menu().Find("LogoTaps"));

    world.Restart();
    // The restart calls for a new hook, while the counter is a local of the test and carries on
    // from zero.
    TapEnable::Hooks::Instance().ToggleDesignConsole = [&] { ++toggles; };
    Motor::Preferences::SetInt("isATestDevice", 1);
    Load();
    // Starts at one and so stops a single tap short, which pins the toggle to exactly the last
    // tap.
    for (int tap = 1; tap < TapEnable::TapsToToggle; ++tap)
        Do("LogoTaps");
    EXPECT_EQ(toggles, 0);
    Do("LogoTaps");
    EXPECT_EQ(toggles, 1);
    // The area that takes the taps removes itself after the toggle, but the picture of the logo
    // must remain.
    EXPECT_FALSE(Menu().Find("LogoTaps"));
    EXPECT_TRUE(Menu().Find("Logo")->ActiveInHierarchy());
}

TEST_F(MainMenu, AfterAResetTheStatisticsCountOnlyTheWinsSinceThen) {
    // Has to be repeated after a restart. The frames give the sign-in and the leaderboards time to
    // answer.
    const auto signIn = [this] {
        GameServices::StartupAuthentication();
        Leaderboards::InitializeHandlers();
        world.StepFrames(4);
    };
    // Ends a completed game without playing it: the statistics are handed a finished position
    // directly.
    const auto win = [this] {
        Testing::Position table(world.Add<Zarel::Ui::ActionRunner>());
        table[0].TotalScore = 20;
        Stats::Instance().FinishGame(table.Game, /*completed=*/true);
    };
    const auto overall = [] {
        return Scene::Instance()
            .Find("Stage/Screens/Info/Stats/Overall/Values")
            ->GetComponent<Zarel::Ui::TextBox>()
            ->Text();
    };
    signIn();
    win();
    win();
    Do({"Info", "About/Statistics", "Stats/Reset", "Yes"});
    EXPECT_EQ(overall(), "0/0 (0.00 %)\n0.00\nN/A");

    // The boards give back the wins of before, which must not count as games won here.
    world.Restart();
    Load();
    signIn();
    win();
    // Two wins come back from the leaderboards and one is new. The screen must nevertheless say
    // 1/1, because the earlier two were won before the reset.
    ASSERT_EQ(Stats::Instance().GamesWon(), 3);
    Do({"Info", "About/Statistics"});
    EXPECT_EQ(overall(), "1/1 (100.00 %)\n1.00\n20");
}

}  // namespace

namespace {

/// The last trick of a hand, saved after the player has led the two of clubs: the others follow, and the hand ends.
/// Its totals say whether that ends the game, and who wins it.
void SaveLastTrick(std::array<int, 4> totals) {
    auto& runner = Motor::SceneObject::Create("Runner").AddComponent<Zarel::Ui::ActionRunner>();
    Testing::Position position(runner, Settings::Rules());
    for (int seat = 0; seat < 4; ++seat) {
        Player& player = position[seat];
        // The player at seat 0 has already played and holds nothing; the other three have one club
        // each, so the trick can go only one way.
        player.Hand = seat == 0 ? CardList() : Testing::Cards(std::array{"", "3C", "4C", "5C"}[seat]);
        // The two hands of 13 make up all 26 points, and the clubs still to fall add none. Totals
        // of 10, 20, 30 and 40 thus become 10, 33, 43 and 40, and the game goes on.
        player.HandScore = seat == 1 || seat == 2 ? 13 : 0;
        player.TookQueenOfSpades = seat == 1;
        player.TotalScore = totals[seat];
    }
    position.Game.HeartsBroken = true;
    position.SetTurn(1, "2C", 12);
    PersistentData::SaveGame(position.Game);
    runner.Object().Destroy();
}

class AfterAHand : public testing::Test, public MenuScene {
protected:
    // The order matters: the restart gives a new launch, the save must exist before the menu
    // loads, and only then does the menu offer to resume.
    void ResumeTheLastTrick(std::array<int, 4> totals) {
        world.Restart();
        SaveLastTrick(totals);
        Load();
        Do("Saved/Resume");
        if (Scene::Instance().FindComponent<DialogController>())
            Do("Yes");
        // Ends in one of two ways. If the game is over its save is gone, and the scorecard is not
        // even looked up; otherwise the save stays and the scorecard appears.
        ASSERT_TRUE(world.StepUntil([] { return !PersistentData::HasSaveGame() || Scorecard().ActiveSelf(); }));
        world.StepFor(3);
    }

    static Motor::SceneObject& Scorecard() {
        return *Scene::Instance().FindComponent<GameController>()->Object().Find("Scorecard");
    }
    // The pause screen also serves as the screen for the end of a game and shows other objects
    // then.
    static PauseMenuController& GameOverScreen() { return *Scene::Instance().FindComponent<PauseMenuController>(); }
};

TEST_F(AfterAHand, TheScorecardLeadsOnByMouseAndBackToTheMainMenuByEscape) {
    ResumeTheLastTrick({10, 20, 30, 40});
    ASSERT_TRUE(Scorecard().ActiveSelf());
    Do("Scorecard/Card/Continue");
    world.StepFor(2);
    EXPECT_FALSE(Scorecard().ActiveSelf());
    EXPECT_EQ(Showing(), "Table");
    // One hand has been counted and the next is under way, so the table has gone on rather than
    // dealt the old hand again.
    EXPECT_EQ(Scene::Instance().FindComponent<IGameTable>()->CurrentGame().HandNumber, 1);

    ResumeTheLastTrick({10, 20, 30, 40});
    Do(Escape);
    EXPECT_EQ(Showing(), "MainMenu");
    EXPECT_EQ(ScreenCount(), 1u);
}

TEST_F(AfterAHand, TheRatingsPromptComesWithAScorecardOnceItIsDue) {
    // A backend client without a host, whose shipped configuration enables the prompt.
    const auto launch = [this] {
        Testing::ScriptedRatingsDialog::Install();
        Zarel::Ondrel::Ondrel::Initialize(
            "",
            Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(
                {{"app", std::make_shared<Base::Dictionary>(Base::Dictionary{{"ratingsPromptEnabled", "true"}})}},
                std::nullopt)),
            "", "", "hearts", "release", Zarel::Ondrel::AppStore::Google, 1);
        Zarel::Util::TimeUtil::AppTotalSessionTime();
    };
    // Does the work of ResumeTheLastTrick without its restart, since the backend has to be set up
    // between the restart and the save.
    const auto scorecard = [this](float secondsBefore) {
        SaveLastTrick({10, 20, 30, 40});
        // The whole time passes in a single long frame while the app is in the foreground, so it
        // counts as time in the game.
        world.Step(secondsBefore);
        Load();
        Do("Saved/Resume");
        if (Scene::Instance().FindComponent<DialogController>())
            Do("Yes");
        ASSERT_TRUE(world.StepUntil([] { return !PersistentData::HasSaveGame() || Scorecard().ActiveSelf(); }));
        world.StepFor(3);
        ASSERT_TRUE(Scorecard().ActiveSelf());
    };
    const auto shown = [] {
        // The cast is valid only because launch has installed the scripted dialog before anything
        // is read from it.
        return static_cast<Testing::ScriptedRatingsDialog&>(Platform::RatingsDialog::Instance()).Shown;
    };

    world.Restart();
    launch();
    scorecard(130);
    EXPECT_TRUE(shown().empty()) << "not before twenty minutes in the game";
    // The time adds up across launches.
    world.Restart();
    launch();
    // The prompt needs 1200 seconds. The first launch had little more than 130 and this one adds
    // 1100, so neither is enough alone, but together they pass 1230.
    scorecard(1100);
    EXPECT_THAT(shown(), testing::ElementsAre(true)) << "asking first how the player likes it";
}

// The totals are those before the last trick, in the order of the seats; the trick adds 13 points
// each to seats 1 and 2.
struct Ending {
    std::string Name;
    std::array<int, 4> Totals;
    bool PlayerWins;
    std::vector<std::string_view> Leave;
    std::string LeadsTo;
};

// AfterAHand is a test already, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class GameOver : public AfterAHand, public testing::WithParamInterface<Ending> {};

TEST_P(GameOver, ShowsTheWinnerAndLeavesByMouseOrEscape) {
    const Ending& ending = GetParam();
    ResumeTheLastTrick(ending.Totals);
    ASSERT_EQ(Showing(), "Pause");
    PauseMenuController& screen = GameOverScreen();
    EXPECT_TRUE(screen.GameOverObjects.front()->ActiveSelf());
    EXPECT_FALSE(screen.PauseObjects.front()->ActiveSelf());
    EXPECT_EQ(screen.YouWinHeader->ActiveSelf(), ending.PlayerWins);
    EXPECT_EQ(screen.NormalHeader->ActiveSelf(), !ending.PlayerWins);
    if (!ending.PlayerWins) {
        // In the cases that are lost, seat 3 has the lowest total and wins. The name is read from
        // the table that waits under this screen.
        const std::string& winner = screen.PreviousMenu->GetComponent<IGameTable>()->CurrentGame().Players[3]->Name;
        EXPECT_EQ(screen.NormalHeader->GetComponentInChildren<Zarel::Ui::TextBox>()->Text(), winner + " Wins");
    }
    EXPECT_EQ(screen.HandsPlayed->Text(), "Hands Played: 1");
    EXPECT_TRUE(screen.DifficultyPopup->ActiveSelf()) << "The first game that ends shows the hint";

    Do(ending.Leave);
    EXPECT_EQ(Showing(), ending.LeadsTo);
    // A new game puts the table above the main menu, which makes two screens; the finished one
    // must not remain as a third.
    EXPECT_EQ(ScreenCount(), ending.LeadsTo == "MainMenu" ? 1u : 2u);
    EXPECT_FALSE(Scene::Instance().FindComponent<DialogController>()) << "A finished game is not forfeited";
}

// The 90 points of seats 1 and 2 become 103, which ends the game, and the lowest total wins: 10
// for the player in the first two cases, 20 for seat 3 in the others.
INSTANTIATE_TEST_SUITE_P(
    Menus, GameOver,
    testing::Values(Ending{"WonLeftByEscape", {10, 90, 90, 90}, true, {Escape}, "MainMenu"},
                    Ending{"WonLeftForTheMainMenu", {10, 90, 90, 90}, true, {"Over/MainMenu"}, "MainMenu"},
                    Ending{"LostLeftByEscape", {95, 90, 90, 20}, false, {Escape}, "MainMenu"},
                    Ending{"LostLeftForANewGame", {95, 90, 90, 20}, false, {"Over/NewGame"}, "Table"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(AfterAHand, AWinSparklesNeverTwiceInARowAtOnePlace) {
    ResumeTheLastTrick({10, 90, 90, 90});
    const auto& points = GameOverScreen().SparklePoints;
    std::vector<std::size_t> shown(points.size());
    std::vector<std::size_t> places;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        for (std::size_t point = 0; point < points.size(); ++point) {
            const std::size_t sparkles = points[point]->Object().Children().size();
            // A sparkle is a child of its point, so a count that has risen since the last frame
            // means a new one. The exchange stores the new count while giving back the old, so
            // sparkles that vanish are followed too.
            if (sparkles > std::exchange(shown[point], sparkles))
                places.push_back(point);
        }
    }
    // Without a fair number of sparkles the check for neighbours would prove nothing.
    EXPECT_GT(places.size(), 10u);
    EXPECT_EQ(std::ranges::adjacent_find(places), places.end());
}

class Dialog : public testing::Test, public MenuScene {
protected:
    // The runner of the main menu, whose actions stand for the life of the screen under a dialog.
    Zarel::Ui::ActionRunner& Runner() { return Zarel::Ui::GetActionRunner(Menu()); }
};

TEST_F(Dialog, HoldsTheScreenUntilTheBackKeyHasBeenAnsweredWithANo) {
    std::vector<bool> answers;
    int screenSteps = 0;
    DialogController::ShowYesNo("Sure?", Menu(), [&answers](bool accepted) { answers.push_back(accepted); });
    // Added while the dialog is open, so it may not run until the dialog has gone.
    Runner().AddAction([&screenSteps] { ++screenSteps; });
    world.StepFor(1);
    EXPECT_EQ(screenSteps, 0) << "The screen under a dialog waits";

    // The key is pressed by hand because Do would let a whole second pass, and the delay before
    // the answer could not be seen.
    Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
    Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
    world.StepFor(0.1f);
    EXPECT_TRUE(answers.empty()) << "The answer comes once the box has shrunk";
    world.StepFor(0.2f);
    EXPECT_THAT(answers, testing::ElementsAre(false));
    EXPECT_EQ(screenSteps, 1);
    EXPECT_FALSE(Motor::Engine::Instance().QuitRequested()) << "The back key went to the dialog, not to the menu";
    EXPECT_EQ(Showing(), "MainMenu");
}

TEST_F(Dialog, AnAnswerThatAsksAgainKeepsTheScreenWaitingForTheSecondAnswer) {
    std::vector<bool> answers;
    int screenSteps = 0;
    DialogController::ShowYesNo("Sure?", Menu(), [this, &answers](bool first) {
        answers.push_back(first);
        // The second question is asked from inside the answer to the first. The hold on the screen
        // must not lapse between the two, or the waiting action would slip through.
        DialogController::ShowYesNo("Really?", Menu(), [&answers](bool second) { answers.push_back(second); });
    });
    Runner().AddAction([&screenSteps] { ++screenSteps; });
    world.StepFor(1);
    const auto pressBack = [this] {
        Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
        Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
        world.StepFor(1);
    };

    pressBack();
    EXPECT_THAT(answers, testing::ElementsAre(false));
    EXPECT_EQ(screenSteps, 0) << "The second dialog holds the screen as the first did";
    pressBack();
    EXPECT_THAT(answers, testing::ElementsAre(false, false));
    EXPECT_EQ(screenSteps, 1);
}

TEST_F(Dialog, WithOnlyAnOKButtonTellsNobody) {
    // No callback is given, so closing the dialog has nobody to call and must simply work.
    DialogController::Show("Cannot sign in", Menu());
    world.StepFor(1);
    const DialogController& dialog = *Scene::Instance().FindComponent<DialogController>();
    EXPECT_TRUE(dialog.OKButtons.front()->ActiveSelf());
    for (const auto& button : dialog.OKCancelButtons)
        EXPECT_FALSE(button->ActiveSelf());
    Do("OK");
    EXPECT_EQ(Showing(), "MainMenu");
}

TEST_F(MainMenu, TransitionsTakeTurnsWithTheirSoundsAndASecondTapStartsNone) {
    world.Restart();
    // The recorder is installed before the menu loads, so that it hears everything the menu plays.
    auto& audio = Testing::RecordingAudio::Install();
    Load();
    const auto& help = *Menu().Find("Help");
    Testing::Finger(world).Tap(help);
    // The second tap follows without the second of waiting that Do would add, so that it falls
    // into the transition the first one has started.
    Testing::Finger(world).Tap(help);
    world.StepFor(1);
    EXPECT_EQ(ScreenCount(), 2u);
    Do({"Back", "Settings"});
    std::vector<std::string> transitions = audio.Names();
    // Other sounds, such as those of buttons, are dropped, so only the transitions are compared.
    std::erase_if(transitions, [](const std::string& name) { return !name.starts_with("menu-transition"); });
    // Three sounds for opening the help, going back and opening the settings, each unlike the one
    // before. A transition started by the second tap would have added a fourth.
    EXPECT_EQ(transitions, (std::vector<std::string>{"menu-transition-2", "menu-transition-1", "menu-transition-2"}));
}

TEST_F(MainMenu, TheSettingsOpenOnTheStoredPassingStyle) {
    // Stored before the screen opens, because the test is about what the slider shows at first.
    Settings::SetPassing(GameRules::PassingStyle::Right);
    Do("Settings");
    Motor::SceneObject& passing = *Scene::Instance().Find("Stage/Screens/Settings/Passing");
    EXPECT_EQ(passing.Find("Slider")->GetComponent<Zarel::Ui::ValueSlider>()->SelectedItemIndex(), 4);
    EXPECT_EQ(passing.Find("Value")->GetComponent<Zarel::Ui::TextBox>()->Text(), "Right");
}

TEST_F(MainMenu, APanelChangeTakesNoSecondTap) {
    auto& analytics = Testing::RecordingAnalytics::Install();
    Zarel::Analytics::AnalyticsManager::SetAnalyticsInstance(std::make_shared<Zarel::Analytics::CompoundAnalytics>());
    Do("Info");
    Motor::SceneObject& statistics = *Menu().Parent()->Find("Info/About/Statistics");
    Testing::Finger(world).Tap(statistics);
    Testing::Finger(world).Tap(statistics);
    world.StepFor(1);
    EXPECT_EQ(Showing(), "Info: Stats");
    // The event is the proof: the panel would look the same even if both taps had opened it.
    EXPECT_EQ(std::ranges::count(analytics.Names, "stats_viewed"), 1);
}

TEST_F(MainMenu, TheCreditsRollOnceAndStartWhereTheyWereEachTime) {
    Do("Info");
    const Motor::Transform& content = Menu().Parent()->Find("Info/Credits/Scroller/Content")->GetTransform();
    const float start = content.LocalPosition().y;
    Do("About/Credits");
    world.StepFor(3);
    EXPECT_GT(content.LocalPosition().y, start + 1) << "They roll by themselves";
    // Time for the roll to come to its end, so that the panel is left with its content far from
    // the start.
    world.StepFor(10);

    Do({"Credits/Back", "About/Credits"});
    // The return to the start comes with opening the panel, and the three seconds below would show
    // a second roll.
    EXPECT_EQ(content.LocalPosition().y, start);
    world.StepFor(3);
    EXPECT_EQ(content.LocalPosition().y, start) << "The roll is not repeated";
}

TEST_F(MainMenu, TheCreditsGoOnFromWhereTheirRollEndedWhenFirstDragged) {
    Do("Info");
    Motor::SceneObject& scroller = *Menu().Parent()->Find("Info/Credits/Scroller");
    const auto& scroll = *scroller.GetComponent<Zarel::Ui::ScrollController>();
    const Motor::Transform& content = scroller.Find("Content")->GetTransform();
    const float start = content.LocalPosition().y;
    const int pages = scroll.PageCountY();
    Do("About/Credits");
    // The roll takes half a second for each page, and two seconds are added to be past its end.
    world.StepFor(static_cast<float>(pages) * 0.5f + 2);
    // A page is one unit high, and the roll ends one page beyond the last: with four pages it
    // stops at start + 4, although the last page rests at start + 3.
    ASSERT_NEAR(content.LocalPosition().y, start + static_cast<float>(pages), 0.01f) << "The roll is over";

    const Testing::Finger::Spot middle(scroller);
    Testing::Finger(world).Drag(middle, middle + Motor::Vector2(0, -0.5f));
    // The scrolling has taken over the place where the roll stopped. Had it kept its own old page,
    // the first touch would have thrown the credits back to the top.
    EXPECT_EQ(scroll.TargetPageY(), pages);
    EXPECT_GT(content.LocalPosition().y, start + static_cast<float>(pages) - 1) << "They go on from where they stood";
    EXPECT_THAT(scroller.GetComponents<Zarel::Ui::ActionRunner>(), testing::IsEmpty()) << "The roll ended for good";
    world.StepFor(2);
    // That place lies past the last page, so once the finger is gone the content is drawn back by
    // one page.
    EXPECT_NEAR(content.LocalPosition().y, start + static_cast<float>(pages - 1), 0.01f)
        << "They settle on the last page";
}

}  // namespace
