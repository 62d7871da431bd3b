/*
 * Passes the user's choices on to the game and works out hints with the inherited computer play.
 * UserPlays notes whether the card scores, and FinishTrick reads that note to follow who receives
 * the user's points. The hints call HardPlayer by name, since the overrides of GetPassCards and
 * GetPlayCard here choose nothing.
 */
#include "game/players/HumanPlayer.h"

#include "base/Reflection.h"
#include "game/rules/HeartsGame.h"

void HumanPlayer::Describe(Base::TypeBuilder<HumanPlayer>& type) {
    using Base::Audience;
    type.Extends<HardPlayer>().Constructible(Audience::Archives);
    type.For(Audience::Archives)
        .Field("playedPointCard", &HumanPlayer::playedPointCard)
        .Field("pointsGivenToPlayer", &HumanPlayer::pointsGivenToPlayer)
        .Field("allPointsGivenToSamePlayer", &HumanPlayer::allPointsGivenToSamePlayer);
}

HumanPlayer::HumanPlayer(HeartsGame& game) : HardPlayer(game, NoAvatar, NoAvatar) {
    Name = "You";
}

void HumanPlayer::BeginHand() {
    HardPlayer::BeginHand();
    pointsGivenToPlayer = Nobody;
    allPointsGivenToSamePlayer = false;
}

void HumanPlayer::FinishTrick() {
    HardPlayer::FinishTrick();
    if (!playedPointCard)
        return;

    const int winner = Game->GetTrickWinner();
    const bool wonByUser = winner == Game->IndexOfPlayer(*this);
    // Taking a trick with a scoring card stores the user's own seat, so an opponent who wins a
    // later one never matches it and the flag stays false for the rest of the hand.
    if (wonByUser || pointsGivenToPlayer == Nobody) {
        pointsGivenToPlayer = winner;
        allPointsGivenToSamePlayer = !wonByUser;
    } else if (winner != pointsGivenToPlayer) {
        allPointsGivenToSamePlayer = false;
    }
}

void HumanPlayer::UserPasses(CardList cards) {
    Game->PlayerPasses(*this, std::move(cards));
}

void HumanPlayer::UserPlays(Card card) {
    playedPointCard = card.Value() > 0;
    Game->PlayerPlays(*this, card);
}

std::optional<CardList> HumanPlayer::GetHintCards() {
    switch (Game->CurrentPhase) {
    case HeartsGame::Phase::Pass: return PassHint();
    case HeartsGame::Phase::Play: return PlayHint();
    default: return std::nullopt;
    }
}

std::optional<CardList> HumanPlayer::PassHint() {
    if (Game->PassedCards.at(Game->IndexOfPlayer(*this)))
        return std::nullopt;
    // Without this an earlier hint would count towards the three. Choosing takes the cards out of
    // the hand, so they are put back afterwards.
    passCards.Clear();
    HardPlayer::GetPassCards();
    Hand.AddRange(passCards);
    return passCards;
}

std::optional<CardList> HumanPlayer::PlayHint() {
    CardList validCards = GetPlayableCards();
    if (&Game->CurrentPlayer() != this || validCards.Empty())
        return std::nullopt;
    return CardList{*HardPlayer::GetPlayCard(validCards)};
}
