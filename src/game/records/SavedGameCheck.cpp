/*
 * Tests whether a loaded game hangs together and raises FormatError at the first rule it breaks.
 * CheckSavedGame runs the general checks first and then those of the pass or the play, whichever
 * is under way. The order matters: the later checks index seats and dereference players that the
 * earlier ones have vetted.
 */
#include "game/records/SavedGameCheck.h"

#include "base/Errors.h"
#include "game/players/HumanPlayer.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"

#include <algorithm>
#include <bitset>

namespace {

using Phase = HeartsGame::Phase;

// With 52 cards and four seats this is 13.
constexpr int FullHand = Card::CardsInDeck / SeatCount;

/// Far above any real count, and far enough below the largest `int` that adding to it is safe.
constexpr int LargestCount = 1'000'000'000;

void Require(bool holds, const char* otherwise) {
    if (!holds)
        throw Base::FormatError(std::string("This cannot be a game: ") + otherwise);
}

template <class Value>
bool Within(Value value, Value first, Value last) {
    return value >= first && value <= last;
}

// Negative values pass too. Two counts at the limit add up to 2,000,000,000, which still fits a
// 32-bit int.
bool IsCount(int value) {
    return Within(value, -LargestCount, LargestCount);
}

void CheckRanges(const HeartsGame& game) {
    using Style = GameRules::PassingStyle;
    Require(Within(game.CurrentPhase, Phase::Unstarted, Phase::GameOver), "there is no such phase");
    Require(Within(game.TrickLeaderIndex, 0, SeatCount - 1) && Within(game.CurrentPlayerIndex, 0, SeatCount - 1),
            "there is no such seat");
    // The type is spelled out because size() is unsigned and would not match an int. Five names
    // allow 0 to 4, which Stats::FinishGame relies on when it looks up the name.
    Require(Within<int>(game.Difficulty, 0, Settings::Difficulties.size() - 1), "there is no such difficulty");
    Require(Within(game.Rules.Passing, Style::Left, Style::Alternate) && IsCount(game.Rules.GamePoints),
            "there are no such rules");
    Require(Within(game.HandNumber, 0, LargestCount) && game.CardsPerHand == FullHand, "no hand has been dealt");
}

void CheckPlayers(const HeartsGame& game) {
    Require(game.PlayerOrder.size() == SeatCount, "the standings are not those of its players");
    for (int seat = 0; const auto& player : game.Players) {
        // Null is ruled out before the player is used. Asking for the index also refuses one
        // player object in two seats, since it can match only one of them.
        Require(player && player->BelongsTo(game) && game.IndexOfPlayer(*player) == seat, "a seat lacks its player");
        Require(player->IsHuman() == (seat == 0), "the human is not in the first seat alone");
        // Together with the size test this makes the standings a permutation of the players: if
        // one were listed twice, another would be missing.
        Require(std::ranges::count(game.PlayerOrder, player.get()) == 1, "the standings are not those of its players");
        Require(Within<int>(player->Avatar, player->IsHuman() ? HumanPlayer::NoAvatar : 0, Player::Names.size() - 1),
                "there is no such avatar");
        const std::array counts{player->HandScore,          player->TotalScore,        player->TricksTaken,
                                player->TotalTricksTaken,   player->HandPointsGiven,   player->TotalPointsGiven,
                                player->QueenOfSpadesTaken, player->QueenOfSpadesGiven};
        Require(std::ranges::all_of(counts, IsCount), "a score is out of all bounds");
        ++seat;
    }
}

/// Passed cards lie on the table until the last player has passed; from then on they are in the hands again.
bool PassesAreOnTheTable(const HeartsGame& game) {
    return game.CurrentPhase == Phase::Pass && !game.EveryoneHasPassed();
}

void CheckNoCardIsThereTwice(const HeartsGame& game) {
    // The current trick matters only during play; in other phases its cards are left out of the
    // count.
    CardList cards = game.CurrentPhase == Phase::Play ? game.CurrentTrick : CardList();
    for (int seat = 0; seat < SeatCount; ++seat) {
        cards.AddRange(game.Players[seat]->Hand);
        if (PassesAreOnTheTable(game) && game.PassedCards[seat])
            cards.AddRange(*game.PassedCards[seat]);
    }
    // A repeated card sets a bit that is already set, so 52 cards with one pair of twins give 51
    // bits and fail.
    std::bitset<Card::CardsInDeck> present;
    for (const Card card : cards)
        present.set(card.Index());
    Require(static_cast<int>(present.count()) == cards.Count(), "a card is there twice");
}

void CheckPass(const HeartsGame& game) {
    Require(game.TrickNumber == -1, "tricks were played before the pass");
    for (int seat = 0; seat < SeatCount; ++seat) {
        const std::optional<CardList>& passed = game.PassedCards[seat];
        // With a full hand of 13, a seat that has passed holds 10 cards while others still choose,
        // and 13 again once everyone has passed.
        const int away = passed && PassesAreOnTheTable(game) ? HeartsGame::CardsToPass : 0;
        Require(!passed || passed->Count() == HeartsGame::CardsToPass, "a pass is not of three cards");
        Require(game.Players[seat]->Hand.Count() == FullHand - away, "a hand does not fit the pass");
    }
}

void CheckPlay(const HeartsGame& game) {
    const int played = game.CurrentTrick.Count();
    Require(Within(game.TrickNumber, 0, FullHand - 1) && played < SeatCount, "there is no such trick");
    // With no card played the turn is the leader's, and each card moves it one seat on.
    Require(game.CurrentPlayerIndex == SeatAfter(game.TrickLeaderIndex, played), "the turn does not fit the trick");
    for (int seat = 0; seat < SeatCount; ++seat) {
        // Tricks count from 0. In trick 4 of a 13-card hand, a seat yet to play holds 9 cards and
        // one that has played holds 8.
        const int left = FullHand - game.TrickNumber - (game.CardPlayedBy(seat) ? 1 : 0);
        Require(game.Players[seat]->Hand.Count() == left, "a hand does not fit the trick");
    }
    // Asked last, when the hands and the trick are known to fit. Without a playable card the game
    // could not go on from this turn.
    Require(!game.CurrentPlayer().GetPlayableCards().Empty(), "the player whose turn it is has no card to play");
}

}  // namespace

void CheckSavedGame(const HeartsGame& game) {
    CheckRanges(game);
    CheckPlayers(game);
    CheckNoCardIsThereTwice(game);
    if (game.CurrentPhase == Phase::Pass)
        CheckPass(game);
    else if (game.CurrentPhase == Phase::Play)
        CheckPlay(game);
}
