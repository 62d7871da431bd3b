/*
 * Feeds short JSON configurations to the databases of inventory items, expirable items and promo
 * codes, then checks which entries survive, in what order, and what is logged for the rest. The
 * fixture adds two item classes through factories before a configuration is read, since entries
 * become items during the reading. `Use` completes the lists a test hands it and returns the file
 * through which the databases are reached. Items look up their store entries in the configuration
 * in force, so clearing it changes their answers.
 */
#include "base/Reflection.h"
#include "config/ConfigurationFile.h"
#include "config/RegisterTypes.h"
#include "config/items/DurationItem.h"
#include "config/items/ExpirableItemDatabase.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/items/PromoCodeDatabase.h"
#include "config/store/StoreItemBundle.h"
#include "config/store/StoreItemDatabase.h"
#include "saving/awards/AwardData.h"
#include "support/config/Configuration.h"
#include "support/config/UntouchedSaveGame.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Differs from a generic item in its class and in `UnlimitedUse`, so a test can tell who made an
// entry and ask for this class alone.
struct Potion final : InventoryItem {
    static void Describe(Base::TypeBuilder<Potion>& type) { type.Extends<InventoryItem>(); }

    using InventoryItem::InventoryItem;
    bool UnlimitedUse() const override { return true; }
};

/// A store entry that is no bundle.
struct Sign final : StoreItem {
    using StoreItem::StoreItem;
    void AwardGoods(Saving::ISaveGameBase&, int, Saving::TransactionData*) override {}
};

class ItemKindsTest : public testing::Test {
protected:
    ItemKindsTest() {
        Base::TypeRegistry::Instance().Add<Potion>();
        InventoryItemDatabase::AddItemFactory(
            [](int index, const std::string& type, Base::Dictionary& dict, ConfigurationFile&) {
                // Null means that this factory does not know the type. It does not end the matter:
                // `generic` entries get null here and are still made.
                return type == "potion" ? std::make_shared<Potion>(dict, index) : nullptr;
            });
        StoreItemDatabase::AddItemFactory(
            [](int index, const std::string& type, Base::Dictionary& dict, ConfigurationFile& config) {
                return type == "sign" ? std::make_shared<Sign>(config, dict, index) : nullptr;
            });
    }

    // The text is spliced in as further members of the root object, so it needs at least one
    // member and no comma at its end. The values lock the store entry with the ID `locked` for the
    // tests here.
    std::shared_ptr<ConfigurationFile> Use(std::string_view lists) {
        return Testing::UseConfiguration(R"({"values": {"StoreItem": {"locked": {"Unlocked": 0}}}, )" +
                                         std::string(lists) + "}");
    }

    Testing::World world{&RegisterTypes};
};

std::vector<std::string> IDs(const auto& items) {
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item->ID);
    return ids;
}

// Four of the seven entries survive. `odd` fails on the number 3 among its store items, `cap` has
// a type that no factory knows, and `plain` has no type; each costs a warning and leaves its
// neighbours alone.
TEST_F(ItemKindsTest, ReadsInventoryItems) {
    const auto file = Use(R"("inventory": [
        {"type": "generic", "id": "hint", "name": "Hint", "storeItems": "a,b", "customData": "x"},
        {"type": "potion", "id": "red", "storeItems": ["a", "b"]},
        {"type": "generic", "id": "odd", "storeItems": ["a", 3]},
        {"type": "hat", "id": "cap"},
        {"id": "plain"},
        {"type": "potion", "id": "blue"},
        {"type": "generic", "id": "bare"}])");
    const InventoryItemDatabase& inventory = *file->Inventory;
    EXPECT_THAT(IDs(inventory), ElementsAre("hint", "red", "blue", "bare"));
    const auto hint = inventory.Get("hint");
    EXPECT_THAT(hint->PreferredStoreItems(), ElementsAre("a", "b"));
    EXPECT_THAT(inventory.Get("red")->PreferredStoreItems(), ElementsAre("a", "b"));
    EXPECT_EQ(hint->CustomData, "x");
    EXPECT_FALSE(hint->UnlimitedUse());
    EXPECT_TRUE(inventory.Get("red")->UnlimitedUse());
    EXPECT_EQ(hint->AwardString(), "Hint");
    const auto warnings = world.Messages(Motor::LogLevel::Warning);
    EXPECT_THAT(warnings, testing::Contains(HasSubstr("Failed to make item: Base.CastError")));
    EXPECT_THAT(warnings, testing::Contains("Failed to make item: <No name> (cap) of type hat"));
    EXPECT_THAT(warnings, testing::Contains("Failed to make item: <No name> (plain) of type <No Type>"));

    // By class, each in the order of the file.
    EXPECT_THAT(IDs(inventory.GetItems(Base::TypeOf<InventoryItem>())), ElementsAre("hint", "red", "blue", "bare"));
    EXPECT_THAT(IDs(inventory.GetItems(Base::TypeOf<Potion>())), ElementsAre("red", "blue"));
    // Compares addresses: a second request must return the same list, not an equal copy.
    EXPECT_EQ(&inventory.GetItems(Base::TypeOf<Potion>()), &inventory.GetItems(Base::TypeOf<Potion>()));
    EXPECT_THAT(IDs(inventory.GetItems<Potion>()), ElementsAre("red", "blue"));
    EXPECT_TRUE(Base::TypeOf<DurationItem>().IsA(Base::TypeOf<ExpirableItem>()));
    EXPECT_TRUE(Base::TypeOf<StoreItemBundle>().IsA(Base::TypeOf<Item>()));
}

// `hint` goes through its list in order: `gone` is not in the store, `sign` is no bundle and
// `locked` is locked by `Use`, so `open` is the first that fits and wins over `later`.
TEST_F(ItemKindsTest, FindsTheStoreEntriesThatSellAnItem) {
    const auto file = Use(R"(
        "inventory": [{"type": "generic", "id": "hint", "storeItems": "gone,sign,locked,open,later"},
                      {"type": "generic", "id": "shut", "storeItems": "gone,sign,locked"},
                      {"type": "generic", "id": "unsold", "storeItems": []},
                      {"type": "generic", "id": "derived"}],
        "expirables": [{"type": "duration", "id": "boost", "storeItems": "locked,later"}],
        "store": [{"type": "sign", "id": "sign", "tags": "t", "price": "Ask"},
                  {"type": "bundle", "id": "locked", "tags": "t", "price": "Ask", "contents": {}},
                  {"type": "bundle", "id": "open", "tags": "t", "price": "Ask", "contents": {}},
                  {"type": "bundle", "id": "later", "tags": "t", "price": "Ask", "contents": {}}])");
    const auto& inventory = *file->Inventory;
    const auto& store = *file->Store;
    const auto hint = inventory.Get("hint");
    EXPECT_EQ(hint->GetStoreItem(nullptr), store.Get("open"));
    // Admitting unavailable entries does not make the search stop at `locked`; an available one
    // still comes first. `shut` has none and falls back to `locked`.
    EXPECT_EQ(hint->GetStoreItemIncludingUnavailable(nullptr), store.Get("open"));
    EXPECT_EQ(inventory.Get("shut")->GetStoreItem(nullptr), nullptr);
    EXPECT_EQ(inventory.Get("shut")->GetStoreItemIncludingUnavailable(nullptr), store.Get("locked"));
    EXPECT_EQ(inventory.Get("unsold")->GetStoreItemIncludingUnavailable(nullptr), nullptr);
    EXPECT_EQ(file->Expirables->Get("boost")->GetStoreItem(), store.Get("later"));

    struct Case {
        int Index;
        const char* Expected;
    };
    // The index is held to the range of the list, here 0 to 4, so -1 stands for `gone` and 5 for
    // `later`. This lookup does not filter: index 1 yields `sign`, although it is no bundle.
    for (const auto& [index, expected] : {Case{-1, "gone"}, Case{1, "sign"}, Case{4, "later"}, Case{5, "later"}}) {
        const auto found = hint->GetStoreItemAtIndex(index);
        EXPECT_EQ(found, store.Get(expected)) << index;
    }
    // An empty list has no nearest index to fall back to, so the answer is null.
    EXPECT_EQ(inventory.Get("unsold")->GetStoreItemAtIndex(0), nullptr);
    EXPECT_EQ(inventory.Get("shut")->GetStoreItemAtIndex(1), store.Get("sign"));

    // With nothing in force nothing is found, and nothing is settled for later either.
    ConfigurationFile::SetInstance(nullptr);
    // The local `file` still owns the configuration, which keeps `inventory` usable after the
    // instance is cleared. `derived` names no store items itself, so its list has to come from
    // elsewhere.
    const auto derived = inventory.Get("derived");
    EXPECT_TRUE(derived->PreferredStoreItems().empty());
    EXPECT_EQ(hint->GetStoreItem(nullptr), nullptr);
    EXPECT_EQ(hint->GetStoreItemAtIndex(0), nullptr);
}

// `hour` lasts 3600 seconds, so from ten it ends at eleven. `day` has no duration and `vague` has
// one that is no number; both fall back to a whole day. `generic` is a type of the inventory,
// unknown among the expirables.
TEST_F(ItemKindsTest, ReadsExpirableItems) {
    const auto file = Use(R"("expirables": [
        {"type": "duration", "id": "hour", "duration": 3600, "accuracyRequired": true},
        {"type": "duration", "id": "day"},
        {"type": "duration", "id": "vague", "duration": "soon"},
        {"type": "generic", "id": "wrong"}])");
    const auto& expirables = *file->Expirables;
    EXPECT_THAT(IDs(expirables), ElementsAre("hour", "day", "vague"));
    const Base::DateTime ten(2027, 3, 1, 10);
    struct Case {
        const char* ID;
        Base::DateTime End;
    };
    for (const auto& [id, end] :
         {Case{"hour", Base::DateTime(2027, 3, 1, 11)}, Case{"day", Base::DateTime(2027, 3, 2, 10)},
          Case{"vague", Base::DateTime(2027, 3, 2, 10)}})
        EXPECT_EQ(expirables.Get(id)->CalculateExpirationDate(ten), end) << id;

    // Without a server's time, the device's clock is not trusted, and the save game is not asked.
    Testing::UntouchedSaveGame game;
    EXPECT_TRUE(expirables.Get("hour")->AccurateTimeRequired);
    EXPECT_FALSE(expirables.Get("day")->AccurateTimeRequired);
    EXPECT_FALSE(expirables.Get("hour")->IsActive(game));
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                testing::Contains("Failed to make item: <No name> (wrong) of type generic"));
}

// IDs are compared in lower case, so `Spring` and `SPRING` collide. The later entry wins but takes
// the earlier one's place at the front, and the entry without an ID is dropped.
TEST_F(ItemKindsTest, ReadsPromoCodes) {
    const auto file = Use(R"("codes": [
        {"id": "Spring", "name": "Old", "start": "2027-03-01T00:00:00", "end": "2027-04-01T00:00:00"},
        {"id": "SPRING", "name": "New", "type": "anything"},
        {"id": "late", "end": "2027-04-01T00:00:00", "category": "press"},
        {"id": "garbled", "start": "tomorrow", "end": "never"},
        {"name": "Nameless"}])");
    const auto& codes = *file->UniversalCodes;
    EXPECT_THAT(IDs(codes), ElementsAre("spring", "late", "garbled"));
    EXPECT_THAT(world.TakeErrors(), ElementsAre("ID spring is being reused. Old is being replaced by New"));
    EXPECT_TRUE(world.Logged("tomorrow is not a valid date"));

    struct Case {
        const char* ID;
        Base::DateTime Start;
        Base::DateTime End;
        const char* Category;
    };
    const Base::DateTime april(2027, 4, 1);
    // A date left out leaves its side open. A garbled one closes it: the start becomes the maximum
    // and the end the minimum, so no moment lies between. `spring` shows that the replaced entry's
    // dates are not carried over.
    for (const auto& [id, start, end, category] :
         {Case{"spring", Base::DateTime::MinValue(), Base::DateTime::MaxValue(), "local"},
          Case{"late", Base::DateTime::MinValue(), april, "press"},
          Case{"garbled", Base::DateTime::MaxValue(), Base::DateTime::MinValue(), "local"}}) {
        const auto code = codes.Get(id);
        EXPECT_EQ(code->ActivationDate, start) << id;
        EXPECT_EQ(code->ExpirationDate, end) << id;
        EXPECT_EQ(code->Category, category) << id;
    }
    const auto spring = codes.Get("spring");
    // A code without an award has an empty one, not null, and asking again returns the same one.
    EXPECT_EQ(spring->Award()->Count(), 0);
    EXPECT_EQ(spring->Award(), spring->Award());
}

}  // namespace
}  // namespace Zarel::Config
