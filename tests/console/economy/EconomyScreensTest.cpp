/*
 * Drives the console's currency, expirables and inventory screens over a sample save game. A test
 * opens a screen on the game, presses buttons or fills fields by their position, and then checks
 * both the widgets and the records in the save data. Some tests change the records directly first,
 * to see how a screen deals with a state that its own buttons would not produce. The screens work
 * on the live game, so the two sides can be compared after each step.
 */
#include "console/economy/DesignConsoleEconomyScreens.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "support/console/ConsoleFixture.h"
#include "support/saving/SampleGame.h"

#include <gmock/gmock.h>

#include <limits>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using Saving::CurrencyType;
using testing::ElementsAre;

class EconomyScreens : public testing::Test, protected Testing::ConsoleFixture {
protected:
    // The base gets the registration function first, then the game member is constructed, and the
    // sample configuration is put in use last, in the body.
    EconomyScreens() : ConsoleFixture(&Testing::RegisterSampleGame) { Testing::UseSampleConfiguration(); }

    // Takes the first window drawn; at() throws if there is none.
    std::string Title() const { return gui.Texts(Kind::Window).at(0); }
    std::vector<std::string> Fields() const { return gui.Texts(Kind::TextField); }
    // Fields count from 0 in drawing order: on the currency screen 0 is the basic balance and 1
    // the premium one, on the inventory adjustment screen 0 is earned and 1 is spent.
    void Type(const std::string& text, int field) {
        gui.Enter(text, field);
        world.StepFrames(2);
    }
    int Balance(CurrencyType type) { return game.Currency().GetCurrency(type).Balance(); }
    Saving::CurrencyData& Record() { return game.GameData().Currency; }

    Testing::SampleSaveGame game;
};

TEST_F(EconomyScreens, CurrencyBalancesChangeOnlyWithSetBalances) {
    Open(std::make_shared<DesignConsoleBrowseCurrencyDataScreen>(game));
    EXPECT_EQ(Title(), "Currency Data");
    // Only gems come from the offer wall.
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre("Basic", "Earned", "100", "Purchased", "0", "Spent", "0", "Premium",
                                                    "Earned", "0", "Purchased", "0", "Tapjoy", "0", "Spent", "0",
                                                    "Balance", "Basic Balance", "Premium Balance"));
    EXPECT_THAT(Fields(), ElementsAre("100", "0"));

    Press("Set Balances");
    EXPECT_EQ(Record().GetEarned(CurrencyType::Basic), 100) << "Unchanged fields add nothing";
    EXPECT_EQ(Record().GetSpent(CurrencyType::Basic), 0);

    Type("70", 0);
    Type("25", 1);
    Type("-3", 1);  // Out of range: the field goes back to the wanted 25 once it loses focus.
    EXPECT_EQ(Balance(CurrencyType::Basic), 100) << "Nothing reaches the game before the button";
    // The button books the difference between wanted and current balance: 70 - 100 = -30 raises
    // spent by 30 and leaves earned at 100, while 25 - 0 = 25 goes to premium earned.
    Press("Set Balances");
    EXPECT_EQ(Balance(CurrencyType::Basic), 70);
    EXPECT_EQ(Record().GetEarned(CurrencyType::Basic), 100);
    EXPECT_EQ(Record().GetSpent(CurrencyType::Basic), 30) << "A lower balance is spent";
    EXPECT_EQ(Record().GetEarned(CurrencyType::Premium), 25) << "A higher one is earned";
    EXPECT_TRUE(gui.Shows("30"));

    // The offset counts towards the balance but is not part of earned or spent, so the reset
    // leaves it and premium shows 4 instead of 0.
    game.Currency().Premium().Offset = 4;
    Press("Reset Earned/Spent");
    EXPECT_EQ(Record().GetEarned(CurrencyType::Basic), 0);
    EXPECT_EQ(Record().GetSpent(CurrencyType::Basic), 0);
    EXPECT_THAT(Fields(), ElementsAre("0", "4")) << "What the offset still gives";
}

TEST_F(EconomyScreens, TheLargestBalanceCanBeWantedFromOneBelowZero) {
    // With 100 earned at the start, this gives 100 - 300 = -200.
    Record().SetSpent(CurrencyType::Basic, 300);
    Open(std::make_shared<DesignConsoleBrowseCurrencyDataScreen>(game));
    ASSERT_EQ(Balance(CurrencyType::Basic), -200);
    Type(std::to_string(std::numeric_limits<int>::max()), 0);
    Press("Set Balances");
    // The step from -200 to the largest int is 2147483847, more than an int holds, so the check
    // accepts a balance up to 299 short of the wanted one.
    EXPECT_GT(Balance(CurrencyType::Basic), std::numeric_limits<int>::max() - 300) << "Raised, as far as it goes";
}

TEST_F(EconomyScreens, ExpirablesFollowTheClockWithoutAClick) {
    Open(std::make_shared<DesignConsoleBrowseExpirablesDataScreen>(game));
    EXPECT_EQ(Title(), "Expirables Data");
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre("Boost: inactive", "Blink: inactive"));
    // Index 1 is the button of Blink, as Boost comes first with its own Purchase.
    Press("Purchase", 1);
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Purchase", "Refresh", "Expire Now", "Expire In 15 Seconds", "Dismiss"));
    // Kept from before the refresh, to show that the 65 seconds are added to the old end and not
    // to the current time.
    const auto blink = game.GameData().Expirables.GetExpirationDate("blink");
    Press("Refresh");
    EXPECT_EQ(game.GameData().Expirables.GetExpirationDate("blink"), blink.AddSeconds(65)) << "From its end";

    Press("Expire In 15 Seconds");
    EXPECT_THAT(gui.Texts(Kind::Label).at(1), testing::StartsWith("Blink: "));
    // 14 seconds stay within the 15, and the next 1.5 pass the end. Button 0 is still Boost's
    // Purchase, so Blink's Refresh is at 1.
    world.StepFor(14);
    EXPECT_EQ(gui.Texts(Kind::Button).at(1), "Refresh");
    world.StepFor(1.5f);
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre("Boost: inactive", "Blink: inactive"));

    Press("Purchase", 0);
    Press("Expire Now");
    EXPECT_THAT(gui.Texts(Kind::Label).at(0), "Boost: inactive") << "A date equal to now is over";
}

TEST_F(EconomyScreens, InventoryGroupsSetsAndAdjustsItems) {
    Open(std::make_shared<DesignConsoleBrowseInventoryDataScreen>(game));
    EXPECT_EQ(Title(), "Inventory Data");
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("InventoryItem", "Dismiss"));
    Press("InventoryItem");
    EXPECT_EQ(Title(), "Inventory Set");
    // The sample game starts with a deck and three hints.
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("Own 1 of all", "Own 0 of all", "hint: Hint = 3", "deck: Deck = 1",
                                                     "nameless:  = 0", "Back", "Dismiss"));
    // Sets the owned flag beside the existing count, so that reaching 0 requires clearing both.
    game.GameData().Inventory.SetOwned("hint", true);
    Press("Own 0 of all");
    EXPECT_TRUE(gui.Shows("hint: Hint = 0"));
    EXPECT_FALSE(game.GameData().Inventory.GetOwned("hint"));
    Press("Own 1 of all");
    // The name of this item is empty, which leaves two blanks before the equals sign.
    EXPECT_TRUE(gui.Shows("nameless:  = 1"));

    Press("hint: Hint = 1");
    EXPECT_EQ(Title(), "Adjust Inventory: hint: Hint");
    Type("20", 0);
    Type("4", 1);
    EXPECT_TRUE(gui.Shows("Balance: 17")) << "Owned 1, earned 20, spent 4";
    // Switching off the single owned one takes 1 from the balance: 0 + 20 - 4 = 16.
    Press("Owned (Single)");
    EXPECT_TRUE(gui.Shows("Balance: 16"));
    Press("Back");
    EXPECT_TRUE(gui.Shows("hint: Hint = 16")) << "Rebuilt when uncovered";
}

TEST_F(EconomyScreens, AdjustingFollowsTheAmountAndAnIdWithoutDefinition) {
    // Gives a quantity to an id that has no item definition; the screen must still open and name
    // it as unknown.
    game.GameData().Inventory.SetEarned("spare", 200);
    Open(std::make_shared<DesignConsoleBrowseInventoryDataScreen::AdjustInventoryQuantityScreen>(game, "spare"));
    EXPECT_EQ(Title(), "Adjust Inventory: spare: Unknown item");
    EXPECT_TRUE(gui.Shows("Earned from transactions: 0"));
    EXPECT_THAT(Fields(), ElementsAre("200", "0"));
    // The slider runs from 150 to 250.
    gui.Slide(1000, 0);
    world.StepFrames(2);
    EXPECT_EQ(game.GameData().Inventory.GetEarned("spare"), 250);
    // Spent stops at 0, so a slide to -5 cannot raise the balance above the 250 earned.
    gui.Slide(-5, 1);
    world.StepFrames(2);
    EXPECT_EQ(game.GameData().Inventory.GetSpent("spare"), 0);
    EXPECT_TRUE(gui.Shows("Balance: 250"));
}

TEST_F(EconomyScreens, AGoneSaveGameReachesTheWindowsErrorDisplay) {
    // A separate game on the heap, so that it can be destroyed while the screen made from it is
    // still open.
    auto doomed = std::make_unique<Testing::SampleSaveGame>();
    Open(std::make_shared<DesignConsoleBrowseCurrencyDataScreen>(*doomed));
    doomed.reset();
    world.StepFrames(2);
    EXPECT_FALSE(world.TakeErrors().empty());
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
