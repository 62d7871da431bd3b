/*
 * Pins down what each computer player passes and plays, and what the human is told and hinted.
 * Most tests are tables: a row names a player, the cards on the table, a hand and the card
 * expected from it. For each row a new Position is made, earlier tricks are played so that the
 * player can learn from them, and then the turn and the hand are set and the player in seat 1 is
 * asked. Rows often share a hand and differ in one fact, so that the pair shows what that fact
 * changes.
 */
#include "support/engine/World.h"
#include "support/game/Position.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using Testing::Cards;
using Testing::OneCard;
using Testing::Position;
using Tricks = std::vector<const char*>;

enum Who { Darcy, Genevieve, Jasper, Elouise, Mordecai, Vladimir, Lihua, Gordon, Drucilla };
// A row is compared with these for equality, so it has either the rule of the jack or unbroken
// hearts, not both.
enum Options { Plain, Jack = 1, Unbroken = 2 };

/// A decision of the opponent in seat 1.
struct Choice {
    const char* Why;
    Who Player;
    // The cards that lie there when seat 1 is to play. With none it leads, with one it follows
    // seat 0, and with three it plays last.
    const char* Trick;
    const char* Hand;
    const char* Expected;
    Options With = Plain;
    Tricks Earlier;  ///< Each led by seat 0, so that a card's place is its seat.
};

struct Players : testing::Test {
    // The earlier tricks come first, because the turn, the state of hearts and the hand set after
    // them must stand whatever those tricks did. Hearts thus count as broken unless the row says
    // otherwise, even if no heart has been played.
    static void LayOut(Position& position, const Choice& choice) {
        for (const char* trick : choice.Earlier)
            position.PlayTrick(0, trick);
        position.SetTurn(1, choice.Trick);
        position.Game.HeartsBroken = choice.With != Unbroken;
        position[1].Hand = Cards(choice.Hand);
    }

    static Card Decide(const Position& position) {
        // The choice is made among the cards that the rules allow, so a row can also hold cards
        // that may not be played.
        CardList validCards = position[1].GetPlayableCards();
        return position[1].GetPlayCard(validCards).value();
    }

    void Expect(std::initializer_list<Choice> choices) {
        for (const Choice& choice : choices) {
            // A position for each row keeps what a player noticed in one from changing its choice
            // in the next.
            Position position(runner, {.JackOfDiamonds = choice.With == Jack}, choice.Player);
            LayOut(position, choice);
            EXPECT_EQ(Decide(position), OneCard(choice.Expected)) << position[1].Name << " " << choice.Why;
        }
    }

    Testing::World world;
    Zarel::Ui::ActionRunner& runner = world.Add<Zarel::Ui::ActionRunner>();
};

TEST_F(Players, Pass) {
    // The same hand of Lihua stands here twice: without the rule of the jack 3C 3D 4D go, and with
    // it the diamonds stay and 3C 7C 8C go. In the last row, a hand of twelve diamonds, KD and QD
    // are passed but JD is kept.
    const struct {
        Who Player;
        const char *Hand, *Expected;
        Options With = Plain;
    } cases[] = {
        {Jasper, "AS KS QS 2S 3S 4S 5S 6S 7S 8S 9C 3D 9H", "QS KS AS"},
        {Darcy, "AS KS QS 2S 3S 4S 5S 6S 7S 2H 3D 9C 9H", "9C 3D 9H"},
        {Genevieve, "KD AS KS QS 2S 3S 4S 5S 6S 2D 3D 8C 9C", "AS KD KS"},
        {Vladimir, "KS AS QS 2S 3S 4S TH AH 2H 3H 4H 5H 6H", "AS KS AH"},
        {Vladimir, "AS QS 2S 3S 9H 8H 2H 3H 4H 5H 6H 9C 5C", "AS QS 5C"},
        {Vladimir, "2S 3S 4S 5S 6S 7S 8S 9S 2H 7H 9D 4D KC", "KC 4D 9D"},
        {Vladimir, "2S 3S 4S 5S 6S 7S 8S 9S 2H 2C 3C 9D 4D", "9D 4D 2C", Jack},
        {Lihua, "2S 3S 4S 5S 9H 4D 3C 3D 5D 6D 7C 8C 9C", "3C 3D 4D"},
        {Lihua, "2S 3S 4S 5S 9H 4D 3C 3D 5D 6D 7C 8C 9C", "3C 7C 8C", Jack},
        {Lihua, "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD 9H", "9H KD QD", Jack},
    };
    for (const auto& [player, hand, expected, with] : cases) {
        Position position(runner, {.JackOfDiamonds = with == Jack}, player);
        position[1].Hand = Cards(hand);
        position[1].Pass();
        EXPECT_EQ(position.Game.PassedCards[1], Cards(expected)) << position[1].Name << " with " << hand;
    }
}

// Jasper's last rows show how a place in an earlier trick decides who took its points. In "AC 2C
// 2H 3C" seat 0 wins a heart, so the moon is lost to Jasper and he ducks with 5H. In "2C AC 2H 3C"
// his own seat wins it, and he goes on with KH.
TEST_F(Players, EasyPlay) {
    Expect({
        {"leads low, but not the queen", Genevieve, "", "QS KD KC", "KD"},
        {"ducks points", Genevieve, "TH", "KH 5H", "5H"},
        {"hopes to be beaten", Genevieve, "TH", "KH JH", "JH"},
        {"wins high if it must win", Genevieve, "TH 2H 3H", "JH KH", "KH"},
        {"follows high without points", Genevieve, "2C", "3C AC", "AC"},
        {"discards plain cards first", Genevieve, "2D", "QS KS 2H 9C", "9C"},
        {"discards the king before the ace", Genevieve, "2D", "QS AS KS", "KS"},
        {"drops the queen under the king", Genevieve, "KS", "AS QS", "QS"},
        {"stays under the queen", Genevieve, "2S", "AS 3S JS QS", "JS"},
        {"sheds the ace when last", Genevieve, "2S 4S 5S", "AS JS QS", "AS"},
        {"goes for the jack", Genevieve, "JD 2H", "4D KD", "KD", Jack},
        {"lets the jack go when it follows another suit", Genevieve, "2H JD", "3H AH", "3H", Jack},
        {"breaks hearts low", Darcy, "2D", "3C 9H 4H", "4H", Unbroken},
        {"breaks hearts high", Jasper, "2D", "3C 9H 4H", "9H", Unbroken},
        {"leads for the moon", Jasper, "", "3C 9H 4H", "9H"},
        {"takes points for the moon", Jasper, "TH", "5H KH", "KH"},
        {"gives up the moon", Jasper, "TH", "5H KH", "5H", Plain, {"AC 2C 2H 3C"}},
        {"minds only the points of others", Jasper, "TH", "5H KH", "KH", Plain, {"2C AC 2H 3C"}},
    });
}

TEST_F(Players, MediumLeads) {
    const Tricks queenGone{"AS 2S QS 3S"};
    // In all three tricks the third card, that of seat 2, is a diamond on a spade lead. This is
    // one void seen three times, so the answer must be the 5S that a single void gives.
    const Tricks seatTwoOutThrice{"2S 3S 4D 6S", "7S 8S 5D 9S", "TS AS 6D KS"};
    // Five rows share the hand 2C 5S JS. Vladimir leads JS while the queen is out, 5S once a seat
    // has no spades, and 2C when the queen has gone. Elouise still leads JS then. JD is led after
    // AD, KD and QD have been played, as no diamond can beat it any more.
    Expect({
        {"cashes a winner in its longest suit", Vladimir, "", "AC 2C KD 3D 4D", "KD"},
        {"prefers clubs among equals", Vladimir, "", "AD 2D KC 3C", "KC"},
        {"shuns a suit that somebody is out of", Vladimir, "", "AC 9C 3D", "3D", Plain, {"2C 3C 4C 2D"}},
        {"flushes the queen from the top", Vladimir, "", "2C 5S JS", "JS"},
        {"flushes low once a seat is out", Vladimir, "", "2C 5S JS", "5S", Plain, {"2S 3S 4S 2D"}},
        {"counts a seat out once", Vladimir, "", "2C 5S JS", "5S", Plain, seatTwoOutThrice},
        {"stops flushing", Vladimir, "", "2C 5S JS", "2C", Plain, queenGone},
        {"forgets that the queen has gone", Elouise, "", "2C 5S JS", "JS", Plain, queenGone},
        {"keeps off iffy spades", Vladimir, "", "2S KS 9C 7H", "7H"},
        {"leads a spade rather than a sure winner", Vladimir, "", "AH QS 4S", "4S"},
        {"cashes the jack", Vladimir, "", "JD 2C", "JD", Jack, {"AD KD QD 2D"}},
        {"keeps the jack", Vladimir, "", "JD QC", "QC", Jack},
    });
}

TEST_F(Players, MediumFollows) {
    // Seat 2, which plays right after seat 1, throws a club on diamonds. The next list shows it
    // without hearts too, which leaves the queen of spades as the danger, and the third has it
    // play her.
    const Tricks nextIsOutOfDiamonds{"3D 4D 2C 5D"};
    const Tricks noHeartsEither{"3D 4D 2C 5D", "3H 4H 3C 5H"};
    const Tricks queenGoneToo{"3D 4D 2C 5D", "3H 4H 3C 5H", "2S 3S QS 4S"};
    // In the thin suit eight clubs have gone, TC is on the table and 9C and AC are in the hand, so
    // just QC and KC are left for the others. JD is played when seat 2, known to have no diamonds,
    // is the last to follow. It is held back when seat 3 is still to play as well.
    Expect({
        {"takes a safe trick high", Vladimir, "8D", "2D 7D AD", "AD"},
        {"ducks ahead of a void", Vladimir, "8D", "2D 7D AD", "7D", Plain, nextIsOutOfDiamonds},
        {"fears nothing", Mordecai, "8D", "2D 7D AD", "AD", Plain, nextIsOutOfDiamonds},
        {"ducks ahead of a void that may hold the queen", Vladimir, "8D", "2D 7D AD", "7D", Plain, noHeartsEither},
        {"no longer once the queen has gone", Vladimir, "8D", "2D 7D AD", "AD", Plain, queenGoneToo},
        {"ducks in a thin suit", Vladimir, "TC", "9C AC", "9C", Plain, {"2C 3C 4C 5C", "6C 7C 8C JC"}},
        {"wins points high when last", Vladimir, "2S 2H 3S", "QS 9S JS", "JS"},
        {"stays under the queen", Vladimir, "2S", "AS 9S 3S", "9S"},
        {"takes spades high when last", Vladimir, "2S 3S 4S", "9S KS", "KS"},
        {"drops the queen under the ace", Vladimir, "AS", "KS QS", "QS"},
        {"lands the jack", Vladimir, "8D 6D", "JD 2D", "JD", Jack, nextIsOutOfDiamonds},
        {"holds the jack back", Vladimir, "8D", "JD 2D", "2D", Jack, nextIsOutOfDiamonds},
        {"takes points for the jack", Vladimir, "JD 2H 3D", "AD 2D", "AD", Jack},
        {"dumps the queen", Vladimir, "2C", "AH AS QS", "QS"},
        {"dumps a spade that could catch her", Vladimir, "2C", "AH KS", "KS"},
        {"dumps an honour", Vladimir, "2C", "9H QD", "QD"},
        {"dumps a heart", Vladimir, "2C", "2H 3H JS", "3H"},
        {"never dumps the jack", Vladimir, "2C", "JD 2S", "2S", Jack},
    });
}

TEST_F(Players, HardLeadsAndDiscards) {
    const Tricks thinClubs{"2C 3C 4C 5C", "6C 7C 8C JC"};
    // Thirteen cards, though two tricks have been played: the hand is simply set, which lets a row
    // test the full hand and the thin suit together.
    const char* fullHand = "9C AC 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD";
    // A boss is a card that no card still out can beat: KC is not one while AC is out. The rows
    // with singletons fix how ties fall by place in the hand, so a change in the order of cards or
    // in the comparison shows up here.
    Expect({
        {"cashes only a boss", Lihua, "", "KC QC 2D", "2D"},
        {"cashes a boss", Lihua, "", "AC QC 2D", "AC"},
        {"keeps even a worthless jack", Lihua, "", "JD AH", "AH"},
        {"gives away where its next card is high", Lihua, "", "2C 5C 3D QD", "3D"},
        {"takes the second of two singletons", Lihua, "", "2C 2D", "2D"},
        {"takes the last of three", Lihua, "", "2C 2H 2D", "2D"},
        {"takes the first of four", Lihua, "", "2C 2H 2D 2S", "2C", Plain, {"AS 3S QS 4S"}},
        {"has only iffy spades", Lihua, "", "KS 7S", "7S"},
        {"leads a boss rather than a spade that would win", Lihua, "", "AC AS", "AC", Plain, {"2C 3C 4D 5C"}},
        {"ducks in a thin suit", Lihua, "TC", "9C AC", "9C", Plain, thinClubs},
        {"fears nothing while its hand is full", Lihua, "TC", fullHand, "AC", Plain, thinClubs},
        {"takes without the jack", Lihua, "2D", "JD 9D 4D", "9D", Jack},
        {"does not duck with the jack", Lihua, "QD 2H", "JD AD", "AD", Jack},
        {"voids a suit, boss first", Lihua, "2C", "KH QH 5S AD", "AD"},
        {"keeps a sure loser", Lihua, "2C", "2S 5H 6H", "5H"},
        {"discards from the suit of a boss", Lihua, "2C", "5H 6H 4D AD", "4D"},
    });
}

TEST_F(Players, HardDrawsAmongEqualDiscards) {
    Position position(runner, {}, Lihua);
    LayOut(position, {.Trick = "2S", .Hand = "AC 5H 6H AD"});
    std::set<Card> chosen;
    // Asking does not play the card, so one position serves for all tries. If both aces are
    // equally likely, forty equal draws have a chance of 1 in 2^39. The set drops repeats and
    // sorts, hence AC before AD.
    for (int tries = 0; tries < 40; ++tries)
        chosen.insert(Decide(position));
    EXPECT_THAT(chosen, testing::ElementsAre(OneCard("AC"), OneCard("AD")));
}

TEST_F(Players, HardStopsAMoonShot) {
    // Seat 0 wins both tricks, with four hearts in the first and one in the second. Five points in
    // one hand make Gordon defend, while Lihua still ducks.
    const Tricks fivePoints{"9H 2H 3H 4H", "AD 2D 5H 3D"};
    Expect({
        {"beats a high heart", Lihua, "JH", "2H QH AH", "QH"},
        {"throws its boss under the ace", Lihua, "AH", "2H KH", "KH"},
        {"keeps a heart that could still be beaten", Lihua, "KH", "2H QH", "2H"},
        {"never defends", Drucilla, "JH", "2H QH AH", "2H"},
        {"sees that two have points", Lihua, "JH", "2H QH", "2H", Plain, {"AC 2C 3H 3C", "2D 3D AD 4H"}},
        {"suspects five points", Gordon, "8H", "6H TH", "TH", Plain, fivePoints},
        {"does not yet", Lihua, "8H", "6H TH", "6H", Plain, fivePoints},
        {"does not defend with a queen that it has ruled out", Gordon, "2S 6H 3S", "QS KS", "KS", Plain, fivePoints},
        {"sees a boss land on two voids", Lihua, "KC", "5C JC", "5C", Plain, {"AC 2C 3H 4H"}},
        {"wants two voids", Lihua, "KC", "5C JC", "JC", Plain, {"AC 2C 3H 3C", "AD 2D 4H 3D"}},
        {"is content with one", Gordon, "KC", "5C JC", "5C", Plain, {"AC 2C 3H 3C", "AD 2D 4H 3D"}},
    });

    Position position(runner, {}, Lihua);
    LayOut(position, {.Trick = "JH", .Hand = "2H AH"});
    // The three checks share one position, so the scores stay from one to the next. Seat 1 defends
    // with 25 points and gives up with 26, then defends again because seat 2 has more.
    position[1].TotalScore = 25;
    EXPECT_EQ(Decide(position), OneCard("AH"));
    position[1].TotalScore = 26;
    EXPECT_EQ(Decide(position), OneCard("2H")) << "The player in last place looks after itself";
    position[2].TotalScore = 30;
    EXPECT_EQ(Decide(position), OneCard("AH")) << "Behind another, it defends";
}

TEST_F(Players, TheHumanKnowsWhetherOneOpponentGotAllItsPoints) {
    // The human sits in seat 0. In the second case seat 1 takes the queen and four hearts, and
    // seat 2 wins a trick without points, which does not matter. In the third seat 2 gets hearts
    // in between, and in the fourth the human has some itself. A single heart, as in the first, is
    // not enough.
    const std::pair<Tricks, bool> cases[] = {
        {{"2C AC 2H 3C"}, false},
        {{"QS AS 2S 3S", "2C 3C AC 4C", "2H AH 3H 4H"}, true},
        {{"QS AS 2S 3S", "2H 3H AH 4H", "5H KH 6H 7H"}, false},
        {{"AH 2H 3H 4H", "QS AS 2S 3S"}, false},
    };
    for (const auto& [tricks, expected] : cases) {
        Position position(runner);
        for (const char* trick : tricks)
            position.PlayTrick(0, trick);
        EXPECT_EQ(position.Game.Human()->allPointsGivenToSamePlayer, expected) << tricks.back();
    }
}

TEST_F(Players, HintsComeOnlyWhenItIsTheHumansMove) {
    Position position(runner);
    HumanPlayer& you = *position.Game.Human();
    you.Hand = Cards("AS KS AH 2S 3S 4S 5S 2H 3H 4H 5H 6H 7H");
    EXPECT_EQ(you.GetHintCards(), Cards("AS KS AH"));
    // Asking for a hint also rearranges the hand: the suggested cards now stand at its end.
    EXPECT_EQ(you.Hand, Cards("2S 3S 4S 5S 2H 3H 4H 5H 6H 7H AS KS AH"));
    you.UserPasses(Cards("2S 3S 4S"));
    EXPECT_EQ(you.GetHintCards(), std::nullopt);

    // 2S 3S 4S were passed, not the cards of the hint, so AH is still there to be suggested.
    position.SetTurn(0, "KH");
    EXPECT_EQ(you.GetHintCards(), Cards("AH"));
    position.SetTurn(1, "KH");
    EXPECT_EQ(you.GetHintCards(), std::nullopt);

    // Tricks are counted from 0, so 12 is the thirteenth and last.
    position.PlayTrick(0, "AC 2C 3C 4C", 12);
    EXPECT_EQ(you.GetHintCards(), std::nullopt) << "The last card has been played, but the hand is not scored yet";
    runner.FinishToNextBreakPoint();
    EXPECT_EQ(you.GetHintCards(), std::nullopt);
}

}  // namespace
