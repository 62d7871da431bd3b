#pragma once

#include "game/players/HardPlayer.h"

/// The seat of the person playing. It answers the game only when the table hands it the user's choice, but follows the
/// hand as a hard opponent would, so that it can give hints.
class HumanPlayer final : public HardPlayer {
public:
    static void Describe(Base::TypeBuilder<HumanPlayer>& type);

    static constexpr int NoAvatar = -1;

    explicit HumanPlayer(HeartsGame& game);

    /// The user has played a point card in this hand, and one and the same opponent took them all.
    bool allPointsGivenToSamePlayer = false;

    bool IsHuman() const override { return true; }
    void BeginHand() override;
    void FinishTrick() override;
    std::optional<Card> GetPlayCard(CardList&) override { return std::nullopt; }

    void UserPasses(CardList cards);
    void UserPlays(Card card);

    /// The card to play, or the three to pass, which move to the end of the hand. None unless it is the user's move.
    std::optional<CardList> GetHintCards();

private:
    friend Base::Access;
    HumanPlayer() = default;

    static constexpr int Nobody = -1;

    void GetPassCards() override {}
    std::optional<CardList> PassHint();
    std::optional<CardList> PlayHint();

    bool playedPointCard = false;
    int pointsGivenToPlayer = Nobody;
};
