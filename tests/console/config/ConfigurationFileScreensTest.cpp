#include "backend/Ondrel.h"
#include "config/RegisterTypes.h"
#include "config/items/InventoryItem.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "console/config/DesignConsoleConfigurationFileScreen.h"
#include "engine/resources/Resources.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "support/backend/BackendFakes.h"
#include "support/config/Configuration.h"
#include "support/config/ConfigurationSigner.h"
#include "support/console/ConsoleFixture.h"
#include "support/engine/HttpServer.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using File = Config::ConfigurationFile;
using testing::ElementsAre;
using testing::HasSubstr;

/// An inventory item of the game's own, whose place in the list the file gives.
class Potion final : public Config::InventoryItem {
public:
    Potion(const Base::Dictionary& dict, int index)
        : InventoryItem(dict, DictionaryExtensions::Get<int>(&dict, "sort", index)) {}
};

/// Where the overrides are kept.
struct Tuning final : DefaultGameplayConfigurationConstants {
    std::shared_ptr<IConstants> ResetToDefaults() override { return std::make_shared<Tuning>(); }
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }
};

/// The screen as a game derives it, over a loader that downloads nothing: its addresses are not on the web.
class SampleConfigScreen final : public DesignConsoleConfigurationFileScreen<File> {
public:
    explicit SampleConfigScreen(Config::ConfigurationFileLoader<File>* loader) : loader(loader) { BuildRows(); }

    Config::ConfigurationFileLoader<File>* Loader() override { return loader; }
    void Reinitialize() override { loader->LoadCustomData(Testing::DictionaryOf(R"({"revision": 9, "values": {}})")); }

private:
    Config::ConfigurationFileLoader<File>* loader;
};

constexpr std::string_view Values = R"({"revision": 4, "values": {
    "Speed": {"Card": {"Max": 5, "Min": 0.05}, "Deal": 2}, "Lives": 3, "Debt": -250, "Name": "null"},
    "inventory": [{"type": "generic", "id": "hint", "name": "Hint"},
                  {"type": "potion", "id": "red", "name": "Red <b>potion", "sort": 9},
                  {"type": "potion", "id": "blue", "name": "Blue \xff potion", "sort": 5},
                  {"type": "generic", "id": "deck", "name": "Deck"}]})";

class ConfigurationFileScreens : public testing::Test, protected Testing::ConsoleFixture {
protected:
    ConfigurationFileScreens()
        : ConsoleFixture([] {
              Config::RegisterTypes();
              Base::TypeRegistry::Instance().Add<Potion>();
              Testing::ConfigurationSigner::Shared().Trust();
              GameplayConfigurationConstantsManager::SetInstance(std::make_shared<Tuning>());
              Motor::Resources::AddFile("game.json", Base::AsText(Testing::ConfigurationSigner::Shared().Json(
                                                         R"({"revision": 2, "values": {"Lives": 1}})")));
              Config::InventoryItemDatabase::AddItemFactory(
                  [](int index, const std::string& type, Base::Dictionary& dict, File&) {
                      return type == "potion" ? std::make_shared<Potion>(dict, index) : nullptr;
                  });
          }) {}

    std::shared_ptr<SampleConfigScreen> OpenMain() {
        auto screen = std::make_shared<SampleConfigScreen>(&loader);
        Open(screen);
        world.Step();
        return screen;
    }

    std::vector<std::string> Buttons() const { return gui.Texts(Kind::Button); }
    std::vector<std::string> Labels() const { return gui.Texts(Kind::Label); }

    Config::ConfigurationFileLoader<File> loader{"game", std::make_unique<Config::JSONConfigurationFileReader>(),
                                                 "ftp://default/{0}", "file:///test/{0}"};
};

TEST(ConfigurationFileNames, CapitalsThatFollowOthersStayTogether) {
    const std::pair<std::string_view, std::string_view> cases[] = {{"ConfigurationFile", "Configuration File"},
                                                                   {"ExpirableItem", "Expirable Item"},
                                                                   {"PromoCode", "Promo Code"},
                                                                   {"ABCFile", "ABCFile"},
                                                                   {"plainName", "plain Name"},
                                                                   {"", ""}};
    for (const auto& [name, human] : cases)
        EXPECT_EQ(DesignConsoleConfigurationFileScreenBase::TypeNameToHumanName(name), human) << name;
}

TEST_F(ConfigurationFileScreens, TheMainScreenFollowsTheFileInForceAlsoAfterItWasDismissed) {
    OpenMain();
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Configuration File");
    EXPECT_THAT(Labels(), testing::IsSupersetOf({"No loaded Configuration File!", "-"}));
    EXPECT_THAT(Buttons(), testing::IsSupersetOf({"Reload Configuration File", "Redownload current revision",
                                                  "Download specific revision", "Revert to built in file",
                                                  "Browse Values", "Browse Inventory Items", "Browse Store Items",
                                                  "Browse Expirable Items", "Browse Promo Codes"}));
    // Without a file, nothing is browsed, and the screen says why.
    Press("Browse Inventory Items");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Configuration File");
    EXPECT_EQ(std::ranges::count(Labels(), "No loaded Configuration File!"), 2);

    Press("Reload Configuration File");
    EXPECT_THAT(Labels(), testing::IsSupersetOf({"Loaded Revision: 9", "Ondrel unavailable"}));
    Press("Revert to built in file");
    EXPECT_THAT(Labels(), testing::Contains("Loaded Revision: 2"));

    // Dismissed and opened again, it still follows the file.
    Press("Dismiss");
    loader.LoadCustomData(Testing::DictionaryOf(Values));
    Open();
    EXPECT_THAT(Labels(), testing::Contains("Loaded Revision: 4"));
    loader.LoadCustomData(Testing::DictionaryOf(R"({"revision": 5, "values": {}})"));
    world.Step();
    EXPECT_THAT(Labels(), testing::Contains("Loaded Revision: 5"));

    // The database buttons browse the file in force, not the one there was when the screen was made.
    loader.LoadCustomData(Testing::DictionaryOf(Values));
    Press("Browse Inventory Items");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Configuration File InventoryItem Browser");
    EXPECT_TRUE(gui.Shows("Hint"));
}

TEST_F(ConfigurationFileScreens, TheRevisionNamedByTheBackendIsShownWithItsAddress) {
    const auto config = [](std::string_view app) {
        Ondrel::Ondrel::Initialize("",
                                   Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(
                                       *Testing::DictionaryOf(R"({"app": )" + std::string(app) + "}"), {})),
                                   "", "", "hearts", "release", Ondrel::AppStore::Google, 7);
    };
    config(R"({"configuration": {"revision": 12, "url": "u"}, "other": {"revision": 3}})");
    Testing::UseConfiguration(Values);
    const auto main = OpenMain();
    EXPECT_THAT(Labels(), testing::Contains("Current (from app config): 12(u)"));
    main->ConfigDictionaryKey = "other";
    main->UpdateRevisionDisplay();
    world.Step();
    EXPECT_THAT(Labels(), testing::Contains("Current (from app config): 3"));
    main->ConfigDictionaryKey = "missing";
    main->UpdateRevisionDisplay();
    world.Step();
    EXPECT_THAT(Labels(), testing::Contains("Current (from app config): -1"));
}

TEST_F(ConfigurationFileScreens, ARevisionIsDownloadedFromTheAddressChosen) {
    Testing::UseConfiguration(Values);
    OpenMain();
    Press("Download specific revision");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Download new Configuration File");
    EXPECT_THAT(Labels(), testing::Contains("file:///test/4"));
    gui.Enter("15");
    world.StepFrames(2);
    EXPECT_THAT(Labels(), testing::Contains("file:///test/15"));
    gui.Enter("-1");
    world.StepFrames(2);
    Press("Use Test URL");
    EXPECT_THAT(Labels(), testing::Contains("ftp://default/15"));
    Press("Download");
    world.StepFrames(2);
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning), testing::Contains(HasSubstr("ftp://default/15")));
    Press("Back");
    Press("Redownload current revision");
}

TEST_F(ConfigurationFileScreens, ALoaderThatGoesIsSaidToBeMissingAndNothingIsDownloaded) {
    Testing::UseConfiguration(Values);
    auto gone = std::make_unique<Config::ConfigurationFileLoader<File>>(
        "game", std::make_unique<Config::JSONConfigurationFileReader>(), "ftp://default/{0}", "file:///test/{0}");
    Open(std::make_shared<SampleConfigScreen>(gone.get()));
    Press("Download specific revision");
    gone.reset();
    Press("Download");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Download new Configuration File");
    EXPECT_TRUE(gui.Shows("No loader"));
    Press("Back");
    Press("Redownload current revision");
    EXPECT_TRUE(gui.Shows("The loader of the Configuration File has gone."));
    EXPECT_EQ(File::Instance()->Revision, 4);
    EXPECT_TRUE(world.TakeErrors().empty());
}

TEST_F(ConfigurationFileScreens, ADownloadFinishesAfterTheScreensThatStartedItHaveGone) {
    Testing::HttpServer server([](const Testing::HttpServer::Request& request) -> Motor::HttpResponse {
        if (request.Path != "/test/game-8.json")
            return {.Status = 404};
        return {.Status = 200, .Body = Testing::ConfigurationSigner::Shared().Json(R"({"revision": 8, "values": {}})")};
    });
    Config::ConfigurationFileLoader<File> served("game", std::make_unique<Config::JSONConfigurationFileReader>(),
                                                 server.Url("/game-{0}.json"), server.Url("/test/game-{0}.json"));
    Testing::UseConfiguration(Values);
    Open(std::make_shared<DesignConsoleScreen>("Root")).PushScreen(std::make_shared<SampleConfigScreen>(&served));
    world.Step();
    Press("Download specific revision");
    gui.Enter("8");
    world.StepFrames(2);
    Press("Download");
    Press("Back");
    Press("Back");
    EXPECT_EQ(Displayer::ScreensBelow(), 0);
    ASSERT_TRUE(world.Await([] { return File::Instance()->Revision == 8; }));
    world.StepFrames(2);
}

TEST_F(ConfigurationFileScreens, ValuesAreGroupedByPrefixAndOnlyAMovedSliderStoresAnOverride) {
    Testing::UseConfiguration(Values);
    OpenMain();
    Press("Browse Values");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Configuration File Values");
    EXPECT_THAT(Buttons(), testing::IsSupersetOf({"Debt: -250", "Lives: 3", "Speed.*"}));
    EXPECT_FALSE(gui.Shows("Max"));

    Press("Speed.*");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Configuration File Values: Speed.*");
    EXPECT_THAT(Buttons(), testing::IsSupersetOf({"Deal: 2", "Card.*"}));
    Press("Card.*");
    Press("Min: 0.05");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Speed.Card.Min");
    Press("Override");
    ASSERT_TRUE(File::HasDesignConsoleOverride("Speed.Card.Min"));
    const auto slider = [this] {
        const auto& widgets = gui.Widgets();
        return *std::ranges::find(widgets, Kind::Slider, &Testing::ScriptedGui::Widget::Kind);
    };
    EXPECT_FLOAT_EQ(slider().Value, 0.05f);
    // Looking for many passes keeps the override's every digit.
    world.StepFrames(3);
    EXPECT_EQ(File::Instance()->GetValue("Speed.Card.Min", nullptr, 0), 0.05);
    gui.Slide(0.08f);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(static_cast<float>(File::Instance()->GetValue("Speed.Card.Min", nullptr, 0)), 0.08f);

    Press("Back");
    Press("Back");
    Press("Back");
    Press("Lives: 3");
    Press("Override");
    for (int i = 0; i < 11; ++i)
        Press("Larger Values");
    Press("Remove Override");
    EXPECT_FALSE(File::HasDesignConsoleOverride("Lives"));
    EXPECT_TRUE(gui.Shows("Override"));
}

TEST_F(ConfigurationFileScreens, TheSliderCoversTheNextPowerOfTenAndNegativesOnRequest) {
    Testing::UseConfiguration(Values);
    using ValueScreen = DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileVariableScreen;
    const std::pair<const char*, float> cases[] = {
        {"Speed.Card.Max", 10}, {"Speed.Card.Min", 0.1f}, {"Debt", 1000}, {"Missing", 1}, {"Lives", 10}};
    for (const auto& [key, max] : cases)
        EXPECT_FLOAT_EQ(ValueScreen("Configuration File", key).Max(), max) << key;
    EXPECT_TRUE(ValueScreen("Configuration File", "Debt").Negatives());

    const auto debt = std::make_shared<ValueScreen>("Configuration File", "Debt");
    Open(debt);
    Press("Override");
    Press("Positive values only");
    EXPECT_EQ(File::Instance()->GetValue("Debt", nullptr, 0), 250);
    EXPECT_TRUE(gui.Shows("Negative Values"));
    // The bound stops at both ends of its range.
    for (int i = 0; i < 11; ++i)
        Press("Larger Values");
    EXPECT_FLOAT_EQ(debt->Max(), 1e10f);
    for (int i = 0; i < 25; ++i)
        Press("Smaller Values");
    EXPECT_FLOAT_EQ(debt->Max(), 1e-10f);
    EXPECT_GT(std::ranges::find(gui.Widgets(), Kind::Slider, &Testing::ScriptedGui::Widget::Kind)->Value, 0);
    File::RemoveDesignConsoleOverride("Debt");
}

TEST_F(ConfigurationFileScreens, ItemsAreBrowsedBySortOrderUnderTheirClassAndOpened) {
    Testing::UseConfiguration(Values);
    OpenMain();
    Press("Browse Inventory Items");
    // Names from the file are shown as they are, tags and broken bytes included.
    const auto texts = [this] {
        std::vector<std::string> all;
        for (const auto& widget : gui.Widgets())
            if (widget.Kind == Kind::Button || widget.Kind == Kind::Label)
                all.push_back(widget.Text);
        return all;
    }();
    EXPECT_THAT(texts, testing::IsSupersetOf({"          Potion", "Hint", "Deck"}));
    const auto at = [&](std::string_view part) {
        return std::ranges::find_if(texts,
                                    [&](const std::string& text) { return text.find(part) != std::string::npos; }) -
               texts.begin();
    };
    EXPECT_LT(at("Hint"), at("Deck"));
    EXPECT_LT(at("Deck"), at("Potion"));
    EXPECT_LT(at("Potion"), at("Blue"));
    EXPECT_LT(at("Blue"), at("Red"));
    EXPECT_EQ(std::ranges::count(texts, "          Potion"), 1);

    Press("Hint");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Hint");

    gui.Enter("Tip", 4);
    world.StepFrames(2);
    EXPECT_EQ(File::Instance()->Inventory->Get("hint")->Name, "Tip");
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
