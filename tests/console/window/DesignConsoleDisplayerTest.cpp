/*
 * Drives the console window through a scripted GUI and checks its stack of screens, its hold on
 * the game's input, its saving on close and its handling of screens that fail or leave. A test
 * opens the window, presses buttons by their text and steps the world, then reads what the GUI
 * shows. Screens that keep a journal write their callbacks into one list owned by the fixture, so
 * the order across screens can be compared as a whole. The fixture has to hand that list to the
 * root's type before a window opens, because the root is made from its type alone.
 */
#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputQueue.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/RegisterTypes.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "support/console/ConsoleFixture.h"
#include "support/ui/Finger.h"
#include "support/ui/TouchScreen.h"
#include "ui/RegisterTypes.h"
#include "ui/controls/Button.h"
#include "ui/dialogs/GUIDialog.h"
#include "ui/touch/TouchDispatcher.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using testing::ElementsAre;

/// Writes each callback that it gets into a shared journal.
class Journaled : public DesignConsoleScreen {
public:
    Journaled(std::string name, std::vector<std::string>& journal) : DesignConsoleScreen(name), journal(journal) {
        AddButton("Deeper", [this](const DesignConsoleButtonControl::ButtonClickParameters& click) {
            // Each level adds a plus to the title, so "Root++" stands two pushes above "Root". The
            // member is reached through this, because the bare name would mean the constructor's
            // parameter, which the lambda does not capture.
            click.Displayer->PushScreen(std::make_shared<Journaled>(WindowTitle + "+", this->journal));
        });
    }

    void OnPush() override { Note("Push"); }
    void OnPop() override { Note("Pop"); }
    void OnDisappear() override { Note("Disappear"); }
    void OnAppear() override { Note("Appear"); }
    void OnHide() override { Note("Hide"); }
    void OnShow() override { Note("Show"); }

private:
    void Note(const std::string& event) { journal.push_back(WindowTitle + " " + event); }

    std::vector<std::string>& journal;
};

// SetMainScreenType gets a type and no arguments, so the journal reaches the constructor through a
// static pointer. The constructor dereferences it, so it must be set before a Root is made.
class Root : public Journaled {
public:
    inline static std::vector<std::string>* Journal = nullptr;

    Root() : Journaled("Root", *Journal) {}
};

// Adds no constants of its own and serves as something to save. Describe opens its constructor to
// the archive audience.
struct Tuning : DefaultGameplayConfigurationConstants {
    static void Describe(Base::TypeBuilder<Tuning>& type) {
        type.Extends<DefaultGameplayConfigurationConstants>().Constructible(Base::Audience::Archives);
    }

    std::shared_ptr<IConstants> ResetToDefaults() override { return std::make_shared<Tuning>(); }
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }
};

class DisplayerTest : public testing::Test, protected Testing::ConsoleFixture {
protected:
    DisplayerTest()
        : ConsoleFixture([] {
              Ui::RegisterTypes();
              RegisterTypes();
              Base::TypeRegistry::Instance().Add<Tuning>();
          }) {
        // A new fixture is built for each test, so the pointer is set anew to the list of the test
        // that is about to run.
        Root::Journal = &journal;
        DesignConsoleDisplayer::SetMainScreenType<Root>();
    }

    static bool ConsoleOpen() { return !Motor::Scene::Instance().FindComponents<DesignConsoleDisplayer>().empty(); }

    std::vector<std::string> journal;
};

TEST_F(DisplayerTest, TheStackOutlivesTheWindowAndEachScreenHearsWhatHappensToIt) {
    Open();
    Press("Deeper");
    Press("Deeper");
    EXPECT_EQ(gui.Texts(Testing::ScriptedGui::Kind::Window), std::vector<std::string>{"Root++"});
    Press("Back");
    Press("Dismiss");
    EXPECT_FALSE(ConsoleOpen());
    // Show and Hide follow the window and reach the top screen alone, while Disappear and Appear
    // tell a screen that another covers or uncovers it. The covered screen hears Disappear before
    // the new one hears Push. "Root+" gets the Hide because it is on top when "Dismiss" is
    // pressed.
    EXPECT_THAT(journal, ElementsAre("Root Push", "Root Show", "Root Disappear", "Root+ Push", "Root+ Disappear",
                                     "Root++ Push", "Root++ Pop", "Root+ Appear", "Root+ Hide"));

    // Opening again resumes the screen, and ignores the one offered.
    journal.clear();
    Open(std::make_shared<DesignConsoleScreen>("Offered"));
    EXPECT_TRUE(gui.Shows("Root+"));
    EXPECT_FALSE(gui.Shows("Offered"));
    Press("Back");
    // On the root there is only "Dismiss", which does not tell the root that it hides.
    EXPECT_FALSE(gui.Shows("Back"));
    Press("Dismiss");
    EXPECT_THAT(journal, ElementsAre("Root+ Show", "Root+ Pop", "Root Appear"));

    // Popping the root closes the window and leaves the root current, to be shown without a new push.
    journal.clear();
    DesignConsoleDisplayer& window = Open();
    window.PopScreen();
    world.Step();
    EXPECT_FALSE(ConsoleOpen());
    Open();
    EXPECT_THAT(journal, ElementsAre("Root Show", "Root Pop", "Root Show"));
}

TEST_F(DisplayerTest, OnlyOneWindowIsOpenAtATimeAndTheGameGetsNoInputMeanwhile) {
    // A button with the "Switch" behavior stays selected after a tap, so Selected() tells later
    // whether a tap got through.
    Motor::SceneObject& screen = Testing::MakeTouchScreen(
        R"({"Play": {"SizeBehavior": {"LayoutSize": [4, 2]}, "ControlLayer": {}, "Button": {"Behavior": "Switch"}}})");
    const auto& events = world.Add<Motor::EventSystem>();
    Ui::Button& play = *screen.Find("Play")->GetComponent<Ui::Button>();
    // The dispatcher is looked up on each call, because the one of the first scene is destroyed
    // halfway through the test.
    const auto touchesOn = [] { return Motor::Camera::Main()->GetComponent<Ui::TouchDispatcher>()->Enabled(); };
    Testing::Finger finger(world);

    Open();
    Open();
    EXPECT_EQ(Motor::Scene::Instance().FindComponents<DesignConsoleDisplayer>().size(), 1u);
    finger.Tap(play);
    EXPECT_FALSE(play.Selected());
    EXPECT_FALSE(events.Enabled() || touchesOn());

    // A scene that comes meanwhile brings a dispatcher of its own, which waits too.
    screen.Parent()->Destroy();
    world.Step();
    // The first button went with its screen, so its reference is dead from here on and the new one
    // takes its place.
    Ui::Button& next = *Testing::MakeTouchScreen(
                            R"({"Play": {"SizeBehavior": {"LayoutSize": [4, 2]}, "ControlLayer": {},
                                 "Button": {"Behavior": "Switch"}}})")
                            .Find("Play")
                            ->GetComponent<Ui::Button>();
    world.Step();
    finger.Tap(next);
    EXPECT_FALSE(next.Selected() || touchesOn());

    // A dialog that is still open keeps the input after the console has closed, and gives it back as it goes.
    GUIDialog& dialog = GUIDialog::ShowAlert(Motor::SceneObject::Create(), "Sure?", "", "OK", {});
    Press("Dismiss");
    EXPECT_FALSE(touchesOn());
    dialog.Dismiss(GUIDialog::Result::Yes);
    // The input is checked two frames after the dialog is dismissed, not in the same moment.
    world.StepFrames(2);
    EXPECT_TRUE(events.Enabled() && touchesOn());
    finger.Tap(next);
    EXPECT_TRUE(next.Selected());
}

TEST_F(DisplayerTest, ClosingSavesTheConstantsToTheSlotInUse) {
    GameplayConfigurationConstantsManager::Initialize<Tuning>(-1);
    // The preference is written after Initialize, so a file in slot 2 shows that saving follows
    // the preference and not the -1 given above.
    Motor::Preferences::SetInt(GameplayConfigurationConstantsManager::PlayerPrefsSaveSlotKey, 2);
    Open();
    EXPECT_TRUE(gui.Shows("Dismiss"));
    Press("Dismiss");
    EXPECT_FALSE(ConsoleOpen());
    EXPECT_TRUE(GameplayConfigurationConstantsManager::GetSaveFileExists(2));
}

TEST_F(DisplayerTest, AScreenThatFailsInEveryPassShowsWhyAndIsLoggedOncePerFailure) {
    class Failing : public DesignConsoleScreen {
    public:
        void OnGUI(DesignConsoleDisplayer& displayer) override {
            // The base draws its controls before the throw, so "Above" is already on the window
            // when the pass fails.
            DesignConsoleScreen::OnGUI(displayer);
            throw Base::RangeError(Reason);
        }
        std::string Reason = "No <b>such</b> %s";
    };
    const auto failing = std::make_shared<Failing>();
    failing->AddText("Above");
    Open(failing);
    world.StepFrames(3);
    EXPECT_TRUE(gui.Shows("Above"));
    // The window shows the reason without its bold tags and leaves "%s" as it is, while the log
    // further down keeps the tags.
    EXPECT_TRUE(gui.Shows("No such %s"));
    EXPECT_TRUE(gui.Shows("Dismiss"));
    // Three frames with one reason make one log entry, and a changed reason counts as a new
    // failure. Six failing frames therefore leave two entries.
    failing->Reason = "Another";
    world.StepFrames(3);
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre(testing::HasSubstr("No <b>such</b> %s"), testing::HasSubstr("Another")));
}

TEST_F(DisplayerTest, ScreensMayPopOrEmptyThemselvesInsideTheirOwnHandlers) {
    using Click = DesignConsoleButtonControl::ButtonClickParameters;
    std::string said;
    DesignConsoleDisplayer& window = Open();
    // Not made by make_shared, whose single block would outlive the screen for the sake of the weak pointer below,
    // and so hide a read of a screen that has gone.
    std::shared_ptr<DesignConsoleScreen> leaving(new DesignConsoleScreen("Leaving"));
    leaving->AddButton("Empty", [&said](const Click& click) {
        // This removes the very button whose handler is running, and the next statement still uses
        // the handler's capture. The callback must therefore outlive its button until it returns.
        click.Screen->RemoveAllControls();
        click.Screen->AddButton("Leave", [&said](const Click& again) {
            again.Displayer->PopScreen();
            // Its screen is off the stack and held by nobody else, and yet still whole.
            said = again.Screen->WindowTitle;
        });
    });
    leaving->AddText("Below");
    const std::weak_ptr<DesignConsoleScreen> gone = leaving;
    // The test gives up its own pointer, so the stack is the last owner and the weak pointer can
    // expire after the pop.
    window.PushScreen(std::move(leaving));
    world.Step();

    Press("Empty");
    EXPECT_FALSE(gui.Shows("Below"));
    Press("Leave");
    EXPECT_EQ(said, "Leaving");
    EXPECT_TRUE(gone.expired());
    EXPECT_THAT(gui.Texts(Testing::ScriptedGui::Kind::Window), ElementsAre("Root"));
}

TEST_F(DisplayerTest, TheWindowStartsInTheMiddleAndADragScrollsWithoutClicking) {
    const auto screen = std::make_shared<DesignConsoleScreen>("Long");
    int clicks = 0;
    screen->AddButton("Tap", [&clicks] { ++clicks; });
    DesignConsoleDisplayer& window = Open(screen);
    const float width = static_cast<float>(Motor::Screen::Width());
    const float height = static_cast<float>(Motor::Screen::Height());
    // The margins are an eighth of the screen and the size is three quarters, both cut to whole
    // pixels. A width of 1001 gives an offset of 125 (from 125.125) and a width of 750 (from
    // 750.75).
    EXPECT_EQ(window.WindowRect(), (Motor::Rect{std::trunc(width / 8), std::trunc(height / 8),
                                                std::trunc(width * 0.75f), std::trunc(height * 0.75f)}));

    Motor::InputQueue& input = Motor::InputQueue::Instance();
    const Motor::Vector2 inside{width / 2, height / 2};
    // The click is sent while the finger is still down and after it has moved, so the window can
    // tell from the distance whether it was a tap or a scroll.
    const auto drag = [&](float by) {
        input.FingerDown(0, inside);
        world.Step();
        input.FingerMoved(0, inside + Motor::Vector2(0, by));
        world.Step();
        gui.Click("Tap");
        input.FingerUp(0, inside + Motor::Vector2(0, by));
        world.StepFrames(2);
    };
    // On a screen 768 high this moves 12 pixels and still clicks. The second drag moves 96 and
    // scrolls instead, so the count stays at 1.
    drag(height / 64);
    EXPECT_EQ(clicks, 1);
    drag(height / 8);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
