/*
 * Checks the bookkeeping of a save game's economy: currency balances, item counts and expiry
 * dates. Each amount joins what play earned and spent with what the transaction ledger grants, so
 * many tests award in game, add a grant and then compare the total with the stored parts. Changes
 * also go out as notifications, analytics reports and balance levels, which Heard records
 * separately. Formulas read the same figures through a context that the game fills. The tests
 * share one sample game per fixture, and its starting contents are the basis of the expected
 * numbers.
 */
#include "config/items/ExpirableItemDatabase.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/time/GameTime.h"
#include "foundation/time/TimeManager.h"
#include "foundation/time/TimeUtil.h"
#include "saving/economy/EconomyReports.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "script/EvaluatorVariables.h"
#include "script/ExpressionParser.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"
#include "support/saving/SampleGame.h"

#include <gmock/gmock.h>

#include <limits>

namespace Zarel::Saving {
namespace {

using Base::DateTime;
using Base::TimeSpan;
using testing::ElementsAre;
using Testing::SampleSaveGame;

constexpr int Largest = std::numeric_limits<int>::max();

/// What the economy told analytics, the backend and the notification center.
struct Heard : Base::Trackable {
    // Sets its handlers on the shared EconomyReports and registers for both currency
    // notifications, so a test creates it before the actions it wants to hear.
    Heard() {
        EconomyReports& reports = EconomyReports::Instance();
        reports.CurrencyGained = [this](CurrencyType type, std::string_view source, CurrencySourceType kind,
                                        int amount) {
            // The source kind is written as its number, so "gained Basic level 4 110" reads as
            // currency, source, kind 4 and amount 110.
            Reports.push_back("gained " + std::string(NameOf(type)) + " " + std::string(source) + " " +
                              std::to_string(static_cast<int>(kind)) + " " + std::to_string(amount));
        };
        reports.CurrencySpent = [this](CurrencyType type, std::string_view source, int amount) {
            Reports.push_back("spent " + std::string(NameOf(type)) + " " + std::string(source) + " " +
                              std::to_string(amount));
        };
        reports.PromoCodeRedeemed = [this](std::string_view code, std::string_view source) {
            Reports.push_back("redeemed " + std::string(code) + " " + std::string(source));
        };
        reports.UpdatePrimaryValue = [this](int delta, int balance) {
            Levels.push_back("primary " + std::to_string(delta) + " " + std::to_string(balance));
        };
        reports.UpdateSecondaryValue = [this](int delta, int balance) {
            Levels.push_back("secondary " + std::to_string(delta) + " " + std::to_string(balance));
        };
        for (const char* name : {Currency::CurrencyGainedNotification, Currency::CurrencySpentNotification})
            Util::NotificationCenter::DefaultCenter().AddObserver(
                this,
                [this](const Util::Notification& posted) {
                    Posted.push_back(posted.Name + " " + posted.UserInfo->At("amount").ToString() + " " +
                                     posted.UserInfo->At("source").ToString());
                },
                name);
    }

    // Kept apart because the three channels follow different rules: a gain can be posted at once
    // while its report is still held back.
    std::vector<std::string> Reports, Levels, Posted;
};

class EconomyTest : public testing::Test {
protected:
    // Declared before the game so that it is set up first and torn down last.
    Testing::World world{&Testing::RegisterSampleGame};
    SampleSaveGame game;
    // These references point into game, so changes made through them are what its record and
    // ledger totals see.
    Currency& coins = game.Currency().Basic();
    Currency& gems = game.Currency().Premium();
    InventoryManager& items = game.Inventory();
    InventoryData& itemData = game.GameData().Inventory;
};

TEST_F(EconomyTest, ANewGameHasItsStartingAmountsAndItemsAndNothingWorthKeeping) {
    EXPECT_EQ(coins.Balance(), 100);
    EXPECT_EQ(gems.Balance(), 0);
    // The single deck is held as an owned mark and the three hints as an earned count; both ways
    // of keeping items add to the count that the index operator gives.
    EXPECT_EQ(items["deck"], 1);
    EXPECT_TRUE(itemData.GetOwned("deck"));
    EXPECT_EQ(itemData.GetEarned("hint"), 3);
    EXPECT_FALSE(itemData.GetOwned("hint"));
    // Starting contents do not count as progress; one hint more than that does.
    EXPECT_FALSE(game.HasNontrivialData());

    items.AwardInGame("hint", 1);
    EXPECT_TRUE(game.HasNontrivialData());
}

TEST_F(EconomyTest, WithoutAConfigurationAndSaveGameThereIsNoMaximumAndFormulasReadZero) {
    CurrencyManager::Initialize();
    InventoryManager::Initialize();
    EXPECT_EQ(coins.MaxBalance(), Largest);
    EXPECT_EQ(coins.BalanceDistanceToMax(), Largest);
    EXPECT_FALSE(coins.MaxedOut());
    // No context is passed, so there is no game to read from, and the formulas must give 0 instead
    // of failing.
    for (const char* formula : {"Currency.Basic", "Currency.Premium", "@Inventory(\"hint\")", "@InventorySpent(\"x\")"})
        EXPECT_EQ(Util::ExpressionParser::ParseInfixToFunction<double>(formula, true)(), 0) << formula;
}

TEST_F(EconomyTest, TheMaximumGatesEarningWithoutClippingIt) {
    Testing::UseSampleConfiguration(R"({"Currency": {"Basic": {"Max": "150 - 41"}}})");
    // The maximum is itself a formula: 150 - 41 = 109.
    EXPECT_EQ(coins.MaxBalance(), 109);
    EXPECT_EQ(coins.AwardInGame(8, "hand"), 8);
    EXPECT_EQ(coins.BalanceDistanceToMax(), 1);
    // At 108 there is room for 1, yet the whole 10 is paid and the balance goes to 118. The
    // maximum is checked before an award and does not trim it; once it is reached, an award
    // returns 0 and changes nothing.
    EXPECT_EQ(coins.AwardInGame(10, "hand"), 10);
    EXPECT_EQ(coins.Balance(), 118);
    EXPECT_TRUE(coins.MaxedOut());
    EXPECT_EQ(coins.AwardInGame(10, "hand"), 0);
    EXPECT_EQ(coins.AwardInGame(-5, "hand"), 0);
    EXPECT_EQ(coins.Balance(), 118);
}

TEST_F(EconomyTest, BalancesStopAtTheLargestAmountInsteadOfWrapping) {
    // 100 coins plus this award make the largest int less 50, so the next award would overflow.
    // The balance stops at the limit although the call still returns the full amount asked for.
    EXPECT_EQ(coins.AwardInGame(Largest - 150, "hand"), Largest - 150);
    EXPECT_EQ(coins.AwardInGame(Largest, "hand"), Largest);
    EXPECT_EQ(coins.Balance(), Largest);
    EXPECT_TRUE(coins.Spend(Largest, "shop"));
    // What went beyond the limit is not remembered, or coins would be left over here.
    EXPECT_EQ(coins.Balance(), 0);

    // The ledger's grants and play add up without wrapping, too.
    auto grant = std::make_shared<TransactionData>(game, "gift", DateTime(2026, 1, 1));
    grant->SetContents(AwardData().AddCurrency(CurrencyType::Basic, Largest - 50).AddInventory("hint", Largest));
    game.Transactions().AddTransaction(grant);
    // The grant alone puts the empty balance 50 below the limit, so 500 more in play must stop the
    // sum there.
    EXPECT_EQ(coins.AwardInGame(500, "hand"), 500);
    EXPECT_EQ(coins.Balance(), Largest);
    items.AwardInGame("hint", Largest);
    EXPECT_EQ(items["hint"], Largest);
}

TEST_F(EconomyTest, SpendsOnlyWhatThereIs) {
    Heard heard;
    // Spending nothing succeeds and is announced like any other purchase. A negative amount, or
    // 101 out of 100, is refused without a notification or report.
    EXPECT_TRUE(coins.Spend(0, "shop"));
    EXPECT_FALSE(coins.Spend(-1, "shop"));
    EXPECT_FALSE(coins.Spend(101, "shop"));
    EXPECT_TRUE(coins.Spend(100, "shop"));
    EXPECT_EQ(coins.Balance(), 0);
    EXPECT_THAT(heard.Posted, ElementsAre("CurrencySpent 0 shop", "CurrencySpent 100 shop"));
    EXPECT_THAT(heard.Reports, ElementsAre("spent Basic shop 0", "spent Basic shop 100"));
}

TEST_F(EconomyTest, CoalescesReportsPerSourceAndSendsTheRestOnPause) {
    Heard heard;
    coins.BecomeCurrentGame();
    // Becoming current sends the balance once with a change of 0, so the backend starts from the
    // right level.
    EXPECT_THAT(heard.Levels, ElementsAre("secondary 0 100"));
    coins.AwardInGame(40, "level");
    coins.AwardInGame(40, "level");
    EXPECT_THAT(heard.Posted, ElementsAre("CurrencyGained 40 level", "CurrencyGained 40 level"));
    EXPECT_TRUE(heard.Reports.empty());
    coins.AwardInGame(30, "level");
    // The two gains of 40 wait at 80 and the 30 brings them to 110, which goes out as one report.
    // The notifications above were not held back.
    EXPECT_THAT(heard.Reports, ElementsAre("gained Basic level 4 110"));

    // A source without a limit is reported at once; what is pending goes out on pause.
    coins.AwardInGame(5, "daily");
    coins.AwardInGame(7, "level");
    heard.Reports.clear();
    Util::Oskarn::Instance().OnPause();
    EXPECT_THAT(heard.Reports, ElementsAre("gained Basic level 4 7"));
    Util::Oskarn::Instance().OnPause();
    // The first pause emptied what was pending, so the second one adds nothing.
    EXPECT_THAT(heard.Reports, ElementsAre("gained Basic level 4 7"));

    // A gain from outside play goes to analytics at once, whatever its source's limit, and is never posted.
    heard.Reports.clear();
    heard.Posted.clear();
    // Called directly, this reports a gain without adding to the balance.
    coins.CurrencyGained("level", CurrencySourceType::Purchased, 5);
    coins.CurrencyGained("level", CurrencySourceType::Withdrawn, 6);
    EXPECT_TRUE(heard.Posted.empty());
    EXPECT_THAT(heard.Reports, ElementsAre("gained Basic level 0 5", "gained Basic level 1 6"));

    // Without a source nothing is posted or reported, but the backend's level follows, without the offset.
    heard.Reports.clear();
    heard.Posted.clear();
    heard.Levels.clear();
    coins.Offset = 1000;
    coins.AwardInGame(3, "");
    coins.Spend(2, "");
    EXPECT_TRUE(heard.Posted.empty());
    EXPECT_TRUE(heard.Reports.empty());
    // Awards of 110, 5 and 7 brought 100 to 222, so 3 more gives 225 and spending 2 leaves 223.
    // Neither the 5 and 6 reported directly nor the offset of 1000 is in these levels.
    EXPECT_THAT(heard.Levels, ElementsAre("secondary 3 225", "secondary -2 223"));

    // A game that stops being current sends what is pending, and then no longer hears of pauses.
    coins.AwardInGame(9, "level");
    coins.ResignCurrentGame();
    EXPECT_THAT(heard.Reports, ElementsAre("gained Basic level 4 9"));
    coins.AwardInGame(9, "level");
    Util::Oskarn::Instance().OnPause();
    EXPECT_THAT(heard.Reports, ElementsAre("gained Basic level 4 9"));
}

TEST_F(EconomyTest, FormulasReadTheBalanceWithItsOffsetAndTheCountsOfTheGameInTheirContext) {
    CurrencyManager::Initialize();
    InventoryManager::Initialize();
    gems.Offset = 7;
    items.Spend("hint", 1);
    Util::EvaluatorVariables context;
    game.AddToContext(context);
    // Hands the game's context to the compiled formula, which is how the formula finds this game's
    // amounts.
    const auto read = [&context](const char* formula) {
        return Util::ExpressionParser::ParseInfixToFunction<double>(formula, true)(&context);
    };
    // No premium currency plus its offset of 7, plus 100 basic, makes 107. The offset is not part
    // of ActualBalance.
    EXPECT_EQ(read("Currency.Premium + Currency.Basic"), 107);
    // One of three hints is spent, so 2 * 10 + 1 = 21. The earned count stays at 3, because
    // spending is counted separately.
    EXPECT_EQ(read("@Inventory(\"hint\") * 10 + @InventorySpent(\"hint\")"), 21);
    EXPECT_EQ(read("@InventoryEarned(\"hint\")"), 3);
    EXPECT_EQ(gems.ActualBalance(), 0);
}

TEST_F(EconomyTest, TheOfferWallPaysOnlyTheCurrencyThatTakesItAndCreditsGrowthPerDevice) {
    EXPECT_EQ(Testing::ErrorOf<Base::InvalidOperationError>([this] { coins.UpdateTotalAwardedFromOffers(5); }),
              "Basic cannot be obtained by completing offers.");
    Metadata::DeviceIDAtLaunch() = "phone";
    // The first total heard on a device is a baseline and pays nothing. On the phone 500 to 520
    // pays 20, and the lower 510 neither pays nor takes back. The tablet's 800 is a baseline of
    // its own; measured against the phone's total it would pay far too much.
    gems.UpdateTotalAwardedFromOffers(500);
    EXPECT_EQ(gems.Balance(), 0);
    gems.UpdateTotalAwardedFromOffers(520);
    gems.UpdateTotalAwardedFromOffers(510);
    Metadata::DeviceIDAtLaunch() = "tablet";
    gems.UpdateTotalAwardedFromOffers(800);
    EXPECT_EQ(game.Transactions().GetTapjoyMergedCurrency(), 20);
    EXPECT_EQ(gems.Balance(), 20);
    EXPECT_EQ(coins.Balance(), 100);
}

TEST_F(EconomyTest, CountsItemsWithMarksEarningsLedgerAndSpending) {
    items.AwardInGame("key", 1);
    // A first single item is kept as an owned mark. A second one turns the mark into a count,
    // giving 2 earned and no mark.
    EXPECT_TRUE(itemData.GetOwned("key"));
    items.AwardInGame("key", 1);
    EXPECT_FALSE(itemData.GetOwned("key"));
    EXPECT_EQ(itemData.GetEarned("key"), 2);

    EXPECT_TRUE(items.Spend("deck", 1));
    // A mark cannot be spent in part, so spending turns it into 1 earned and 1 spent, which leaves
    // 0.
    EXPECT_EQ(itemData.GetEarned("deck"), 1);
    EXPECT_EQ(itemData.GetSpent("deck"), 1);
    EXPECT_EQ(items["deck"], 0);
    EXPECT_FALSE(items.OwnAny("deck"));

    items.AwardInGame("gem", 1);
    EXPECT_FALSE(items.Spend("gem", 5));
    // Even the refused spend has turned the mark into an earned count, while the number of items
    // is still 1.
    EXPECT_FALSE(itemData.GetOwned("gem"));
    EXPECT_EQ(itemData.GetEarned("gem"), 1);
    // Unlike a currency, an item accepts a negative amount, which adds to the count: 1 + 2 = 3.
    EXPECT_TRUE(items.Spend("gem", -2));
    EXPECT_EQ(items["gem"], 3);

    items.Subtract("hint", 10);
    // Subtract takes what there is, 3 out of the 10 asked for, so the count stops at 0.
    EXPECT_EQ(itemData.GetSpent("hint"), 3);
    EXPECT_EQ(items["hint"], 0);

    // What the ledger grants counts on top, and is what an override works against.
    auto grant = std::make_shared<TransactionData>(game, "gift", DateTime(2026, 1, 1));
    grant->SetContents(AwardData().AddInventory("card", 3).AddInventory("coin", 2));
    game.Transactions().AddTransaction(grant);
    items.AwardInGame("card", 1);
    // The ledger already gives 3 cards, so this one is not a first item and is counted as earned,
    // not marked.
    EXPECT_FALSE(itemData.GetOwned("card"));
    EXPECT_EQ(items["card"], 4);
    items.OverrideCurrentValue("card", 5);
    // The override stores 5 as earned and cancels the ledger's 3 cards by counting them as spent:
    // 5 + 3 - 3 = 5.
    EXPECT_EQ(itemData.GetEarned("card"), 5);
    EXPECT_EQ(itemData.GetSpent("card"), 3);
    EXPECT_EQ(items["card"], 5);
    items.ResetToValue("coin", 0);
    // A reset sets only the game's own share, so the ledger's 2 coins stay on top: 0 + 2, and then
    // 1 + 2.
    EXPECT_EQ(items["coin"], 2);
    items.ResetToValue("coin", 1);
    EXPECT_EQ(items["coin"], 3);
}

TEST_F(EconomyTest, AnOwnedMarkBecomesOneMoreEarnedItemAndNeverWipesACount) {
    itemData.SetEarned("hint", 4);
    itemData.SetOwned("hint", true);
    // The mark counts as one item beside the 4 earned. Converting must add it to them, since
    // setting the count to 1 would lose four hints.
    EXPECT_EQ(items["hint"], 5);
    items.ConvertOwnedToEarned("hint");
    EXPECT_FALSE(itemData.GetOwned("hint"));
    EXPECT_EQ(itemData.GetEarned("hint"), 5);
    EXPECT_EQ(items["hint"], 5);
}

TEST_F(EconomyTest, OwnedMarksAreReadBackAsTheyWereWritten) {
    // A default item that was spent, and an unlock that was not one.
    EXPECT_TRUE(items.Spend("deck", 1));
    items.AwardInGame("key", 1);
    // Goes through the saved record. The deck is a starting item, so loading must not hand it out
    // again after it was spent.
    const auto loaded = SampleSaveGame::FromRecord(game.Record());
    EXPECT_EQ(loaded->Inventory()["deck"], 0);
    EXPECT_EQ(loaded->Inventory()["key"], 1);
    EXPECT_TRUE(loaded->GameData().Inventory.GetOwned("key"));
    EXPECT_FALSE(loaded->GameData().Inventory.GetOwned("deck"));
}

TEST_F(EconomyTest, InventoryTextNamesTheDefinedItems) {
    Testing::UseSampleConfiguration();
    items.Spend("hint", 2);
    // Counts are listed under the item's configured name, while marks show the bare id. An id
    // without a definition is labelled as unknown together with its id.
    EXPECT_EQ(itemData.ToString(), "[InventoryEarned: {Hint=3}, InventorySpent: {Hint=2}, Owned: [deck]]");
    items.AwardInGame("ghost", 2);
    EXPECT_THAT(itemData.ToString(), testing::HasSubstr("Unknown Item (ghost)=2"));
}

TEST_F(EconomyTest, ExpiryDatesStackPurchasesOnLedgerGrantsAndIgnoreWhatHasPassed) {
    const auto file = Testing::UseSampleConfiguration();
    const Config::ExpirableItem& boost = *file->Expirables->Get("boost");
    const DateTime day1(2026, 3, 1, 0, 0, 0, Base::DateTimeKind::Utc);
    // An item that was never obtained has the earliest possible date instead of an empty one.
    EXPECT_EQ(game.Expirables().GetExpirationDate(boost), DateTime::MinValue());

    game.Expirables().PurchaseInGame(boost, day1);
    game.Expirables().PurchaseInGame(boost, day1);
    // Each purchase adds one day. The second, made at the same moment, extends the date the first
    // one set: day1 plus 1, then plus 2.
    EXPECT_EQ(game.Expirables().GetExpirationDate(boost), day1.AddDays(2));

    // A grant from the ledger that ends later wins, and a purchase then extends it.
    auto grant = std::make_shared<TransactionData>(game, "gift", day1.AddDays(9));
    grant->SetContents(AwardData().AddExpirable("boost"));
    game.Transactions().AddTransaction(grant);
    // Granted at day 9 for one day, the gift ends at day 10, later than the purchases' day 2, so
    // its date counts.
    EXPECT_EQ(game.Expirables().GetExpirationDate(boost), day1.AddDays(10));
    game.Expirables().PurchaseInGame(boost, day1.AddDays(3));
    // Bought on day 3, the extension starts from the ledger's day 10 and not from the purchase,
    // and the result is stored in the game's own data.
    EXPECT_EQ(game.GameData().Expirables.GetExpirationDate("boost"), day1.AddDays(11));

    // Dates that have passed are neither a difference nor data worth keeping, and validation drops them.
    const DateTime now = ExpirableData::Now();
    ExpirableData passed, none;
    passed.SetExpirationDate("boost", now - TimeSpan::FromDays(1), nullptr);
    EXPECT_FALSE(passed.DiffersFrom(none));
    EXPECT_FALSE(passed.HasNontrivialData());
    none.SetExpirationDate("blink", now + TimeSpan::FromDays(1), nullptr);
    EXPECT_TRUE(passed.DiffersFrom(none));
    EXPECT_TRUE(none.HasNontrivialData());
    // Validation succeeds although it removes an entry; a date in the past is not damage.
    EXPECT_TRUE(passed.Validate());
    EXPECT_TRUE(passed.ExpirationDates.empty());
}

TEST_F(EconomyTest, AnItemEndsAtItsDateAndRunsOnTheDevicesClockOnlyIfItMay) {
    const auto file = Testing::UseConfiguration(R"({"values": {}, "expirables": [{"type": "duration", "id": "boost"},
        {"type": "duration", "id": "exact", "accuracyRequired": true}]})");
    const Config::ExpirableItem& boost = *file->Expirables->Get("boost");
    const Config::ExpirableItem& exact = *file->Expirables->Get("exact");
    EXPECT_TRUE(boost.IsExpired(game)) << "never had";
    std::vector<std::pair<std::string, DateTime>> announced;
    // An observer without content of its own. Declared after announced, it is destroyed before the
    // list its handler writes to.
    struct Listener : Base::Trackable {
    } listener;
    Util::NotificationCenter::DefaultCenter().AddObserver(
        &listener,
        [&announced](const Util::Notification& posted) {
            announced.emplace_back(posted.UserInfo->At("item").ToString(), *posted.UserInfo->At("expiration").AsDate());
        },
        Config::ExpirableItem::ExpirationDateChangedNotification);

    // A saved date is what a property list holds, so the clock is moved onto one exactly.
    const DateTime end = Util::PropertyList::NearestPListDateTime(Util::GameTime::Now() + TimeSpan::FromHours(1));
    game.GameData().Expirables.SetExpirationDate("boost", end, &game);
    EXPECT_THAT(announced, ElementsAre(std::pair("boost", end)));
    EXPECT_FALSE(boost.IsExpired(game));
    EXPECT_TRUE(boost.IsActive(game));
    // Moves the clock exactly onto the end date, where the item already counts as expired: the end
    // itself is outside its time.
    world.Clock().Advance(end - Util::GameTime::Now());
    ASSERT_EQ(Util::GameTime::Now(), end);
    EXPECT_TRUE(boost.IsExpired(game));
    EXPECT_FALSE(boost.IsActive(game));

    game.GameData().Expirables.SetExpirationDate("exact", end + TimeSpan::FromDays(1), &game);
    EXPECT_FALSE(exact.IsExpired(game));
    // Not expired does not mean active: this item needs an accurate time, and so far there is just
    // the device's clock.
    EXPECT_FALSE(exact.IsActive(game));
    // The server agrees with the clock, so that only its word changes.
    const auto serverNow = static_cast<std::int64_t>(Util::TimeUtil::ToSecondsSince1970(end) * 1000);
    Util::TimeManager::Instance().SetReceivedTimestampFromServer(serverNow, Util::TimeManager::GetElapsedRealtime(),
                                                                 "analytics");
    // Makes sure that the current time has not moved, so the item became active through the
    // server's answer alone.
    ASSERT_EQ(Util::GameTime::Now(), end);
    EXPECT_TRUE(exact.IsActive(game));
}

}  // namespace
}  // namespace Zarel::Saving
