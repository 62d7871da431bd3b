#include "config/RegisterTypes.h"
#include "config/items/InventoryItem.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "console/browser/DesignConsoleSceneBrowser.h"
#include "console/config/DesignConsoleConfigurationFileScreen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "support/config/Configuration.h"
#include "support/console/ConsoleFixture.h"

#include <gmock/gmock.h>

#include <map>

// Every button of the object editor and of the configuration screens, pressed in turn, down to the screens that
// they open; under the sanitizers this is where a screen that pops or rebuilds itself inside its own handler shows.
namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using File = Config::ConfigurationFile;

/// An item with collections inside collections.
class Crate final : public Config::InventoryItem {
public:
    static void Describe(Base::TypeBuilder<Crate>& type) {
        type.Extends<Config::InventoryItem>();
        type.For(Base::Audience::Console)
            .Field("Rows", &Crate::Rows)
            .Field("Shelves", &Crate::Shelves)
            .Field("Corners", &Crate::Corners);
    }

    Crate(const Base::Dictionary& dict, int index) : InventoryItem(dict, index) {}

    std::vector<std::vector<int>> Rows{{1, 2}, {3}};
    std::map<std::string, std::vector<std::string>> Shelves{{"top", {"a"}}};
    std::array<int, 3> Corners{};
};

struct Tuning final : DefaultGameplayConfigurationConstants {
    std::shared_ptr<IConstants> ResetToDefaults() override { return std::make_shared<Tuning>(); }
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }
};

class WalkedConfigScreen final : public DesignConsoleConfigurationFileScreen<File> {
public:
    explicit WalkedConfigScreen(Config::ConfigurationFileLoader<File>& loader) : loader(loader) { BuildRows(); }

    Config::ConfigurationFileLoader<File>* Loader() override { return &loader; }
    void Reinitialize() override { loader.LoadCustomData(Testing::DictionaryOf(Json)); }

    static constexpr std::string_view Json = R"({"revision": 3, "values": {"A": {"B": {"C": 0.5}}, "D": -2},
        "inventory": [{"type": "crate", "id": "crate", "name": "Crate"}, {"type": "generic", "id": "x", "name": "X"}],
        "store": [{"type": "bundle", "id": "hints", "name": "Hints", "price": "$5", "contents": {"inv": "x"}}]})";

private:
    Config::ConfigurationFileLoader<File>& loader;
};

class ConsoleWalk : public testing::Test, protected Testing::ConsoleFixture {
protected:
    ConsoleWalk()
        : ConsoleFixture([] {
              Config::RegisterTypes();
              Base::TypeRegistry::Instance().Add<Crate>();
              GameplayConfigurationConstantsManager::SetInstance(std::make_shared<Tuning>());
              Config::InventoryItemDatabase::AddItemFactory(
                  [](int index, const std::string& type, Base::Dictionary& dict, File&) {
                      return type == "crate" ? std::make_shared<Crate>(dict, index) : nullptr;
                  });
          }) {}

    int Occurrences(const std::string& text) const {
        return static_cast<int>(std::ranges::count_if(gui.Widgets(), [&](const auto& widget) {
            return (widget.Kind == Kind::Button || widget.Kind == Kind::Toggle) && widget.Text == text;
        }));
    }

    /// Presses each button and toggle of the screen shown, walks what each opens, and comes back.
    void Walk(int depth) {
        const std::size_t level = Displayer::ScreensBelow();
        std::vector<std::pair<std::string, int>> targets;
        std::map<std::string, int> seen;
        for (const auto& widget : gui.Widgets())
            if ((widget.Kind == Kind::Button || widget.Kind == Kind::Toggle) && widget.Text != "Back" &&
                widget.Text != "Dismiss")
                targets.emplace_back(widget.Text, seen[widget.Text]++);
        for (const auto& [text, index] : targets) {
            // An earlier press may have rebuilt the screen without it.
            if (stuck || Occurrences(text) <= index || ++Presses > 400)
                continue;
            gui.Click(text, index);
            world.StepFrames(2);
            if (Displayer::ScreensBelow() > level && depth > 0)
                Walk(depth - 1);
            while (Displayer::ScreensBelow() > level && !stuck) {
                stuck = Occurrences("Back") == 0;
                if (stuck)
                    ADD_FAILURE() << "No way back after " << text;
                else
                    Press("Back");
            }
        }
    }

    int Presses = 0;
    bool stuck = false;
};

TEST_F(ConsoleWalk, EveryButtonOfTheConfigurationScreensAndTheEditorsBehindThem) {
    Config::ConfigurationFileLoader<File> loader("game", std::make_unique<Config::JSONConfigurationFileReader>(),
                                                 "ftp://default/{0}", "file:///test/{0}");
    loader.LoadCustomData(Testing::DictionaryOf(WalkedConfigScreen::Json));
    Open(std::make_shared<WalkedConfigScreen>(loader));

    // Nested collections first, by hand: a list inside a list, and its growth seen from the item.
    Press("Browse Inventory Items");
    Press("Crate");
    Press("Rows (list of 2 items)");
    Press("[0] (list of 2 items)");
    Press("Add Item");
    gui.Enter("7", 2);
    world.StepFrames(2);
    Press("Back");
    EXPECT_TRUE(gui.Shows("[0] (list of 3 items)"));
    Press("Back");
    const auto crate = File::Instance()->Inventory->Get<Crate>("crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->Rows, (std::vector<std::vector<int>>{{1, 2, 7}, {3}}));
    // A list that cannot be none refuses it, and the tester can still leave its editor.
    Press("Rows (list of 2 items)");
    Press("[1] (list of 1 items)");
    Press("Delete list (set to null)");
    EXPECT_TRUE(gui.Shows("List is null"));
    Press("Back");
    Press("Back");
    EXPECT_THAT(world.TakeErrors(), testing::Each(testing::HasSubstr("Cannot convert List")));
    EXPECT_TRUE(gui.Shows("Rows (list of 2 items)"));
    EXPECT_EQ(crate->Rows, (std::vector<std::vector<int>>{{1, 2, 7}, {3}}));
    Press("Shelves (dictionary of 1 items)");
    Press("top (list of 1 items)");
    gui.Enter("b");
    world.StepFrames(2);
    Press("Back");
    Press("Back");
    EXPECT_EQ(crate->Shelves.at("top"), std::vector<std::string>{"b"});
    Press("Back");
    Press("Back");

    Walk(5);
    EXPECT_GT(Presses, 30);
    // Lists and dictionaries set to none, or holding none, are refused by members that cannot hold it.
    EXPECT_THAT(world.TakeErrors(), testing::Each(testing::HasSubstr("Cannot convert")));
    // With the file gone, each of the screens says so.
    loader.LoadCustomData(nullptr);
    Walk(3);
    world.TakeErrors();
    GameplayConfigurationConstantsManager::SetInstance(nullptr);
}

TEST_F(ConsoleWalk, EveryButtonOfTheObjectEditorWhileItsObjectLivesAndAfter) {
    Motor::SceneObject& card = Motor::SceneObject::Create("Card");
    auto& renderer = card.AddComponent<Motor::SpriteRenderer>();
    const auto face = Motor::Sprite::Create(Motor::Texture::CreateTarget(20, 10, "face"));
    const auto back = Motor::Sprite::Create(Motor::Texture::CreateTarget(10, 20, "back"));
    renderer.Sprite = face;
    Displayer& window = Open(std::make_shared<DesignConsoleScreen>("Root"));
    // The console's own object stays out of it: switching it off would close the console.
    window.PushScreen(std::make_shared<DesignConsoleBrowseGameObjectsScreen>("Card", card));
    world.Step();
    Walk(4);
    EXPECT_GT(Presses, 10);

    window.PushScreen(std::make_shared<DesignConsoleEditComponentScreen>(renderer));
    world.Step();
    Press("Sprite : face");
    Press("Pick New Sprite");
    // Gone while its picker is open: every screen down to the editor says so and nothing is stored.
    card.Destroy();
    world.StepFrames(2);
    Presses = 0;
    Walk(2);
    world.TakeErrors();
    Press("Back");
    EXPECT_TRUE(gui.Shows("destroyed"));
    Press("Back");
    EXPECT_TRUE(gui.Shows(DesignConsoleEditMotorObjectScreen::DestroyedText));
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
