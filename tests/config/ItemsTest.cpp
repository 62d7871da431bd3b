/*
 * Checks how a JSON list becomes an `ItemTable`, and how an item loads its icon and answers those
 * who asked for it. The table tests hand `ReadItemTable` a maker and compare a one-line summary of
 * each item. The icon tests start requests against small resources registered by the fixture, then
 * step the world until the load has finished. Callbacks collect their answers in `received`, nulls
 * included, so its size counts the answers given.
 */
#include "base/Errors.h"
#include "config/RegisterTypes.h"
#include "config/items/ItemResources.h"
#include "config/items/ItemTable.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasRawImage.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Hat final : Item {
    using Item::Item;
};

// The default maker ignores the type and turns any dictionary into a `Hat`; a test about types
// passes its own. The JSON must have an `items` list.
ItemTable Read(
    std::string_view json, const ItemMaker& make = [](int index, const std::string&, Base::Dictionary& dict) {
        return std::make_shared<Hat>(dict, index);
    }) {
    return ReadItemTable(Testing::DictionaryOf(json)->Find("items")->AsList(), typeid(Hat), make);
}

// One line per item, as ID, name, sort order and numeric ID. An empty name leaves two spaces in a
// row, as in `y  1 1`.
std::vector<std::string> Summary(const ItemTable& table) {
    std::vector<std::string> lines;
    for (const auto& [id, item] : table)
        lines.push_back(id + " " + item->Name + " " + std::to_string(item->SortOrder) + " " +
                        std::to_string(item->NumericID));
    return lines;
}

// The bare 3 is passed over without a warning, while a missing and an empty ID both count as
// missing. None of the three uses up an index, so `b`, fifth in the list, gets 1. Without a
// `numericID` the index serves as one; `b` brings its own 40.
TEST(ItemTableTest, GivesIndicesOnlyToTheItemsItMakes) {
    Testing::World world;
    const ItemTable table =
        Read(R"({"items": [{"id": "a", "name": "A"}, 3, {"name": "Nameless"}, {"id": "", "name": "E"},
                                               {"id": "b", "name": "B", "numericID": 40}]})");
    EXPECT_THAT(Summary(table), ElementsAre("a A 0 0", "b B 1 40"));
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre("Failed to make item: Base.ArgumentError: ID is missing",
                            "Failed to make item: Base.ArgumentError: ID is missing"));
    EXPECT_EQ(table.Find("a")->get()->Description, "description not provided");
}

// The second `x` takes the first one's place in the table, ahead of `y`, but carries its own
// index, 2. Place in the table and `SortOrder` can therefore differ.
TEST(ItemTableTest, KeepsTheLaterOfTwoWithOneID) {
    Testing::World world;
    const ItemTable table = Read(R"({"items": [{"id": "x", "name": "Old"}, {"id": "y"}, {"id": "x", "name": "New"}]})");
    EXPECT_THAT(Summary(table), ElementsAre("x New 2 2", "y  1 1"));
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("ID x is being reused. Old is being replaced by New")));
}

TEST(ItemTableTest, LogsWhatNothingCouldMake) {
    Testing::World world;
    const ItemMaker picky = [](int index, const std::string& type, Base::Dictionary& dict) -> std::shared_ptr<Item> {
        if (type == "broken")
            throw Base::FormatError("no good");
        return type == "hat" ? std::make_shared<Hat>(dict, index) : nullptr;
    };
    // A maker may return null or throw, and either way the loss is limited to one entry. `{}` is
    // reported by its type rather than its missing ID, because `picky` returns null before a `Hat`
    // is constructed. `b` still gets index 0.
    const ItemTable table =
        Read(R"({"items": [{"id": "a", "type": "cap"}, {"type": "broken"}, {}, {"id": "b", "type": "hat"}]})", picky);
    EXPECT_THAT(Summary(table), ElementsAre("b  0 0"));
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre("Failed to make item: <No name> (a) of type cap",
                            "Failed to make item: Base.FormatError: no good",
                            "Failed to make item: <No name> (<No ID>) of type <No Type>"));

    EXPECT_TRUE(ReadItemTable(nullptr, typeid(Hat), picky).empty());
    EXPECT_TRUE(world.Logged("No item data in configuration file for Hat. Game may not work properly if it requires "
                             "this type of items."));
}

class ItemIconTest : public testing::Test {
protected:
    ItemIconTest() {
        Motor::Resources::AddFile("coin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
        Motor::Resources::AddFile("coin-other.svg",
                                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)");
        Motor::Resources::AddFile("icons/Coin.template", R"({"ItemResources": {"Icon": "coin"}})");
        Motor::Resources::AddFile("icons/Blank.template", R"({"ItemResources": {}})");
        Motor::Resources::AddFile("scenes/Elsewhere.scene", "{}");
    }

    // The icon's path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    static Hat Make(std::string_view icon) {
        return Hat(*Testing::DictionaryOf(R"({"id": "coin", "name": "Coin", "icon": ")" + std::string(icon) + "\"}"),
                   0);
    }

    /// One that outlasts `LeaveTheScene`.
    template <class T>
    T& Kept() {
        T& component = world.Add<T>();
        component.Object().SurviveSceneLoads();
        return component;
    }

    /// The next frame begins by destroying the objects that are not kept, before any icon can arrive.
    static void LeaveTheScene() { Motor::Scene::Instance().Load("Elsewhere"); }

    // Declared first and so destroyed last, after the sprites and the callback below it.
    Testing::World world{&RegisterTypes};
    std::vector<std::shared_ptr<Motor::Sprite>> received;
    Item::ResourceCallback<Motor::Sprite> Receive = [this](const auto& icon) { received.push_back(icon); };
};

// Two requests made before the load finishes are answered in the same step, with the same sprite.
// Once the icon is there, a third is answered inside the call, without another frame.
TEST_F(ItemIconTest, ServesEveryoneFromOneLoad) {
    Hat coin = Make("icons/Coin");
    coin.LoadIcon(Receive);
    coin.LoadIcon(Receive);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(world.StepUntil([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 2U);
    ASSERT_NE(received[0], nullptr);
    EXPECT_EQ(received[0], received[1]);
    EXPECT_EQ(coin.Icon(), received[0]);

    coin.LoadIcon(Receive);
    EXPECT_EQ(received.size(), 3U);
    EXPECT_EQ(received.back(), received[0]);
}

// With no path the null comes inside the call. `icons/Blank` does load, so its null takes some
// frames and comes with an error about the missing icon.
TEST_F(ItemIconTest, AnswersNullWithoutAnIcon) {
    Hat none = Make("");
    none.LoadIcon(Receive);
    EXPECT_THAT(received, ElementsAre(nullptr));

    Hat blank = Make("icons/Blank");
    blank.LoadIcon(Receive);
    EXPECT_TRUE(world.StepUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received.back(), nullptr);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Item Coin (coin) is missing its icon resource.")));
}

TEST_F(ItemIconTest, AnswersNullToThoseWaitingWhenUnloaded) {
    Hat coin = Make("icons/Coin");
    coin.LoadIcon(Receive);
    coin.UnloadIcon();
    // Gives the abandoned load time to arrive. It must neither answer the callback a second time
    // nor set the icon.
    world.StepFrames(3);
    EXPECT_THAT(received, ElementsAre(nullptr));
    EXPECT_EQ(coin.Icon(), nullptr);

    coin.LoadIcon(Receive);
    EXPECT_TRUE(world.StepUntil([&] { return received.size() == 2; }));
    EXPECT_NE(received.back(), nullptr);
}

TEST_F(ItemIconTest, LetsACallbackAskAgain) {
    Hat coin = Make("icons/Coin");
    int answers = 0;
    // Captures itself by reference, so it must outlive the requests. The first answer comes from
    // the load; the two after it come from calls nested within it, which is why the count is
    // already 3 when the stepping stops at the first.
    Item::ResourceCallback<Motor::Sprite> again = [&](const auto&) {
        if (++answers < 3)
            coin.LoadIcon(again);
    };
    coin.LoadIcon(again);
    EXPECT_TRUE(world.StepUntil([&] { return answers > 0; }));
    EXPECT_EQ(answers, 3);
}

TEST_F(ItemIconTest, ShowsTheIconInTargetsThatRemain) {
    Hat coin = Make("icons/Coin");
    auto& renderer = Kept<Motor::SpriteRenderer>();
    renderer.Object().SetActive(false);
    auto& image = Kept<Motor::CanvasImage>();
    coin.LoadIcon(renderer, true);
    coin.LoadIcon(image, false);
    // This target is not kept, so it is gone before the icon arrives, and the load must pass it
    // over. The flag says whether the target's object is to be activated.
    coin.LoadIcon(world.Add<Motor::CanvasImage>(), true);
    LeaveTheScene();
    EXPECT_TRUE(world.StepUntil([&] { return coin.Icon() != nullptr; }));
    EXPECT_EQ(renderer.Sprite, coin.Icon());
    EXPECT_TRUE(renderer.Object().ActiveSelf());
    EXPECT_EQ(image.Sprite, coin.Icon());
}

TEST_F(ItemIconTest, OverridesAnImagesSpriteAndGivesARawImageTheTexture) {
    Hat coin = Make("icons/Coin");
    const auto other = Motor::Resources::Require<Motor::Sprite>("coin-other");
    auto& image = Kept<Motor::CanvasImage>();
    image.Sprite = other;
    image.Object().SetActive(false);
    auto& raw = Kept<Motor::CanvasRawImage>();
    raw.Object().SetActive(false);
    auto& still = Kept<Motor::CanvasRawImage>();
    still.Object().SetActive(false);
    // Sets `OverrideSprite` alone: the image keeps its own sprite and its object stays inactive.
    coin.LoadOverrideIcon(image);
    coin.LoadIcon(raw, true);
    coin.LoadIcon(still, false);
    coin.LoadOverrideIcon(world.Add<Motor::CanvasImage>());
    coin.LoadIcon(world.Add<Motor::CanvasRawImage>(), true);
    LeaveTheScene();

    ASSERT_TRUE(world.StepUntil([&] { return coin.Icon() != nullptr; }));
    EXPECT_EQ(image.OverrideSprite, coin.Icon());
    EXPECT_EQ(image.Sprite, other);
    EXPECT_FALSE(image.Object().ActiveSelf());
    EXPECT_EQ(raw.Texture, coin.Icon()->Texture());
    EXPECT_TRUE(raw.Object().ActiveSelf());
    EXPECT_EQ(still.Texture, coin.Icon()->Texture());
    EXPECT_FALSE(still.Object().ActiveSelf());
}

TEST_F(ItemIconTest, GivesARawImageNoTextureWithoutAnIcon) {
    const auto texture = Motor::Resources::Require<Motor::Texture>("coin");
    auto& raw = world.Add<Motor::CanvasRawImage>();
    raw.Texture = texture;
    raw.Object().SetActive(false);
    // The item is a temporary that dies with this statement, which suffices because an empty path
    // is answered inside the call. `blank` below needs a name, since its answer takes some frames.
    Make("").LoadIcon(raw, true);
    EXPECT_EQ(raw.Texture, nullptr);
    EXPECT_TRUE(raw.Object().ActiveSelf());

    raw.Texture = texture;
    Hat blank = Make("icons/Blank");
    blank.LoadIcon(raw, false);
    EXPECT_TRUE(world.StepUntil([&] { return raw.Texture == nullptr; }));
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("is missing its icon resource.")));
}

// Storing in slot 3 of an empty component makes room for it. A slot past the end and a slot
// holding another type both give null, and `Icon` stays null because slot 3 is not the icon's.
TEST_F(ItemIconTest, ResourcesGrowToTheSlotTheyAreGiven) {
    auto& resources = world.Add<ItemResources>();
    EXPECT_EQ(resources.Icon(), nullptr);
    const auto sprite = Motor::Resources::Require<Motor::Sprite>("coin");
    resources.StoreItem(3, sprite);
    EXPECT_EQ(resources.FetchItem<Motor::Sprite>(3), sprite);
    EXPECT_EQ(resources.FetchItem<Motor::Sprite>(4), nullptr);
    EXPECT_EQ(resources.FetchItem<Motor::Template>(3), nullptr);
    EXPECT_EQ(resources.Icon(), nullptr);
}

}  // namespace
}  // namespace Zarel::Config
