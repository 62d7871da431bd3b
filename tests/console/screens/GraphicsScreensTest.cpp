/*
 * Presses the buttons of the graphics and fonts screens and checks what they change outside
 * themselves: the frame rate counter in the scene, the shared quality settings and the stack of
 * screens. Choosing a quality level puts a new graphics screen in the old one's place, so tests
 * check the number of screens below as well as the widgets. The quality settings are one shared
 * instance, which the tests also write directly to see what a newly made screen reads from it.
 */
#include "console/screens/DesignConsoleFontsScreen.h"
#include "console/screens/DesignConsoleGraphicsScreen.h"
#include "engine/RegisterTypes.h"
#include "engine/canvas/CanvasText.h"
#include "engine/graphics/Quality.h"
#include "engine/scene/Scene.h"
#include "engine/text/Font.h"
#include "support/console/ConsoleFixture.h"
#include "ui/RegisterTypes.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;

class GraphicsScreens : public testing::Test, protected Testing::ConsoleFixture {
protected:
    GraphicsScreens() : ConsoleFixture([] { Ui::RegisterTypes(); }) {}

    // Puts a plain screen underneath, so that one screen below is the normal count and "Back" has
    // somewhere to lead. The graphics screen is handed the window it is made in.
    DesignConsoleDisplayer& OpenGraphics() {
        DesignConsoleDisplayer& window = Open(std::make_shared<DesignConsoleScreen>("Below"));
        window.PushScreen(std::make_shared<DesignConsoleGraphicsScreen>(window));
        world.Step();
        return window;
    }

    // The chosen cell of a grid is told from its neighbours only by the accent tone, and the title
    // must match in full.
    bool Selected(const std::string& title) const {
        return std::ranges::any_of(gui.Widgets(), [&](const auto& widget) {
            return widget.Kind == Kind::Button && widget.Text == title && widget.Style.Tone == Motor::GuiTone::Accent;
        });
    }
};

TEST_F(GraphicsScreens, TheCounterComesAndGoesAndOnlyThenHearsItsSmoothing) {
    OpenGraphics();
    // With no counter in the scene the choice has nobody to reach, and it must not create one.
    Press("Smoother");
    EXPECT_FALSE(FrameRateDisplayer::Find());
    Press("Show Frame Rate");
    const auto counter = FrameRateDisplayer::Find();
    ASSERT_TRUE(counter);
    // The new counter starts with its own default, although "Smoother" was pressed before.
    EXPECT_FLOAT_EQ(counter->RC, FrameRateDisplayer::MoreResponsive);
    EXPECT_TRUE(counter->Object().SurvivesSceneLoads());
    // The grid still shows "Smoother", and only a change of cell is heard.
    Press("More responsive");
    Press("Smoother");
    EXPECT_FLOAT_EQ(counter->RC, FrameRateDisplayer::Smoother);

    // A frame of no length is left out, so the rate stays a number.
    world.Step(0);
    EXPECT_TRUE(std::isfinite(counter->FrameRate()));
    // A long run of steady frames lets the smoothed rate settle, so the text is a round number.
    world.StepFor(10);
    EXPECT_EQ(counter->TextBox->Text, "60 fps");

    Press("Show Frame Rate");
    EXPECT_FALSE(FrameRateDisplayer::Find());
}

TEST_F(GraphicsScreens, ChoosingALevelRemakesTheScreenAndCustomShowsEachSetting) {
    DesignConsoleDisplayer& window = OpenGraphics();
    EXPECT_FALSE(gui.Shows("Anti Aliasing"));
    Press("Custom");
    EXPECT_EQ(Motor::Quality::Instance().Level(), 2);
    EXPECT_EQ(DesignConsoleDisplayer::ScreensBelow(), 1u) << "In the old screen's place";
    EXPECT_TRUE(gui.Shows("Anti Aliasing"));
    EXPECT_TRUE(Selected("Off"));
    Press("8X");
    EXPECT_EQ(Motor::Quality::Instance().Settings().AntiAliasing, 8);

    // The cascades' sliders show with their count.
    EXPECT_FALSE(gui.Shows("Cascade 4 Split 1"));
    // Four cascades have three splits between them, so "Split 3" is the last slider, and the
    // slider for two cascades stays hidden.
    Press("four");
    EXPECT_TRUE(gui.Shows("Cascade 4 Split 3"));
    EXPECT_FALSE(gui.Shows("Cascade 2 Split"));
    Press("Always");
    EXPECT_EQ(Motor::Quality::Instance().Settings().AnisotropicFiltering, Motor::AnisotropicFiltering::Always);

    // A screen made anew has no memory of the press, so the cell it marks must come from the
    // settings.
    window.PopScreen();
    window.PushScreen(std::make_shared<DesignConsoleGraphicsScreen>(window));
    world.Step();
    EXPECT_TRUE(Selected("8X"));
    // No cell stands for 3, and the screen falls back to marking "Off".
    Motor::Quality::Instance().Settings().AntiAliasing = 3;
    window.PopScreen();
    window.PushScreen(std::make_shared<DesignConsoleGraphicsScreen>(window));
    world.Step();
    EXPECT_TRUE(Selected("Off"));

    Press("Low");
    EXPECT_FALSE(gui.Shows("Anti Aliasing"));
    // The level was changed twice, yet a single "Back" reaches the root: the remade screens did
    // not pile up.
    Press("Back");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Below");
}

TEST_F(GraphicsScreens, ALevelChosenAfterTheConsoleWasOpenedAgainStillRemakesTheScreen) {
    OpenGraphics();
    Press("Dismiss");
    // The window that made the screen has gone; the one that shows it now takes the new screen.
    Open();
    Press("Custom");
    EXPECT_EQ(Motor::Quality::Instance().Level(), 2);
    EXPECT_EQ(DesignConsoleDisplayer::ScreensBelow(), 1u);
    EXPECT_TRUE(gui.Shows("Anti Aliasing"));
    EXPECT_FALSE(gui.Shows("<color=red>"));
}

TEST_F(GraphicsScreens, TheFontsScreenListsEachFontOfTheSceneOnce) {
    // Two texts share one font and a third is given none here; the exact list of buttons below
    // rules out a second or a blank entry.
    const auto font = Motor::Font::Default();
    for (int i = 0; i < 2; ++i)
        world.Add<Motor::CanvasText>().Font = font;
    world.Add<Motor::CanvasText>();
    Open(std::make_shared<DesignConsoleScreen>("Below")).PushScreen(std::make_shared<DesignConsoleFontsScreen>());
    world.Step();
    EXPECT_EQ(gui.Texts(Kind::Button), (std::vector<std::string>{"Font: " + font->Name, "Back", "Dismiss"}));
    Press("Font: " + font->Name);
    // Headless, the texture holds nothing; the screen still comes and goes, listening as it does.
    EXPECT_EQ(DesignConsoleDisplayer::ScreensBelow(), 2u);
    Press("Back");
    Press("Font: " + font->Name);
    Press("Dismiss");
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
