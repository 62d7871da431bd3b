/*
 * Runs the game from single tricks to whole phases and checks scores, refusals and the order of
 * what is announced. A Position sets up one moment of a game, while a HeadlessGame starts from the
 * first deal. Both work on the shared ActionRunner, so queued steps follow when the world is
 * stepped or the runner is finished to a break point. The Diary, installed as the GameRecorder,
 * puts notifications and recorder calls into one list, which tests Take to check it or to drop
 * what came before.
 */
#include "base/Errors.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/rules/GameRecorder.h"
#include "support/engine/World.h"
#include "support/game/Position.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace {

using Testing::Cards;
using testing::ElementsAre;
using Testing::Level;
using Testing::OneCard;
using Testing::Position;
using Zarel::Util::Notification;
using Zarel::Util::NotificationCenter;
using Phase = HeartsGame::Phase;
using Style = GameRules::PassingStyle;

/// Writes down the game's notifications and its calls to the recorder, in one list.
struct Diary : GameRecorder, Base::Trackable {
    Diary() { NotificationCenter::DefaultCenter().AddObserver(this, &Diary::Note, std::nullopt); }

    void Note(const Notification& notification) { Entries.push_back(notification.Name); }
    void StartGame() override { Entries.push_back("start"); }
    void HumanDealt(const HeartsGame&, const CardList& hand) override { Entries.push_back("dealt " + hand.ToString()); }
    void HumanBrokeHearts(const HeartsGame& game) override {
        Entries.push_back(fmt::format("broke {}", game.TrickNumber));
    }
    void FinishHand(const HeartsGame&) override { Entries.push_back("hand"); }
    void FinishGame(const HeartsGame&) override { Entries.push_back("game"); }
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }

    std::vector<std::string> Entries;
};

struct HeartsGameTest : testing::Test {
    static std::vector<int> Each(const Position& position, int Player::*count) {
        return {position[0].*count, position[1].*count, position[2].*count, position[3].*count};
    }

    /// Ends the hand with these scores.
    void Score(Position& position, std::array<int, 4> totals, std::array<int, 4> hand, std::string_view lastTrick) {
        for (int seat = 0; seat < SeatCount; ++seat) {
            position[seat].TotalScore = totals[seat];
            position[seat].HandScore = hand[seat];
        }
        // Trick 12 is the last of the thirteen, so the hand ends once the runner goes on. Emptying
        // the diary in between leaves only what the end of the hand announces.
        position.PlayTrick(0, lastTrick, 12);
        diary.Take();
        runner.FinishToNextBreakPoint();
    }

    Testing::World world;
    Zarel::Ui::ActionRunner& runner = world.Add<Zarel::Ui::ActionRunner>();
    Diary& diary = Base::Services::Emplace<GameRecorder, Diary>();
};

TEST_F(HeartsGameTest, AllowsOnlyTheCardsThatTheRulesDo) {
    // In trick 0 the two of clubs must be led, and a player without clubs may play neither hearts
    // nor the queen of spades unless nothing else is held. In later tricks such a player may play
    // anything. Hearts cannot be led until they are broken, unless the hand has only hearts.
    const struct {
        int TrickNumber;
        bool Broken;
        const char *Trick, *Hand, *Playable;
    } cases[] = {
        {0, false, "", "3C 2C 4D", "2C"},         {0, false, "2C", "QS AC 4D 5C", "AC 5C"},
        {0, false, "2C", "QS 2H JD KS", "JD KS"}, {0, false, "2C", "QS 2H", "QS 2H"},
        {1, false, "2C", "QS 2H JD", "QS 2H JD"}, {1, false, "", "2H QS", "QS"},
        {1, false, "", "2H 3H", "2H 3H"},         {1, true, "", "2H QS", "2H QS"},
    };
    Position position(runner);
    for (const auto& [trickNumber, broken, trick, hand, playable] : cases) {
        position.SetTurn(1, trick, trickNumber);
        position.Game.HeartsBroken = broken;
        position[1].Hand = Cards(hand);
        EXPECT_EQ(position[1].GetPlayableCards(), Cards(playable)) << hand << " after " << trick;
    }
}

TEST_F(HeartsGameTest, TheHighestOfTheSuitLedTakesTheTrickAndItsPoints) {
    Position position(runner, {.JackOfDiamonds = true});
    // Seat 3 leads, so seat 0 plays 9C, the highest club, and takes the queen from seat 1 and the
    // jack from seat 2. The queen does not break hearts; the king of hearts in the next trick
    // does.
    position.PlayTrick(3, "4C 9C QS JD");
    EXPECT_EQ(position.Game.TrickLeaderIndex, 0);
    EXPECT_FALSE(position.Game.HeartsBroken);
    position.PlayTrick(0, "2D AS 3D KH");
    EXPECT_TRUE(position.Game.HeartsBroken);

    EXPECT_THAT(Each(position, &Player::HandScore), ElementsAre(13, 0, 1, 0));
    EXPECT_TRUE(position[0].TookJackOfDiamonds);
    runner.FinishToNextBreakPoint();
    EXPECT_THAT(Each(position, &Player::TotalTricksTaken), ElementsAre(1, 0, 1, 0));
    EXPECT_THAT(Each(position, &Player::TotalPointsGiven), ElementsAre(0, 13, 0, 1));
    EXPECT_THAT(Each(position, &Player::QueenOfSpadesTaken), ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(Each(position, &Player::QueenOfSpadesGiven), ElementsAre(0, 1, 0, 0));
}

TEST_F(HeartsGameTest, ScoresTheMoonAndThenTheJack) {
    // Seat 0 takes the last trick and with it the jack, worth -10 where it counts: 30 + 2 - 10 =
    // 22, while 4 + 2 - 10 is held at 0. A hand of 26 adds 26 to each of the others instead, and
    // the jack comes off after that: 30 + 26 - 10 = 46.
    const struct {
        bool Jack;
        std::array<int, 4> Totals, Hand;
        std::vector<int> After;
    } cases[] = {
        {false, {30, 0, 0, 0}, {2, 24, 0, 0}, {32, 24, 0, 0}}, {true, {30, 0, 0, 0}, {2, 24, 0, 0}, {22, 24, 0, 0}},
        {true, {4, 0, 0, 0}, {2, 24, 0, 0}, {0, 24, 0, 0}},    {true, {30, 1, 2, 3}, {26, 0, 0, 0}, {20, 27, 28, 29}},
        {true, {30, 1, 2, 3}, {0, 26, 0, 0}, {46, 1, 28, 29}},
    };
    for (const auto& [jack, totals, hand, after] : cases) {
        Position position(runner, {.JackOfDiamonds = jack});
        Score(position, totals, hand, "AD JD 2D 3D");
        EXPECT_EQ(Each(position, &Player::TotalScore), after);
        EXPECT_EQ(position[1].ShotTheMoon, hand[1] == 26);
        EXPECT_EQ(position.Game.CurrentPhase, Phase::HandOver);
    }
    EXPECT_THAT(diary.Take(), ElementsAre("ShootTheMoon", "hand", "HandEnd"));
    EXPECT_TRUE(world.Logged("Vladimir shot the moon."));
}

TEST_F(HeartsGameTest, EndsAtTheTargetWithTiesGoingToTheEarlierSeat) {
    Position position(runner);
    // Seat 1 reaches the target exactly, 80 + 20 = 100, which ends the game. Seats 0 and 3 tie at
    // 60, and seat 0 is ranked first.
    Score(position, {60, 80, 34, 40}, {0, 20, 0, 20}, "AD 4D 2D 3D");
    EXPECT_EQ(position.Game.CurrentPhase, Phase::GameOver);
    EXPECT_THAT(position.Game.PlayerOrder, ElementsAre(&position[2], &position[0], &position[3], &position[1]));
    EXPECT_THAT(diary.Take(), ElementsAre("hand", "game", "HandEnd"));

    position.Game.ResumeGame();
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Game resumed during an invalid phase: GameOver"));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(HeartsGameTest, ReportsOnlyTheHumansBreakingOfHearts) {
    Position position(runner);
    // The human in seat 0 plays 3H last, after seat 2 has broken hearts with 2H. In the next trick
    // the human's own 4H breaks them.
    position.PlayTrick(1, "2C 2H 3C 3H", 1);
    EXPECT_THAT(diary.Take(), testing::Not(testing::Contains(testing::StartsWith("broke"))));
    position.Game.HeartsBroken = false;
    position.PlayTrick(0, "4H 5H 6H 7H", 2);
    EXPECT_THAT(diary.Take(), testing::Contains("broke 2").Times(1));
}

TEST_F(HeartsGameTest, WaitsForTheHumansPassAndThenHandsTheCardsOn) {
    Testing::HeadlessGame game(runner, {.Passing = Style::Right}, {Level::Easy, Level::Medium, Level::Hard});
    // The game stops for the human's pass. The recorder is told of the hand only after the cards
    // have been exchanged.
    world.StepFrames(3);
    EXPECT_THAT(diary.Take(), ElementsAre("start", "HandBegin", "PassBegin"));

    CardList hand = game->Human()->Hand;
    const CardList pass{hand[2], hand[0], hand[1]};
    EXPECT_TRUE(world.Logged("You dealt " + hand.ToString()));
    game->Human()->UserPasses(pass);
    EXPECT_TRUE(world.Logged("You passed " + pass.ToString()));

    // Passing right, the human gives to seat 3 and receives from seat 1. Received cards go to the
    // end of the hand: the ten kept cards fill places 0 to 9, so the first card passed is at 10.
    hand = hand.Where([&](Card card) { return !pass.Contains(card); });
    hand.AddRange(*game->PassedCards[1]);
    EXPECT_EQ(game->Players[3]->Hand.IndexOf(pass[0]), 10);
    EXPECT_THAT(diary.Take(), ElementsAre("dealt " + hand.ToString(), "PlayersPassed"));
    world.Step();
    EXPECT_THAT(diary.Take(), ElementsAre("PlayBegin", "PlayerWillPlay"));
}

TEST_F(HeartsGameTest, GoesStraightToPlayInAHandWithoutAPass) {
    // No step is needed: starting the game already runs to the first turn.
    Testing::HeadlessGame game(runner, {.Passing = Style::None}, {});
    EXPECT_THAT(diary.Take(), ElementsAre("start", "HandBegin", "dealt " + game->Human()->Hand.ToString(), "PlayBegin",
                                          "PlayerWillPlay"));
}

TEST_F(HeartsGameTest, TheNextTurnWaitsForWhatObserversQueue) {
    Position position(runner);
    position.SetTurn(1, "2C");
    position[1].Hand = Cards("3C");
    position[2].Hand = Cards("4C");
    const auto animate = [&](const Notification& played) {
        EXPECT_EQ(played.Sender.As<HeartsGame>(), &position.Game);
        diary.Entries.push_back(HeartsGame::PlayerOf(played).Name + HeartsGame::CardOf(played).ToString());
        // The second queued here holds back seat 2: it has not played at 0.9 seconds and has at
        // 1.1.
        runner.AddWait(1);
    };
    NotificationCenter::DefaultCenter().AddObserver(&diary, animate, HeartsGame::PlayerPlaysNotification);

    diary.Take();
    position[1].Play();
    world.StepFor(0.9f);
    EXPECT_THAT(diary.Take(), ElementsAre("PlayerPlays", "Vladimir3♣", "PlayerWillPlay"));
    world.StepFor(0.2f);
    EXPECT_THAT(diary.Take(), ElementsAre("PlayerPlays", "Genevieve4♣", "PlayerWillPlay"));
}

TEST_F(HeartsGameTest, StepsOfAGameThatIsGoneDoNothing) {
    // The game is gone at the end of this line, before the frames below run.
    Testing::HeadlessGame(runner, {}, {});
    world.StepFrames(2);
    EXPECT_FALSE(world.Logged(" passed "));
}

TEST_F(HeartsGameTest, RefusesMovesAgainstTheRules) {
    Position position(runner);
    HumanPlayer& you = *position.Game.Human();
    const auto refused = [](const std::string& message) {
        return testing::ThrowsMessage<Base::InvalidOperationError>("You " + message);
    };
    you.Hand = Cards("2C 3D");
    EXPECT_THAT([&] { you.UserPlays(OneCard("2C")); }, refused("tried to play when it wasn't the play phase."));
    EXPECT_THAT([&] { you.UserPasses(Cards("2C")); }, refused("tried to pass the wrong amount of cards 2♣ "));
    // The order matters: this refused pass takes 2C out of the hand and is remembered as made,
    // which the next refusal depends on. The hand is then set anew.
    EXPECT_THAT([&] { you.UserPasses(Cards("2C 3C 4C")); },
                refused("did not have the correct number of cards in his hand 3♦  after passing 2♣ 3♣ 4♣ "));
    EXPECT_THAT([&] { you.UserPasses(Cards("3D")); }, refused("tried to pass 3♦  when he already passed 2♣ 3♣ 4♣ "));

    you.Hand = Cards("2C 3D");
    position.SetTurn(1, "");
    EXPECT_THAT([&] { you.UserPasses({}); }, refused("tried to pass when it wasn't the pass phase."));
    EXPECT_THAT([&] { you.UserPlays(OneCard("2C")); }, refused("tried to play when it wasn't his turn."));
    position.SetTurn(0, "9C");
    EXPECT_THAT([&] { you.UserPlays(OneCard("4C")); }, refused("tried to play 4♣ which wasn't in his hand 2♣ 3♦ "));
    EXPECT_THAT([&] { you.UserPlays(OneCard("3D")); },
                refused("tried to play 3♦ which cannot be played in the trick 9♣ "));
}

}  // namespace
