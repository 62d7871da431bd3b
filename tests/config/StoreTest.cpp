/*
 * Checks store entries from their JSON to the outcome of a purchase: what gets read, what an entry
 * costs and shows, which rules lock or hide it, and which purchases are refused. The fixture
 * defines two currencies and installs a factory that records the results asked of it, so a test
 * can see how a purchase was decided. `Use` builds the configuration and `Entry` writes one bundle
 * for it. An `UntouchedSaveGame` stands in where a refusal must come before the economy is
 * reached.
 */
#include "config/ConfigurationFile.h"
#include "config/RegisterTypes.h"
#include "config/items/ExpirableItemDatabase.h"
#include "config/store/StoreItemBundle.h"
#include "config/store/StoreItemDatabase.h"
#include "saving/awards/AwardData.h"
#include "script/EvaluatorVariables.h"
#include "support/config/Configuration.h"
#include "support/config/UntouchedSaveGame.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <limits>

namespace Zarel::Config {
namespace {

using Saving::CurrencyType;
using testing::ElementsAre;
using testing::HasSubstr;

/// Says which of its factory's results came back, and which reaction each one ran.
struct RecordingResults final : IPurchaseResultFactory {
    std::vector<std::string> Made;

    std::unique_ptr<IPurchaseResult> CreateSuccessPurchaseResult() override {
        Made.push_back("success");
        return std::make_unique<PurchaseResultSuccess>();
    }
    std::unique_ptr<IPurchaseResult> CreateFailurePurchaseResult(CurrencyType type, int shortage,
                                                                 std::string_view source) override {
        Made.push_back("failure " + std::string(Saving::NameOf(type)) + " " + std::to_string(shortage) + " " +
                       std::string(source));
        return std::make_unique<PurchaseResultFailure>();
    }
    // An invalid purchase yields the same class of result as a failed one, so the recorded word is
    // what tells them apart.
    std::unique_ptr<IPurchaseResult> CreateInvalidPurchaseResult() override {
        Made.push_back("invalid");
        return std::make_unique<PurchaseResultFailure>();
    }
};

class StoreTest : public testing::Test {
protected:
    StoreTest() {
        // The static configuration is read once and kept, so it has to be in place before anything
        // asks for a currency. The symbols are prefixes of a price, given as one string or as a
        // list: `c:50` means 50 of `Basic`, shown as `50 coins`.
        Testing::UseStaticConfig(R"({"Currency": {
            "Basic": {"ConfigSymbols": "c:", "FormatString": "{0} coins"},
            "Premium": {"ConfigSymbols": ["g:"], "FormatString": "{0} gems"}}})");
        StoreItem::SetPurchaseResultFactory(results);
    }

    std::shared_ptr<ConfigurationFile> Use(std::string_view store, std::string_view values = "{}") {
        return Testing::UseConfiguration(R"({"values": )" + std::string(values) +
                                         R"(, "expirables": [{"id": "boost", "type": "duration"}], "store": )" +
                                         std::string(store) + "}");
    }

    // The texts go in unescaped. The empty `contents` avoids the error that a bundle without any
    // would log.
    static std::string Entry(std::string_view id, std::string_view price, std::string_view tags = "t") {
        return R"({"type": "bundle", "id": ")" + std::string(id) + R"(", "name": "N", "tags": ")" + std::string(tags) +
               R"(", "price": ")" + std::string(price) + R"(", "contents": {}})";
    }

    Testing::World world{&RegisterTypes};
    std::shared_ptr<RecordingResults> results = std::make_shared<RecordingResults>();
};

TEST_F(StoreTest, ReadsEntries) {
    // Three of the six entries survive. `untagged` and `unpriced` lack something required, an
    // empty price counting as none, and nothing makes a `hat`. `sign` has no contents, which is
    // logged as an error but does not cost it its place.
    const auto file = Use(R"([
        {"type": "bundle", "id": "pack", "tags": "a,b", "price": "c:50", "contents": {}, "expiringItem": "boost",
         "quantityDescription": "x3"},
        {"type": "bundle", "id": "gems", "tags": ["a"], "price": "g:Cost * 2", "contents": {}, "expiringItem": "no"},
        {"type": "bundle", "id": "sign", "tags": "b", "price": "Ask us"},
        {"type": "bundle", "id": "untagged", "price": "c:1"},
        {"type": "bundle", "id": "unpriced", "name": "Free lunch", "tags": "a", "price": ""},
        {"type": "hat", "id": "cap", "name": "Cap", "tags": "a", "price": "c:1"}])",
                          R"({"Cost": 10})");
    const StoreItemDatabase& store = *file->Store;
    ASSERT_EQ(store.Count(), 3);

    const auto pack = store.Get<StoreItemBundle>("pack");
    EXPECT_THAT(pack->Tags, ElementsAre("a", "b"));
    EXPECT_EQ(pack->VirtualCurrency, CurrencyType::Basic);
    EXPECT_EQ(pack->Price(), 50);
    EXPECT_EQ(pack->DisplayPrice(), "50 coins");
    EXPECT_EQ(pack->ExpiringItem, file->Expirables->Get("boost"));
    EXPECT_EQ(pack->QuantityDescription, "x3");
    EXPECT_EQ(pack->Contents->Count(), 0);

    const auto gems = store.Get<StoreItemBundle>("gems");
    EXPECT_EQ(gems->VirtualCurrency, CurrencyType::Premium);
    EXPECT_EQ(gems->DisplayPrice(), "20 gems");
    // The price is an expression evaluated at each request, so 10 * 2 = 20 becomes 30 * 2 = 60
    // without another read, and the displayed text follows.
    Util::EvaluatorVariables::Instance().SetVariable("Cost", 30);
    EXPECT_EQ(gems->Price(), 60);
    EXPECT_EQ(gems->DisplayPrice(), "60 gems");
    // An `expiringItem` that names no known item leaves the field null and the entry usable.
    EXPECT_EQ(gems->ExpiringItem, nullptr);
    EXPECT_EQ(gems->QuantityDescription, std::nullopt);

    // Shown as written, never charged.
    const auto sign = store.Get("sign");
    EXPECT_EQ(sign->VirtualCurrency, std::nullopt);
    EXPECT_EQ(sign->Price(), -1);
    EXPECT_EQ(sign->DisplayPrice(), "Ask us");
    // Without a currency symbol there is nothing to weigh against a balance, so even no save game
    // at all can afford it. Buying it is still invalid.
    EXPECT_TRUE(sign->IsAffordable(nullptr));
    sign->ExecutePurchase(nullptr, "shop", 1);
    EXPECT_THAT(results->Made, ElementsAre("invalid"));

    EXPECT_TRUE(pack->HasTag("b"));
    EXPECT_FALSE(pack->HasTag("B"));
    // The first and last warnings are about lists that `Use` does not write; the three between
    // them are the lost entries, in the store's order.
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre(HasSubstr("No item data"),
                            "Failed to make item: Base.ArgumentError: Store item untagged (<No name>) has no tags",
                            "Failed to make item: Base.ArgumentError: Store item unpriced (Free lunch) has no price",
                            "Failed to make item: Cap (cap) of type hat", HasSubstr("No item data")));
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Store item bundle sign has no contents"));
}

TEST_F(StoreTest, RulesComeFromTheConfigurationWithTheSaveGameInContext) {
    const auto file = Use("[" + Entry("open", "c:5") + "," + Entry("locked", "c:5") + "," + Entry("hidden", "c:5") +
                              "," + Entry("levelled", "c:5") + "]",
                          R"({"StoreItem": {"locked": {"Unlocked": "0"}, "hidden": {"Hidden": true},
                                             "levelled": {"Unlocked": "Level > 2"}}})");
    const StoreItemDatabase& store = *file->Store;
    EXPECT_EQ(store.Get("locked")->UnlockedVariable(), "StoreItem.locked.Unlocked");
    EXPECT_EQ(store.Get("hidden")->HiddenVariable(), "StoreItem.hidden.Hidden");

    struct Case {
        const char* ID;
        bool Unlocked;
        bool Hidden;
    };
    // The two rules are independent: `hidden` stays unlocked and `locked` is not hidden.
    // `levelled` is locked because nothing here sets `Level`; with a context that makes it 3,
    // `Level > 2` holds.
    for (const auto& [id, unlocked, hidden] : {Case{"open", true, false}, Case{"locked", false, false},
                                               Case{"hidden", true, true}, Case{"levelled", false, false}}) {
        const auto entry = store.Get(id);
        EXPECT_EQ(entry->GetUnlocked(nullptr), unlocked) << id;
        EXPECT_EQ(entry->GetHidden(nullptr), hidden) << id;
        EXPECT_EQ(entry->CanPurchase(nullptr), false) << id << " costs more than the nothing there is";
    }
    Util::EvaluatorVariables context;
    context.SetVariable("Level", 3);
    EXPECT_TRUE(store.Get("levelled")->GetUnlocked(nullptr, &context));

    // A hidden entry is refused before anything else is looked at, and so is a locked one.
    Testing::UntouchedSaveGame game;
    store.Get("hidden")->Purchase(&game, "shop");
    store.Get("locked")->Purchase(nullptr, "shop");
    EXPECT_THAT(results->Made, ElementsAre("invalid", "invalid"));
    // One context, from the purchase of `hidden` with a save game; `locked` was tried with none.
    // Both refusals come without a word to the economy.
    EXPECT_EQ(game.ContextsJoined, 1);

    // Without a file in force every rule takes its default.
    const auto open = store.Get("locked");
    ConfigurationFile::SetInstance(nullptr);
    // `locked` is the telling entry here, since its own rule said the opposite while the file was
    // in force.
    EXPECT_TRUE(open->GetUnlocked(nullptr));
    EXPECT_FALSE(open->GetHidden(nullptr));
}

TEST_F(StoreTest, PutsTheSaveGameIntoTheContextOfItsRules) {
    Testing::UntouchedSaveGame game;
    Util::EvaluatorVariables given;
    // A given context is handed back rather than replaced, with or without a game, and with
    // neither there is none. A new one is made for a game that comes alone. The game joins both
    // the given and the new context, hence the count of 2.
    EXPECT_EQ(StoreItem::CreateSaveGameContext(nullptr, &given).Value, &given);
    EXPECT_EQ(StoreItem::CreateSaveGameContext(nullptr, nullptr).Value, nullptr);
    EXPECT_EQ(StoreItem::CreateSaveGameContext(&game, &given).Value, &given);
    const Util::EvaluatorVariablesRef made = StoreItem::CreateSaveGameContext(&game, nullptr);
    EXPECT_NE(made.Value, nullptr);
    EXPECT_EQ(made.Value->GetContextValue<std::string>("game"), "untouched");
    EXPECT_EQ(game.ContextsJoined, 2);
}

TEST_F(StoreTest, RefusesAPurchaseThatWouldCostNothingOrNoNumber) {
    const auto file =
        Use("[" + Entry("fifty", "c:50") + "," + Entry("broken", "c:3 *") + "," + Entry("infinite", "c:1 / 0") + "," +
            Entry("negative", "c:-5") + "," + Entry("huge", "c:1e10") + "]");
    const StoreItemDatabase& store = *file->Store;
    // An expression that cannot be evaluated costs 0, and 1e10 is held to the largest `int`,
    // 2147483647.
    EXPECT_EQ(store.Get("broken")->Price(), 0);
    EXPECT_EQ(store.Get("huge")->Price(), std::numeric_limits<int>::max());
    EXPECT_EQ(store.Get("negative")->DisplayPrice(), "0 coins");

    // The game raises if anything reaches its economy, so each of these is decided before a coin could move.
    Testing::UntouchedSaveGame game;
    struct Case {
        const char* ID;
        int Quantity;
    };
    // The first quantity is 214748364, and times 50 that is 10737418200, far beyond an `int`. Cut
    // to 32 bits it would be 2147483608, still positive, so a check of the sign would not notice.
    // Negative quantities, and prices that come to nothing, no finite number or the maximum, are
    // refused as well.
    for (const auto& [id, quantity] :
         {Case{"fifty", std::numeric_limits<int>::max() / 10}, Case{"fifty", -1}, Case{"fifty", -3}, Case{"broken", 1},
          Case{"infinite", 1}, Case{"negative", 1}, Case{"huge", 1}}) {
        results->Made.clear();
        EXPECT_NO_THROW(store.Get(id)->ExecutePurchase(&game, "shop", quantity)) << id << " " << quantity;
        EXPECT_THAT(results->Made, ElementsAre("invalid")) << id << " " << quantity;
    }
    results->Made.clear();
    // The price and quantity are in order here; the missing save game alone makes it invalid.
    store.Get("fifty")->ExecutePurchase(nullptr, "shop", 1);
    EXPECT_THAT(results->Made, ElementsAre("invalid"));
}

TEST_F(StoreTest, DefaultResultsRunTheirReaction) {
    // Null brings back the default factory, a single one that later requests share.
    StoreItem::SetPurchaseResultFactory(nullptr);
    const auto factory = StoreItem::PurchaseResultFactory();
    EXPECT_EQ(StoreItem::PurchaseResultFactory(), factory);
    std::vector<std::string> ran;
    const IPurchaseResult::Reactions reactions{[&] { ran.push_back("success"); }, [&] { ran.push_back("failure"); },
                                               [&] { ran.push_back("cancel"); }, [] { return true; }};
    factory->CreateSuccessPurchaseResult()->HandlePurchaseResult(nullptr, reactions);
    factory->CreateFailurePurchaseResult(CurrencyType::Basic, 30, "shop")->HandlePurchaseResult(nullptr, reactions);
    factory->CreateInvalidPurchaseResult()->HandlePurchaseResult(nullptr, reactions);
    // Reactions may be left empty: the result then runs nothing, which is why three entries are
    // recorded for four results. The invalid one runs the failure reaction.
    factory->CreateSuccessPurchaseResult()->HandlePurchaseResult(nullptr, {});
    EXPECT_THAT(ran, ElementsAre("success", "failure", "failure"));
}

TEST_F(StoreTest, ShelvesKeepTheStoresOrder) {
    // The second `x` replaces the first and takes its later index, so the shelf for `a` has `y`
    // before `x`.
    const auto file =
        Use("[" + Entry("x", "c:1", "a") + "," + Entry("y", "c:1", "a,b") + "," + Entry("x", "c:1", "a") + "]");
    world.TakeErrors();
    const StoreItemDatabase& store = *file->Store;
    const auto& shelf = store.GetItems("a");
    ASSERT_EQ(shelf.size(), 2u);
    EXPECT_EQ(shelf[0]->ID, "y");
    EXPECT_EQ(shelf[1]->ID, "x");
    // The shelf is the same object each time, and a tag that nobody uses gives an empty one.
    EXPECT_EQ(&store.GetItems("a"), &shelf);
    EXPECT_EQ(store.GetItems("b").size(), 1u);
    EXPECT_TRUE(store.GetItems("none").empty());
}

}  // namespace
}  // namespace Zarel::Config
