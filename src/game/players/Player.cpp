/*
 * Runs the part of a hand that is common to the seats. Pass and Play ask the derived class for a
 * choice through GetPassCards and GetPlayCard and report it to the game; an empty list or no card
 * means that the answer comes later, and nothing is reported. BeginHand clears the figures of the
 * hand and FinishHand adds scores and points given to the totals, so each should run once a hand.
 */
#include "game/players/Player.h"

#include "base/Reflection.h"
#include "engine/core/Random.h"
#include "game/rules/HeartsGame.h"

#include <algorithm>

namespace {

/// Motley may turn up at any level.
constexpr int Motley = 9;
constexpr float ChanceOfMotley = 0.125f;

}  // namespace

void Player::Describe(Base::TypeBuilder<Player>& type) {
    type.For(Base::Audience::Archives)
        .Field("Game", &Player::Game)
        .Field("HandScore", &Player::HandScore)
        .Field("TotalScore", &Player::TotalScore)
        .Field("TricksTaken", &Player::TricksTaken)
        .Field("TotalTricksTaken", &Player::TotalTricksTaken)
        .Field("HandPointsGiven", &Player::HandPointsGiven)
        .Field("TotalPointsGiven", &Player::TotalPointsGiven)
        .Field("TookQueenOfSpades", &Player::TookQueenOfSpades)
        .Field("GaveQueenOfSpades", &Player::GaveQueenOfSpades)
        .Field("ShotTheMoon", &Player::ShotTheMoon)
        .Field("TookJackOfDiamonds", &Player::TookJackOfDiamonds)
        .Field("QueenOfSpadesTaken", &Player::QueenOfSpadesTaken)
        .Field("QueenOfSpadesGiven", &Player::QueenOfSpadesGiven)
        .Field("Hand", &Player::Hand)
        .Field("Avatar", &Player::Avatar)
        .Field("Name", &Player::Name)
        .Field("passCards", &Player::passCards);
}

Player::Player(HeartsGame& game) : Game(game) {}

Player::Player(HeartsGame& game, int avatarMin, int avatarMax) : Player(game) {
    SetRandomAvatar(avatarMin, avatarMax);
    // A number outside Names leaves the name empty.
    if (Avatar >= 0 && Avatar < std::ssize(Names))
        Name = Names[Avatar];
}

void Player::SetRandomAvatar(int min, int max) {
    std::vector<int>& used = Game->AvatarsUsed;
    // Each try has one chance in eight of being Motley. The loop ends only on an unused number, so
    // the range or Motley must still have one to give.
    do
        Avatar = Motor::Random::Value() < ChanceOfMotley ? Motley : Motor::Random::Range(min, max);
    while (std::ranges::find(used, Avatar) != used.end());
    used.push_back(Avatar);
}

bool Player::BelongsTo(const HeartsGame& game) const {
    return Game == &game;
}

void Player::BeginHand() {
    HandScore = TricksTaken = HandPointsGiven = 0;
    TookQueenOfSpades = GaveQueenOfSpades = ShotTheMoon = TookJackOfDiamonds = false;
}

void Player::Pass() {
    // Without this, the cards of the last pass would be handed over again with the new ones.
    passCards.Clear();
    GetPassCards();
    if (!passCards.Empty())
        Game->PlayerPasses(*this, passCards);
}

void Player::Play() {
    CardList validCards = GetPlayableCards();
    if (const std::optional<Card> card = GetPlayCard(validCards))
        Game->PlayerPlays(*this, *card);
}

void Player::FinishHand() {
    TotalScore += HandScore;
    TotalPointsGiven += HandPointsGiven;
    QueenOfSpadesTaken += TookQueenOfSpades;
    QueenOfSpadesGiven += GaveQueenOfSpades;
}

CardList Player::GetPlayableCards() const {
    return Hand.Where([this](Card card) { return Game->CanPlayCard(Hand, card); });
}

bool Player::CanShootTheMoon() const {
    // Before anybody has scored, this holds for every seat at once.
    return std::ranges::none_of(Game->Players,
                                [this](const auto& player) { return player.get() != this && player->HandScore > 0; });
}

void Player::AddPassCard(Card card) {
    // A card that is not held is ignored, so callers need not look first.
    if (Hand.Remove(card))
        passCards.Add(card);
}

bool Player::PassIsComplete() const {
    return passCards.Count() >= HeartsGame::CardsToPass;
}

const CardList& Player::Trick() const {
    return Game->CurrentTrick;
}

bool Player::IsLastToPlay() const {
    // True only until this seat's own card joins the trick.
    return Trick().Count() == SeatCount - 1;
}

bool Player::JackCounts() const {
    return Game->Rules.JackOfDiamonds;
}
