/*
 * Plays whole games of hearts without a screen, for ten combinations of passing style and jack
 * rule and to four target scores each, and checks the game's totals against a second count. The
 * Referee listens to the game's notifications, gathers the cards into tricks and compares its
 * totals with the players' when a hand ends. It has to exist before the game is played, since it
 * learns only what is posted from then on.
 */
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/Player.h"
#include "support/game/HeadlessGame.h"
#include "ui/actions/ActionRunner.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bitset>
#include <set>

namespace {

using Testing::Level;
using Zarel::Util::Notification;
using Style = GameRules::PassingStyle;

// Instrumented builds are some fifty times slower; they look for other faults, and need fewer games to find them.
#ifdef __OPTIMIZE__
constexpr int GamesPerRules = 108;
#else
constexpr int GamesPerRules = 1;
#endif

/// Keeps score from nothing but the cards that are played.
class Referee : public Base::Trackable {
public:
    explicit Referee(HeartsGame& watched) : game(watched) {
        auto& center = Zarel::Util::NotificationCenter::DefaultCenter();
        center.AddObserver(this, &Referee::OnPlay, HeartsGame::PlayerPlaysNotification, &game);
        center.AddObserver(this, &Referee::OnHandEnd, HeartsGame::HandEndNotification, &game);
    }

    int Hands = 0;

private:
    struct Play {
        int Seat;
        Card Laid;
    };

    void OnPlay(const Notification& notification) {
        const Play play{game.IndexOfPlayer(HeartsGame::PlayerOf(notification)), HeartsGame::CardOf(notification)};
        EXPECT_FALSE(played[play.Laid.Index()]);
        // Asked before the card is marked as played: an empty set means the hand's first card,
        // which may come from any seat but must be the starting card.
        EXPECT_TRUE(played.none() ? play.Laid == HeartsGame::HandStartCard : play.Seat == nextSeat);
        played.set(play.Laid.Index());
        nextSeat = SeatAfter(play.Seat);
        trick.push_back(play);
        if (trick.size() == SeatCount)
            CloseTrick();
    }

    void CloseTrick() {
        // A card of another suit than the one led counts 0, however high its face.
        const auto strength = [&](Play play) { return play.Laid.Suit == trick[0].Laid.Suit ? +play.Laid.Face : 0; };
        nextSeat = std::ranges::max(trick, {}, strength).Seat;
        // The taker's seat stays in nextSeat, as the taker also leads the next trick. The exchange
        // leaves an empty trick for the next four cards.
        for (const Play play : std::exchange(trick, {})) {
            points[nextSeat] += play.Laid.Value();
            if (play.Laid == Card::JackOfDiamonds)
                jackTaker = nextSeat;
        }
    }

    void OnHandEnd() {
        EXPECT_TRUE(played.all());
        const bool moon = std::ranges::max(points) == 26;
        for (int seat = 0; seat < SeatCount; ++seat) {
            // With a moon, points of 26, 0, 0 and 0 become 0, 26, 26 and 26.
            totals[seat] += moon ? 26 - points[seat] : points[seat];
            if (game.Rules.JackOfDiamonds && seat == jackTaker)
                totals[seat] = std::max(0, totals[seat] - 10);
            EXPECT_EQ(game.Players[seat]->TotalScore, totals[seat]);
        }
        EXPECT_EQ(game.CurrentPhase == HeartsGame::Phase::GameOver, std::ranges::max(totals) >= game.Rules.GamePoints);
        played.reset();
        points = {};
        ++Hands;
    }

    HeartsGame& game;
    std::bitset<Card::CardsInDeck> played;
    std::vector<Play> trick;
    std::array<int, SeatCount> points{};
    std::array<int, SeatCount> totals{};
    int nextSeat = 0;
    int jackTaker = 0;
};

/// Every seating of the three levels comes up in 27 games.
Testing::Opponents Seating(int number) {
    // Number 5 gives the levels 2, 1 and 0, from 5 % 3, 5 / 3 % 3 and 5 / 9 % 3.
    return {static_cast<Level>(number % 3), static_cast<Level>(number / 3 % 3), static_cast<Level>(number / 9 % 3)};
}

using WholeGames = testing::TestWithParam<std::tuple<Style, bool>>;

TEST_P(WholeGames, PlayEveryCardOnceAndAddUp) {
    const auto [passing, jack] = GetParam();
    auto& runner = Motor::SceneObject::Create("Table").AddComponent<Zarel::Ui::ActionRunner>();
    int seed = 10'000 * (2 * static_cast<int>(passing) + jack);
    for (const int target : {50, 100, 200, 500})
        for (int count = 0; count < GamesPerRules; ++count) {
            // The seed advances inside the trace message, so the first game uses the start value
            // plus one.
            SCOPED_TRACE(testing::Message() << "seed " << ++seed);
            Motor::Random::Seed(seed);
            Testing::HeadlessGame game(runner, {target, passing, jack}, Seating(seed));
            Referee referee(*game);
            game.PlayToEnd();
            EXPECT_EQ(referee.Hands, game->HandNumber + 1);
            EXPECT_EQ(std::set(game->AvatarsUsed.begin(), game->AvatarsUsed.end()).size(), 4u);
            // Ends the test at the first game that went wrong, whose seed the trace names.
            ASSERT_FALSE(HasFailure());
        }
}

INSTANTIATE_TEST_SUITE_P(AllRules, WholeGames,
                         testing::Combine(testing::Values(Style::Left, Style::Right, Style::Across, Style::None,
                                                          Style::Alternate),
                                          testing::Bool()));

}  // namespace
