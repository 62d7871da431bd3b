/*
 * Checks the order of card indices, the ranking of card lists, dealing from the deck, and what
 * GameRules says about passing and card values. The helpers Cards and OneCard turn short texts
 * such as "7H" into the cards to compare with.
 */
#include "support/game/Cards.h"
#include "base/Errors.h"
#include "engine/core/Random.h"
#include "game/rules/Deck.h"
#include "game/rules/HeartsGame.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using Testing::Cards;
using Testing::OneCard;
using Style = GameRules::PassingStyle;

TEST(Card, IndicesRunThroughTheSuitsInSortedOrder) {
    for (int index = 1; index < Card::CardsInDeck; ++index) {
        EXPECT_EQ(Card(index).Index(), index);
        EXPECT_LT(Card(index - 1), Card(index));
    }
    // Each suit has thirteen indices, clubs first, then diamonds, spades and hearts: 22 is 13 + 9,
    // the jack of diamonds.
    EXPECT_EQ((CardList{Card(0), Card(22), Card(36), Card(47), Card(51)}).ToString(), "2♣ J♦ Q♠ 10♥ A♥ ");

    Card card = Card::QueenOfSpades;
    EXPECT_THAT([&] { card.SetIndex(52); },
                testing::ThrowsMessage<Base::RangeError>("52 isn't a valid card index (which must be in [0, 51])"));
    EXPECT_THROW(card.SetIndex(-1), Base::RangeError);
    EXPECT_EQ(card, Card::QueenOfSpades);
}

TEST(CardList, RanksByFaceAloneAndKeepsTheOrderOfEquals) {
    const CardList cards = Cards("7H 2S 7C 2H 3D");
    // Suits do not matter, and the first of equals wins: 7H stands before 7C.
    EXPECT_EQ(cards.HighCard(), OneCard("7H"));
    EXPECT_EQ(cards.LowCard(), OneCard("2S"));
    EXPECT_EQ(cards.LowestFirst(), Cards("2S 2H 3D 7H 7C"));
    EXPECT_EQ(cards.HighestFirst(), Cards("7H 7C 3D 2S 2H"));
    EXPECT_THROW(CardList().HighCard(), Base::InvalidOperationError);
    // 13 for the queen of spades and 1 for each of the two hearts.
    EXPECT_EQ(Cards("QS KS JD 2H AH").GetTotalValue(), 15);
}

TEST(Deck, DealsEveryCardOnceFromTheTop) {
    Deck deck;
    EXPECT_EQ(std::set(deck.begin(), deck.end()).size(), 52u);

    HeartsGame::ForceHumanCards(deck, std::array{36, 0, 51});
    EXPECT_EQ(deck.Top(), Card::QueenOfSpades);
    EXPECT_EQ(deck.Draw(3), Cards("QS 2C AH"));
    // Only 49 cards are left. The refused draw still empties the deck.
    EXPECT_THROW(deck.Draw(50), Base::RangeError);
    EXPECT_TRUE(deck.Empty());
}

TEST(Deck, PutsACardInEveryPlaceEquallyOften) {
    Motor::Random::Seed(1);
    std::array<int, Card::CardsInDeck> timesThere{};
    // The expected count is 5200 / 52 = 100 for each place; the fixed seed makes the result
    // repeatable.
    for (int shuffles = 0; shuffles < 5200; ++shuffles)
        ++timesThere[Deck().IndexOf(Card(0))];
    EXPECT_THAT(timesThere, testing::Each(testing::AllOf(testing::Gt(60), testing::Lt(140))));
}

TEST(GameRules, AlternatesLeftRightAcrossAndHold) {
    const GameRules rules{.Passing = Style::Alternate};
    std::vector<int> receivers;
    std::string prompts;
    for (int hand = 0; hand < 5; ++hand) {
        receivers.push_back(rules.GetPlayerToPassTo(hand, 3));
        prompts += GetDirectionString(rules.GetPassDirection(hand));
        prompts += GetDirectionArrowString(rules.GetPassDirection(hand));
        EXPECT_EQ(rules.IsPassing(hand), hand != 3);
    }
    EXPECT_THAT(receivers, testing::ElementsAre(0, 2, 1, 3, 0));
    EXPECT_EQ(prompts, "left←right→across↑??left←");
    // Right of player 0 wraps round to 3, and a fixed direction passes in hand 3 too, where
    // Alternate holds.
    EXPECT_EQ(GameRules{.Passing = Style::Right}.GetPlayerToPassTo(3, 0), 3);
}

TEST(GameRules, ValuesTheJackOnlyWhereItCounts) {
    EXPECT_EQ(GameRules{.JackOfDiamonds = true}.GetFinalValue(Card::JackOfDiamonds), -10);
    EXPECT_EQ(GameRules{.JackOfDiamonds = true}.GetFinalValue(Card::QueenOfSpades), 13);
    EXPECT_EQ(GameRules{}.GetFinalValue(Card::JackOfDiamonds), 0);
}

}  // namespace
