/*
 * Plays through what a player does with a game: earning, buying, redeeming codes by entry or by
 * link, and starting again from a saved record. The fixture stops the clock at noon on a fixed
 * day, adds codes whose dates lie around that moment, and notes the result of each purchase. Codes
 * given to HandleCode wait in the ledger to be claimed, while a link to the current game redeems
 * and claims in one go. Tests that replace the game must have the old one resign first.
 */
#include "base/Services.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/items/PromoCodeDatabase.h"
#include "config/store/StoreItem.h"
#include "config/store/StoreItemDatabase.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/TimeManager.h"
#include "foundation/time/TimeUtil.h"
#include "platform/Network.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/differences/Difference.h"
#include "saving/economy/EconomyReports.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "script/EvaluatorVariables.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"
#include "support/saving/SampleGame.h"

#include <gmock/gmock.h>

namespace Zarel::Saving {
namespace {

using Base::DateTime;
using testing::ElementsAre;
using Testing::SampleRedeemer;
using Testing::SampleSaveGame;

/// Says which result each purchase made.
struct Results final : Config::IPurchaseResultFactory {
    // Texts in the order of the purchases. A failure also names the currency, the amount that was
    // missing and the place of the purchase.
    std::vector<std::string> Made;

    std::unique_ptr<Config::IPurchaseResult> CreateSuccessPurchaseResult() override {
        Made.push_back("success");
        return std::make_unique<Config::PurchaseResultSuccess>();
    }
    std::unique_ptr<Config::IPurchaseResult> CreateFailurePurchaseResult(CurrencyType type, int shortage,
                                                                         std::string_view source) override {
        Made.push_back("failure " + std::string(NameOf(type)) + " " + std::to_string(shortage) + " " +
                       std::string(source));
        return std::make_unique<Config::PurchaseResultFailure>();
    }
    // Returns the same type as a failure for want of money, so only the text tells the two apart.
    std::unique_ptr<Config::IPurchaseResult> CreateInvalidPurchaseResult() override {
        Made.push_back("invalid");
        return std::make_unique<Config::PurchaseResultFailure>();
    }
};

/// The balances and counts that a player sees.
std::vector<int> Holdings(SampleSaveGame& game) {
    // The order is Basic, Premium, hint, deck; the expected lists below depend on it.
    return {game.Currency().Basic().Balance(), game.Currency().Premium().Balance(), game.Inventory()["hint"],
            game.Inventory()["deck"]};
}

class PlayTest : public testing::Test {
protected:
    PlayTest() {
        // The clock is set before the game becomes current, since that step may already redeem a
        // waiting link.
        world.Clock().SetUtcNow(Noon);
        Config::StoreItem::SetPurchaseResultFactory(results);
        game->BecomeCurrentGameBase();
    }
    ~PlayTest() override {
        // A test may end without a game, having reset the pointer.
        if (game)
            game->ResignCurrentGameBase();
    }

    /// Redeems through the redeemer's callback, and keeps what it said.
    std::vector<PromoCodeResult> Redeem(std::string_view code) {
        // A list is returned so that a callback that ran twice, or not at all, fails the
        // comparison. The callback writes to this local variable, so it has to run before
        // HandleCode returns.
        std::vector<PromoCodeResult> said;
        game->PromoCodes().HandleCode(code, [&said](PromoCodeResult result) { said.push_back(result); });
        return said;
    }

    const DateTime Noon{2026, 12, 29, 12, 0, 0, Base::DateTimeKind::Utc};

    Testing::World world{&Testing::RegisterSampleGame};
    // Seen from noon, fresh starts and closing ends at that very moment, which tests both bounds.
    // The code soon starts 12 hours later, and over ended 36 hours before. The fund in broken has
    // no amount, so its contents cannot be built.
    std::shared_ptr<Config::ConfigurationFile> file = Testing::UseSampleConfiguration(
        "{}", R"(, {"id": "fresh", "start": "2026-12-29T12:00:00", "contents": {"Basic": 1}},
                  {"id": "closing", "end": "2026-12-29T12:00:00", "contents": {"Basic": 1}},
                  {"id": "soon", "start": "2026-12-30T00:00:00", "contents": {"Basic": 1}},
                  {"id": "over", "end": "2026-12-28T00:00:00", "contents": {"Basic": 1}},
                  {"id": "broken", "contents": {"tf": {"typ": "Basic", "pay": 1}}})");
    std::shared_ptr<Results> results = std::make_shared<Results>();
    // Held by pointer so that a test can destroy the game and put one read from a record in its
    // place.
    std::unique_ptr<SampleSaveGame> game = std::make_unique<SampleSaveGame>();
};

TEST_F(PlayTest, EarningBuyingAndRedeemingGiveTheSameBalancesAfterARestart) {
    std::vector<std::string> reports;
    EconomyReports::Instance().CurrencyGained = [&reports](CurrencyType type, std::string_view source,
                                                           CurrencySourceType kind, int amount) {
        reports.push_back(std::string(NameOf(type)) + " " + std::string(source) + " " +
                          std::to_string(static_cast<int>(kind)) + " " + std::to_string(amount));
    };
    EXPECT_EQ(game->Currency().Basic().AwardInGame(200, "hand"), 200);

    const auto hints = file->Store->Get("hints");
    // A pack costs 50. From 100 + 200 the three packs take 150, and the four asked for next need
    // 200 where 150 are left: short by 50. That attempt spends nothing.
    hints->Purchase(game.get(), "shop", 3, nullptr)->HandlePurchaseResult(game.get(), {});
    hints->Purchase(game.get(), "shop", 4, nullptr);
    EXPECT_THAT(results->Made, ElementsAre("success", "failure Basic 50 shop"));
    EXPECT_EQ(game->GameData().Currency.GetSpent(CurrencyType::Basic), 150);

    Util::Oskarn::Instance().OnHandleURL(std::string(SampleRedeemer::Prefix) + "WELCOME");
    // The link claims the code at once, so it is counted in the ledger and nothing is left
    // waiting. The reports name the award and the code but not the spending.
    EXPECT_TRUE(game->Transactions().GetUnclaimedTransactions().empty());
    EXPECT_EQ(game->Transactions().Count(), 1);
    EXPECT_THAT(reports, ElementsAre("Basic hand 4 200", "Premium press 3 5"));
    const std::vector<int> before = Holdings(*game);
    EXPECT_THAT(before, ElementsAre(150, 5, 8, 1));

    // The record is taken while the game is still whole, and the game is gone before the world
    // restarts. The configuration is set up again before the game is read back, so that both see
    // the same items.
    const std::string record = game->Record();
    game->ResignCurrentGameBase();
    game.reset();
    world.Restart();
    Testing::UseSampleConfiguration();
    game = SampleSaveGame::FromRecord(record);
    game->BecomeCurrentGameBase();
    EXPECT_EQ(Holdings(*game), before);
    // Writing the game that was read back gives the same text, so reading neither drops nor
    // changes anything.
    EXPECT_EQ(game->Record(), record);

    // The code stays redeemed, also in the game read back.
    Util::Oskarn::Instance().OnHandleURL(std::string(SampleRedeemer::Prefix) + "welcome");
    EXPECT_THAT(game->PromoCodes().Shown, ElementsAre(PromoCodeResult::AlreadyRedeemedLocally));
    EXPECT_EQ(Holdings(*game), before);
}

TEST_F(PlayTest, ABundleThatCannotBeGrantedIsLockedAndNotOffered) {
    file = Testing::UseConfiguration(R"({"values": {"Currency": {"Basic": {"Max": 100}}},
        "inventory": [{"type": "generic", "id": "hint", "name": "Hint"}],
        "store": [{"type": "bundle", "id": "coins", "name": "Coins", "tags": "shop", "price": "*1",
                   "contents": {"Basic": 10, "inv": "hint"}},
                  {"type": "bundle", "id": "hint", "name": "Hint", "tags": "shop", "price": "$1",
                   "contents": {"inv": "hint"}}]})");
    const auto bundle = file->Store->Get("coins");
    // Basic is not below its maximum of 100, so the bundle is locked although it also holds a
    // hint. Without a game there is no balance to test, and it counts as unlocked.
    EXPECT_FALSE(bundle->GetUnlocked(game.get(), nullptr));
    EXPECT_TRUE(bundle->GetUnlocked(nullptr, nullptr));
    bundle->Purchase(game.get(), "shop", 1, nullptr);
    EXPECT_THAT(results->Made, ElementsAre("invalid"));
    const auto hint = file->Inventory->Get("hint");
    // Both lookups give the store item hint, although coins is listed first and holds a hint too.
    EXPECT_EQ(hint->GetStoreItem(game.get())->ID, "hint");
    EXPECT_EQ(hint->GetStoreItemIncludingUnavailable(game.get())->ID, "hint");
}

TEST_F(PlayTest, StoreRulesReadTheBalancesAndCountsOfTheBuyersGame) {
    CurrencyManager::Initialize();
    InventoryManager::Initialize();
    file = Testing::UseSampleConfiguration(
        R"({"StoreItem": {"hints": {"Hidden": "Currency.Basic < 60", "Unlocked": "@Inventory(\"deck\") > 0"}}})");
    const auto hints = file->Store->Get("hints");
    EXPECT_TRUE(hints->CanPurchase(game.get(), nullptr));
    // Without the deck the item is locked, so the first purchase is invalid. With the deck back,
    // the second costs 50 and leaves 50, which is below 60 and hides the item. The third could
    // still be paid for, so its refusal comes from the rule and not from the balance.
    game->Inventory().Spend("deck", 1);
    EXPECT_FALSE(hints->GetUnlocked(game.get(), nullptr));
    hints->Purchase(game.get(), "shop", 1, nullptr);
    game->Inventory().AwardInGame("deck", 1);
    hints->Purchase(game.get(), "shop", 1, nullptr);
    EXPECT_TRUE(hints->GetHidden(game.get(), nullptr));
    hints->Purchase(game.get(), "shop", 1, nullptr);
    EXPECT_THAT(results->Made, ElementsAre("invalid", "success", "invalid"));
    EXPECT_EQ(game->Currency().Basic().Balance(), 50);
}

TEST_F(PlayTest, RedeemsACodeOnceInLowerCaseAndAnnouncesItAfterTheAnswer) {
    std::vector<std::string> events;
    struct Listener : Base::Trackable {
    } listener;
    Util::NotificationCenter::DefaultCenter().AddObserver(
        &listener,
        [&events](const Util::Notification& posted) {
            events.push_back("posted " + posted.UserInfo->At(PromoCodeRedeemer::PromoCodeKey).ToString());
        },
        PromoCodeRedeemer::PromoCodeRedeemedNotification);
    const auto answer = [&events](PromoCodeResult result) {
        events.push_back("answered " + std::string(PromoCodeResultExtensions::GetErrorMessage(result)));
    };
    // Only the first call is followed by a notification, and only after its answer. The
    // notification carries the code in lower case, however it was typed.
    game->PromoCodes().HandleCode("WeLcOmE", answer);
    game->PromoCodes().HandleCode("welcome", answer);
    game->PromoCodes().HandleCode("nothing", answer);
    EXPECT_THAT(events, ElementsAre("answered Success", "posted welcome", "answered You already redeemed this code.",
                                    "answered The code is invalid. Check spelling and try again."));
    // Redeeming by HandleCode only sets the transaction aside: it keeps its source, and the
    // balance stays at 0 until it is claimed.
    ASSERT_EQ(game->Transactions().GetUnclaimedTransactions().size(), 1u);
    EXPECT_EQ(game->Transactions().GetUnclaimedTransactions()[0]->Source, "press");
    EXPECT_EQ(game->Currency().Premium().Balance(), 0);
}

TEST_F(PlayTest, JudgesADatedCodeOnlyWithATrustedClock) {
    // Without a connection a dated code is neither accepted nor called expired. The same code
    // succeeds below once Connected is set, as both ends of the period belong to it.
    EXPECT_THAT(Redeem("closing"), ElementsAre(PromoCodeResult::Unavailable));
    game->PromoCodes().Connected = true;
    EXPECT_THAT(Redeem("soon"), ElementsAre(PromoCodeResult::Inactive));
    EXPECT_THAT(Redeem("over"), ElementsAre(PromoCodeResult::Expired));
    EXPECT_THAT(Redeem("fresh"), ElementsAre(PromoCodeResult::Success));
    EXPECT_THAT(Redeem("closing"), ElementsAre(PromoCodeResult::Success));
    EXPECT_EQ(game->Transactions().GetUnclaimedTransactions().size(), 2u);

    // Contents that cannot be granted make the code unusable rather than escaping as an error.
    EXPECT_THAT(Redeem("broken"), ElementsAre(PromoCodeResult::InvalidCode));
    EXPECT_THAT(world.TakeErrors(), ElementsAre(testing::HasSubstr("Promo code broken has contents")));
}

TEST_F(PlayTest, ADatedCodeIsJudgedByTheServersDateAndOnlyOnline) {
    struct Offline final : Platform::Network {
        Platform::NetworkReachability Reachability() const override {
            return Platform::NetworkReachability::NotReachable;
        }
    };
    const PromoCodeRedeemer& redeemer = game->PromoCodes();
    // Naming the class in the call runs its own version and skips any override, so the answers
    // here come from the server's time and the network.
    const auto canJudge = [&redeemer] { return redeemer.PromoCodeRedeemer::CheckConnectedForDateAvailability(); };
    EXPECT_FALSE(canJudge()) << "no server has told the time";

    // The server says it is a day later than the device does, and its day counts.
    const auto tomorrow = static_cast<std::int64_t>(Util::TimeUtil::ToSecondsSince1970(Noon.AddDays(1)) * 1000);
    // The time is given in milliseconds, together with the elapsed time at which it arrived.
    Util::TimeManager::Instance().SetReceivedTimestampFromServer(tomorrow, Util::TimeManager::GetElapsedRealtime(),
                                                                 "analytics");
    EXPECT_TRUE(canJudge());
    game->PromoCodes().Connected = true;
    // By the server it is noon on December 30. The code closing, still good by the device's clock,
    // ended a day ago, and soon began 12 hours ago.
    EXPECT_THAT(Redeem("closing"), ElementsAre(PromoCodeResult::Expired));
    EXPECT_THAT(Redeem("soon"), ElementsAre(PromoCodeResult::Success));

    // The server's time is still known, so this shows that the network is needed as well.
    Base::Services::Emplace<Platform::Network, Offline>();
    EXPECT_FALSE(canJudge());
}

TEST_F(PlayTest, ARedemptionSavesTheCurrentGameAtOnce) {
    // The fixture's game makes way, because the save manager brings its own current game, read
    // from local files.
    game->ResignCurrentGameBase();
    game.reset();
    const auto launch = [] {
        return &Testing::SampleSaveManager::Create(std::make_unique<LocalFileSaveBacking>()).CurrentSaveGame();
    };
    launch()->PromoCodes().HandleCode("welcome", {});
    // Ending by a kill leaves no chance for a last save, so the code can be found afterwards only
    // if redeeming it wrote the file.
    world.Restart(Testing::World::Ending::Killed);
    Testing::UseSampleConfiguration();
    EXPECT_TRUE(launch()->Transactions().TransactionExists("welcome"));
}

TEST_F(PlayTest, ALinkWaitingAtLaunchIsRedeemedByTheFirstCurrentGameOnly) {
    game->ResignCurrentGameBase();
    // The link arrives while no game is current, and the next game to become current picks it up.
    // That uses the link up, so the second game finds none.
    Util::Oskarn::Instance().LastHandledURL = std::string(SampleRedeemer::Prefix) + "WELCOME";
    SampleSaveGame first;
    first.BecomeCurrentGameBase();
    EXPECT_EQ(first.Transactions().Count(), 1);
    first.ResignCurrentGameBase();
    SampleSaveGame second;
    second.BecomeCurrentGameBase();
    EXPECT_EQ(second.Transactions().Count(), 0);
    second.ResignCurrentGameBase();

    // Someone else's link is left alone, and a game that is no longer current hears no more.
    Util::Oskarn::Instance().OnHandleURL("other://WELCOME");
    Util::Oskarn::Instance().OnHandleURL(std::string(SampleRedeemer::Prefix) + "welcome");
    EXPECT_EQ(first.Transactions().Count(), 1);
    EXPECT_TRUE(first.PromoCodes().Shown.empty());
    // The fixture resigns its game at the end, so it is made current again here.
    game->BecomeCurrentGameBase();
}

TEST_F(PlayTest, WithoutAConfigurationOrASaveGameRedemptionIsUnavailable) {
    Config::ConfigurationFile::SetInstance(nullptr);
    EXPECT_THAT(Redeem("welcome"), ElementsAre(PromoCodeResult::Unavailable));
    // This redeemer belongs to no save game, so there is no ledger to put the code in, even apart
    // from the configuration.
    SampleRedeemer orphan;
    std::vector<PromoCodeResult> said;
    orphan.HandleCode("welcome", [&said](PromoCodeResult result) { said.push_back(result); });
    EXPECT_THAT(said, ElementsAre(PromoCodeResult::Unavailable));
    // A value without an enumerator gets the general title.
    EXPECT_EQ(PromoCodeResultExtensions::GetErrorTitle(PromoCodeResult(9)), "Error");
}

TEST_F(PlayTest, TheGameOfAContextComesFirst) {
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(nullptr), nullptr);
    Util::EvaluatorVariables context;
    // The fixture's game is current all along, yet a context without a game gives null: there is
    // no falling back to the current one.
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(&context), nullptr);
    game->AddToContext(context);
    EXPECT_EQ(SaveGameExtensions::GetSaveGame(&context), game.get());
}

TEST_F(PlayTest, CollectsTheDifferencesOfGameIdentityAndLedger) {
    // Taken before the changes, so the game read from it stands for the old state. One change
    // follows in each of the three areas.
    const std::string record = game->Record();
    game->Currency().Basic().AwardInGame(5, "hand");
    game->Identity().ID = "ada";
    game->Transactions().AddTransaction(std::make_shared<TransactionData>(*game, "gift", Noon));
    const auto original = SampleSaveGame::FromRecord(record);
    std::vector<Difference> differences;
    CollectDifferencesContext context;
    game->CollectDifferences(*original, differences, context);
    std::vector<std::string> paths;
    for (const Difference& difference : differences)
        paths.push_back(difference.Path.substr(0, difference.Path.find('.')));
    // Paths are cut at the first dot to leave the area's name. Other differences may be listed as
    // well, so the three names need only be among them.
    EXPECT_THAT(paths, testing::IsSupersetOf({"Game", "Identity", "Transactions"}));
    // Collecting stores the newer game in the context, not the one it is compared with.
    EXPECT_EQ(context.SaveGame, game.get());
    EXPECT_TRUE(game->HasNontrivialData());
    EXPECT_TRUE(game->Validate());
}

}  // namespace
}  // namespace Zarel::Saving
