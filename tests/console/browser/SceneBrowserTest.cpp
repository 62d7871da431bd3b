#include "console/browser/DesignConsoleSceneBrowser.h"
#include "engine/scene/Scene.h"
#include "support/console/ConsoleFixture.h"
#include "ui/RegisterTypes.h"
#include "ui/text/TextBox.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;

/// A component whose members name the engine's shortcuts.
class Shortcuts final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Shortcuts>& type) {
        type.Extends<Motor::Component>();
        type.For(Base::Audience::Console)
            .Field("renderer", &Shortcuts::renderer)
            .Field("particleSystem", &Shortcuts::particleSystem)
            .Field("Speed", &Shortcuts::Speed);
    }

    int renderer = 0;
    int particleSystem = 0;
    int Speed = 3;
};

class SceneBrowser : public testing::Test, protected Testing::ConsoleFixture {
protected:
    SceneBrowser()
        : ConsoleFixture([] {
              Ui::RegisterTypes();
              Base::TypeRegistry::Instance().Add<Shortcuts>();
          }) {
        for (const char* name : {"A", "B"}) {
            Motor::SceneObject& root = Motor::SceneObject::Create(name);
            for (const char* child : {"1", "2", "3"})
                Motor::SceneObject::Create(std::string(name) + child, root);
        }
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const std::string& text : gui.Texts(Kind::Toggle))
            if (text != "active")
                rows.push_back(text);
        return rows;
    }
};

TEST_F(SceneBrowser, AllObjectsShareTheirExpansionByPlaceAndSwitchOnAndOff) {
    Open(std::make_shared<DesignConsoleScreen>("Root"))
        .PushScreen(std::make_shared<DesignConsoleBrowseGameObjectsScreen>("Scene"));
    world.Step();
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Scene Configuration");
    EXPECT_TRUE(gui.Shows(Motor::Scene::Instance().Name()));
    EXPECT_THAT(Rows(), testing::IsSupersetOf({"  A", "  B"}));
    EXPECT_FALSE(gui.Shows("A1"));

    Press("  A");
    EXPECT_THAT(Rows(), testing::IsSupersetOf({"      A1", "      A3"}));
    // The third child of A and of B sit in the same place.
    Press("      A3");
    Press("  B");
    const auto rows = Rows();
    const auto b3 = std::ranges::find(rows, "      B3");
    ASSERT_NE(b3, rows.end());
    EXPECT_TRUE(std::ranges::any_of(gui.Widgets(), [](const auto& widget) {
        return widget.Kind == Kind::Toggle && widget.Text == "      B3" && widget.Value == 1;
    }));

    Motor::SceneObject& a2 = *Motor::Scene::Instance().Find("A/A2");
    // Each row has its own "active" box.
    const auto row = [this] {
        const auto names = Rows();
        return static_cast<int>(std::ranges::find(names, "      A2") - names.begin());
    };
    Press("active", row());
    EXPECT_FALSE(a2.ActiveSelf());
    Press("active", row());
    EXPECT_TRUE(a2.ActiveSelf());
}

TEST_F(SceneBrowser, ARootThatIsDestroyedLeavesOneLine) {
    Motor::SceneObject& a = *Motor::Scene::Instance().Find("A");
    Open(std::make_shared<DesignConsoleScreen>("Root"))
        .PushScreen(std::make_shared<DesignConsoleBrowseGameObjectsScreen>("A", a));
    world.Step();
    EXPECT_THAT(Rows(), ElementsAre("A"));
    a.Destroy();
    world.StepFrames(2);
    EXPECT_TRUE(gui.Shows(DesignConsoleBrowseGameObjectsScreen::LeftSceneText));
}

TEST_F(SceneBrowser, ComponentsAreSwitchedAndEditedAndTheirDestructionIsSaid) {
    Motor::SceneObject& a1 = *Motor::Scene::Instance().Find("A/A1");
    auto& shortcuts = a1.AddComponent<Shortcuts>();
    Open(std::make_shared<DesignConsoleScreen>("Root"))
        .PushScreen(std::make_shared<DesignConsoleBrowseGameObjectsScreen>("A", *Motor::Scene::Instance().Find("A")));
    world.Step();
    Press("A");
    Press("edit", 1);
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "A1 Components");
    // The transform has no switch of its own, and yet an editor.
    EXPECT_TRUE(gui.Shows("Transform"));
    EXPECT_THAT(gui.Texts(Kind::Toggle), ElementsAre("Shortcuts"));
    Press("Shortcuts");
    EXPECT_FALSE(shortcuts.Enabled());

    Press("edit", 1);
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "A1:Shortcuts");
    EXPECT_FALSE(gui.Shows("renderer"));
    EXPECT_FALSE(gui.Shows("particleSystem"));
    gui.Enter("8");
    world.StepFrames(2);
    EXPECT_EQ(shortcuts.Speed, 8);

    // Inspected while it goes.
    shortcuts.Destroy();
    world.StepFrames(2);
    EXPECT_TRUE(gui.Shows(DesignConsoleEditComponentScreen::DestroyedText));
    Press("Back");
    EXPECT_FALSE(gui.Shows("Shortcuts"));
    a1.Destroy();
    world.StepFrames(2);
    EXPECT_TRUE(gui.Shows(DesignConsoleBrowseComponentsScreen::DestroyedText));
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
