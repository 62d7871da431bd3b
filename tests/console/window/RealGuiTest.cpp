/*
 * Runs the console's screens through ImGui, on a render backend that discards what it is given, so
 * the tests need no graphics device. Input goes in through the engine's queue as keys, characters
 * and finger positions, and the world is stepped so that ImGui sees it frame by frame. Results are
 * read from the values that screens report, from the window's rectangle and from the errors
 * logged. Two of the tests push many screens in turn over one window, with names and texts picked
 * to upset formatting, and expect an empty error log at the end. Errors that the preparation
 * causes must be taken beforehand, or they would count against the screens.
 */
#include "config/RegisterTypes.h"
#include "config/items/InventoryItem.h"
#include "config/items/InventoryItemDatabase.h"
#include "console/backend/DesignConsoleAdsScreen.h"
#include "console/backend/DesignConsoleOndrelScreen.h"
#include "console/backend/DesignConsoleRemoteCacheScreen.h"
#include "console/browser/DesignConsoleSceneBrowser.h"
#include "console/config/DesignConsoleConfigurationFileScreen.h"
#include "console/editors/DesignConsoleEditorScreen.h"
#include "console/objects/DesignConsoleEditMotorObjectScreen.h"
#include "console/objects/DesignConsoleEditSpriteScreen.h"
#include "console/screens/DesignConsoleFontsScreen.h"
#include "console/screens/DesignConsoleGraphicsScreen.h"
#include "console/screens/DesignConsoleLoggingScreen.h"
#include "console/screens/DesignConsoleMainScreen.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "console/window/DesignConsoleScreen.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/backend/RenderBackend.h"
#include "engine/gui/imgui/ImGuiBackend.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <cmath>

// Typing, dragging and what ImGui itself would choke on are the real GUI's business, so these are worked through it.
namespace Zarel::Util::DesignConsole {
namespace {

// Gives the engine a size and texture ids and drops the rest. The size follows Screen, so the
// layout agrees with the screen that the tests compute their positions from.
class UnseenBackend final : public Motor::RenderBackend {
    Motor::PixelSize OutputSize() const override { return {Motor::Screen::Width(), Motor::Screen::Height()}; }
    // The counter is raised before use, so the first id is 1 and no two textures share one.
    Motor::TextureId CreateTexture(Motor::PixelSize, TextureUse) override { return Motor::TextureId{++textures}; }
    void WriteTexture(Motor::TextureId, int, int, const Motor::Bitmap&) override {}
    void DestroyTexture(Motor::TextureId) override {}
    void Draw(const Motor::DrawList&) override {}
    Motor::Bitmap ReadPixels() override { return {}; }
    void Present() override {}

    std::uint32_t textures = 0;
};

// The backend is declared first because Display is built from a reference to it. Members are
// destroyed in reverse, so the display also goes before the backend it refers to.
struct Monitor {
    UnseenBackend Backend;
    Motor::Display Display{Backend};
};

class RealGui : public testing::Test {
protected:
    Testing::World world;
    // Initialized after world, as it is declared after it. The GUI itself belongs to the services,
    // and the reference is kept for moving the keyboard focus.
    Motor::Gui& gui =
        Base::Services::Emplace<Motor::Gui, Motor::Im::ImGuiBackend>(Base::Services::Get<Monitor>().Display);
};

TEST_F(RealGui, HalfANumberStaysInTheFieldUntilItReadsAsOne) {
    Motor::InputQueue& input = Motor::InputQueue::Instance();
    const auto press = [&](Motor::Key key) {
        input.KeyDown(key);
        input.KeyUp(key);
        world.StepFrames(2);
    };
    // One character at a time, with frames between, so that the field is judged in each half-typed
    // state. Sent as one piece, "2.5" would not have to pass through "2" and "2.".
    const auto type = [&](std::string_view keys) {
        for (const char key : keys) {
            input.Type(std::string(1, key));
            world.StepFrames(2);
        }
    };

    float value = 0;
    std::vector<float> told;
    const auto screen = std::make_shared<DesignConsoleScreen>("Typing");
    screen->AddFloatTextField(
        "Value", -10, 10, [&] { return value; },
        [&](float given) {
            told.push_back(given);
            value = given;
        });
    DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject::Create(), screen);
    // Typed characters go to the field that has the keyboard, so the focus is asked for first and
    // gets ten frames to arrive.
    gui.FocusNextField();
    world.StepFrames(10);

    // The field starts with the text of 0, so the cursor goes to the end and one Backspace empties
    // it.
    press(Motor::Key::End);
    press(Motor::Key::Backspace);
    type("-5");
    EXPECT_EQ(value, -5);
    // The two deletions leave "-" and then nothing. Neither reads as a number, so the value stays
    // -5 meanwhile and the callback is not called.
    press(Motor::Key::Backspace);
    press(Motor::Key::Backspace);
    type("2.5");
    EXPECT_EQ(value, 2.5f);
    // "-" told nothing and "-5" told -5. Then "2" and "2." both read as 2, and "2.5" ends the
    // list. Had the field rewritten "2." as "2", the last key would have made 25.
    EXPECT_THAT(told, testing::ElementsAre(-5, 2, 2, 2.5f));
}

TEST_F(RealGui, NoTitleTextBoundOrFailureBringsTheConsoleDown) {
    class Failing : public DesignConsoleScreen {
    public:
        Failing() : DesignConsoleScreen("") {}
        void OnGUI(DesignConsoleDisplayer& displayer) override {
            DesignConsoleScreen::OnGUI(displayer);
            // Percent signs would be read as directives if the message were used as a format, "##"
            // starts the hidden part of an ImGui label, and the last byte is not valid UTF-8.
            throw std::runtime_error("%s%n ## \xff");
        }
    };
    const auto screen = std::make_shared<Failing>();
    screen->AddText("%s%n ##x \xff\xfe <color=red>", false);
    screen->AddText("%d ##", true);
    screen->AddButton("##", [] {});
    // Neither a width nor a position along the bar can be computed from infinite bounds and a
    // value that is not a number.
    screen->AddSlider("Unbounded", -INFINITY, INFINITY, NAN, [](float) {});
    // The largest float is about 3.4e38, so doubling this value twice already gives infinity.
    screen->AddDynamicRangeSlider("Huge", 1e38f, [](float) {});
    screen->AddTextField(std::string("%s"), "##", [](const std::string&) {});
    DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject::Create(), screen);
    world.StepFrames(5);
    // ImGui demands a positive time step after its first frame, so a step of zero is put between
    // ordinary ones.
    world.Step(0);
    world.StepFrames(5);
    // The screen throws the same message throughout, and the repetition still makes one log entry.
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("%s%n ##")));
}

TEST_F(RealGui, AWindowDraggedPastTheEdgeComesBack) {
    DesignConsoleDisplayer& window = DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject::Create(),
                                                                               std::make_shared<DesignConsoleScreen>());
    world.StepFrames(10);
    const Motor::Rect start = window.WindowRect();
    const float height = static_cast<float>(Motor::Screen::Height());
    // From the top left, like the GUI; the strip along the window's top is where it is grabbed.
    const auto drag = [&](Motor::Vector2 from, Motor::Vector2 to) {
        // The input queue counts y from the bottom, so the height is turned over. On a screen 768
        // high, a grip 4 pixels below the top is a finger at 764.
        Motor::InputQueue::Instance().FingerDown(0, {from.x, height - from.y});
        Motor::InputQueue::Instance().FingerUp(0, {to.x, height - to.y});
        world.StepFrames(4);
    };
    const Motor::Vector2 grip = start.Min() + Motor::Vector2(start.Width / 2, 4);
    // The window would end far beyond the top left corner and is held at the origin instead.
    drag(grip, grip - Motor::Vector2(2000, 2000));
    EXPECT_EQ(window.WindowRect().Min(), Motor::Vector2(0, 0));
    // The window now lies at the origin, so the grip is worked out from its width alone and no
    // longer from where it started.
    drag(Motor::Vector2(start.Width / 2, 4), Motor::Vector2(start.Width / 2 + 4000, 4000));
    EXPECT_EQ(window.WindowRect().Max(), Motor::Screen::Size());
    // Being held at an edge moves the window and does not shrink it.
    EXPECT_EQ(window.WindowRect().Size(), start.Size());
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole

namespace Zarel::Util::DesignConsole {
namespace {

TEST_F(RealGui, EveryScreenOfTheConsoleDrawsThroughTheRealGui) {
    // Switched on before the warnings are written, so that the logging screen has lines to draw.
    DesignConsoleLoggingScreen::SetReadingLogs(true);
    // Each line comes three times, so the log also holds repeated entries. They mix format
    // directives, unbalanced or malformed tags and broken UTF-8.
    for (const char* line : {"%s%n ##x", "</color><b><size=99999>", "\xff\xfe half \xe2\x82", "<color=#zzzzzz>"})
        for (int i = 0; i < 3; ++i)
            Motor::Log::Warning(line);
    Motor::Quality::Instance().SetLevel(2);
    Motor::SceneObject& tree = Motor::SceneObject::Create("Tree");
    Motor::SceneObject::Create("Leaf", tree);

    auto root = std::make_shared<DesignConsoleMainScreen>();
    root->AddSupplementaryScreens();
    DesignConsoleDisplayer& window = DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject::Create(), root);
    // The list is built after the window, which the graphics screen takes as an argument. It also
    // keeps the screens alive after they are popped.
    const std::vector<std::shared_ptr<DesignConsoleScreen>> screens{
        std::make_shared<DesignConsoleVersionScreen>(),
        std::make_shared<DesignConsoleSaveScreen>(),
        std::make_shared<DesignConsoleSaveSlotScreen>(0),
        std::make_shared<DesignConsolePlayerSettingsScreen>(),
        std::make_shared<DesignConsoleLoggingScreen>(),
        std::make_shared<DesignConsoleGraphicsScreen>(window),
        std::make_shared<DesignConsoleFontsScreen>(),
        std::make_shared<DesignConsoleBrowseGameObjectsScreen>("All"),
        std::make_shared<DesignConsoleBrowseComponentsScreen>(tree),
        std::make_shared<DesignConsoleEditComponentScreen>(tree.GetTransform()),
        std::make_shared<DesignConsoleOndrelScreen>(),
        std::make_shared<DesignConsoleAdsScreen>(),
        std::make_shared<DesignConsoleAdPointScreen>("%s##<b>"),
        std::make_shared<DesignConsoleRemoteCacheScreen>(),
    };
    world.StepFrames(3);
    for (const auto& screen : screens) {
        // Each screen lies directly on the root while it is drawn. The step after the pop runs the
        // root again before the next push, so a failure on the way back is logged as well.
        window.PushScreen(screen);
        world.StepFrames(3);
        window.PopScreen();
        world.Step();
    }
    Motor::Quality::Instance().SetLevel(1);
    // The lines written at the start are warnings and do not count here.
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole

namespace Zarel::Util::DesignConsole {
namespace {

/// Members that the object editor converts from text.
class Dial final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Dial>& type) {
        type.Extends<Motor::Component>();
        // The editor finds the fields through this audience, and the names given here are those by
        // which a test hides one of them.
        type.For(Base::Audience::Console).Field("Count", &Dial::Count).Field("Speed", &Dial::Speed);
    }

    int Count = 0;
    float Speed = 0;
};

TEST_F(RealGui, TheObjectEditorTakesHalfANumberOnlyOnceItReadsAsOne) {
    Base::TypeRegistry::Instance().Add<Dial>();
    Dial& dial = Motor::SceneObject::Create("Dial").AddComponent<Dial>();
    DesignConsoleDisplayer& window = DesignConsoleDisplayer::ShowDesignConsole(
        Motor::SceneObject::Create(), std::make_shared<DesignConsoleScreen>("Root"));
    Motor::InputQueue& input = Motor::InputQueue::Instance();
    const auto press = [&](Motor::Key key) {
        input.KeyDown(key);
        input.KeyUp(key);
        world.StepFrames(2);
    };
    // Each field in turn is the only one, and has the keyboard.
    const auto type = [&](const char* hidden, std::string_view keys) {
        // The list names the field to leave out, so the keys go to the other one: hiding "Speed"
        // edits Count. With both shown, the focus would have to be steered between them.
        window.PushScreen(std::make_shared<DesignConsoleEditMotorObjectScreen>(Base::ObjectRef::To(dial), "Dial",
                                                                               std::vector<std::string>{hidden}));
        gui.FocusNextField();
        world.StepFrames(10);
        press(Motor::Key::End);
        press(Motor::Key::Backspace);
        for (const char key : keys) {
            input.Type(std::string(1, key));
            world.StepFrames(2);
        }
        // The editor is taken down after each use, so the next call starts with a new one and its
        // own hidden field.
        window.PopScreen();
        world.Step();
    };
    type("Speed", "-5");
    EXPECT_EQ(dial.Count, -5);
    // "-" alone does not read as a number: it is logged once, and stays in the field.
    EXPECT_THAT(world.TakeErrors(), testing::Contains(testing::HasSubstr("\"-\"")));
    type("Count", "2.5");
    EXPECT_EQ(dial.Speed, 2.5f);
    // Empties the log without expecting anything of it, as the second field may have logged
    // half-typed text too.
    world.TakeErrors();
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole

namespace Zarel::Util::DesignConsole {
namespace {

// A configuration screen without a loader, for drawing alone.
class RealGuiConfigScreen final : public DesignConsoleConfigurationFileScreen<Config::ConfigurationFile> {
public:
    // The rows are built here and not in a base constructor, because virtual calls made there
    // would not yet reach the overrides of this class.
    RealGuiConfigScreen() { BuildRows(); }
    Config::ConfigurationFileLoader<Config::ConfigurationFile>* Loader() override { return nullptr; }
    void Reinitialize() override {}
};

TEST_F(RealGui, TheObjectAndConfigurationScreensShowWhatFilesHoldAsText) {
    // The types must be known before the file is read, as its inventory entries name theirs.
    Config::RegisterTypes();
    const auto file = Testing::UseConfiguration(R"({"revision": 1,
        "values": {"%s%n": {"##x": 1, "<b>": {"</color><size=99999>": -3}}, "{0}": 2},
        "inventory": [{"type": "generic", "id": "a", "name": "</color><b><size=99999>"},
                      {"type": "generic", "id": "b", "name": "%s%n ##"}]})");
    // Such names are not published as variables, but they are listed.
    EXPECT_THAT(world.TakeErrors(), testing::Each(testing::HasSubstr("is not published")));
    // JSON has to be valid UTF-8, so these bytes are put in by hand after the file has been read.
    file->Inventory->Get("b")->Description = "\xff\xfe half \xe2\x82";
    Dial& dial = Motor::SceneObject::Create("<color=#zzzzzz>").AddComponent<Dial>();
    auto& renderer = Motor::SceneObject::Create("Card").AddComponent<Motor::SpriteRenderer>();
    renderer.Sprite = Motor::Sprite::Create(Motor::Texture::CreateTarget(30, 10, "%s <b>"));
    Base::TypeRegistry::Instance().Add<Dial>();

    using Base = DesignConsoleConfigurationFileScreenBase;
    // The alias above hides the namespace Base inside this function, so the namespace is written
    // with leading colons from here on. FindMember's result is dereferenced at once, so "Sprite"
    // has to be a member that the console audience sees.
    const auto member = std::make_shared<DesignConsoleEditMotorObjectScreen::ActuallyField>(
        ::Base::ObjectRef::To(renderer),
        *::Base::TypeOf<Motor::SpriteRenderer>().FindMember("Sprite", ::Base::Audience::Console));
    DesignConsoleDisplayer& window = DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject::Create(),
                                                                               std::make_shared<RealGuiConfigScreen>());
    // The names repeat keys of the JSON above: "%s%n." leads to the nested object, and "{0}" is a
    // plain value.
    const std::vector<std::shared_ptr<DesignConsoleScreen>> screens{
        std::make_shared<Base::DesignConsoleConfigurationFileListVariablesScreen>("Configuration File", std::nullopt),
        std::make_shared<Base::DesignConsoleConfigurationFileListVariablesScreen>("Configuration File", "%s%n."),
        std::make_shared<Base::DesignConsoleConfigurationFileVariableScreen>("Configuration File", "{0}"),
        std::make_shared<DesignConsoleConfigurationFileBrowserScreen<Config::InventoryItem>>(*file->Inventory,
                                                                                             "Configuration File"),
        std::make_shared<DesignConsoleConfigurationFileItemScreen>(
            "b", ::Base::Variant(::Base::ObjectRef::To(*file->Inventory->Get("b"), file->Inventory->Get("b")))),
        std::make_shared<DesignConsoleEditMotorObjectScreen>(::Base::ObjectRef::To(dial), "<color=#zzzzzz>"),
        std::make_shared<DesignConsoleEditComponentScreen>(renderer),
        std::make_shared<DesignConsoleEditSpriteScreen>(member),
        std::make_shared<DesignConsolePickSpriteScreen>(renderer.Sprite, [](std::shared_ptr<Motor::Sprite>) {}),
    };
    world.StepFrames(3);
    for (const auto& screen : screens) {
        window.PushScreen(screen);
        world.StepFrames(3);
        window.PopScreen();
        world.Step();
    }
    // What loading logged was taken earlier, so an entry found here comes from building or drawing
    // the screens.
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
