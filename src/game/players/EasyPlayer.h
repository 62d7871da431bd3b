/*
 * Three traits, set from the avatar or read from an archive, steer a chain of const helpers behind
 * the two overrides for passing and playing.
 */
#pragma once

#include "game/players/Player.h"

/// The weakest opponent. It remembers nothing, and goes by its hand and the trick on the table.
class EasyPlayer final : public Player {
public:
    static void Describe(Base::TypeBuilder<EasyPlayer>& type);

    explicit EasyPlayer(HeartsGame& game);

    std::optional<Card> GetPlayCard(CardList& validCards) override;

private:
    friend Base::Access;
    // For loading from an archive, which then fills in the traits; until then all are off.
    EasyPlayer() = default;

    void GetPassCards() override;
    Card NextCardToPass() const;

    // Asked anew for each play, so the player returns to plain play once a moon shot is out of
    // reach.
    bool IsGoingForTheMoon() const { return alwaysTryToShootTheMoon && CanShootTheMoon(); }
    std::optional<Card> CatchTheJack(const CardList& validCards) const;
    std::optional<Card> BreakHearts(const CardList& validCards) const;
    std::optional<Card> TryForTheMoon(const CardList& validCards) const;
    Card PlayPlainly(const CardList& validCards) const;
    Card Duck(const CardList& validCards) const;
    Card FollowSpades(const CardList& spades) const;

    bool alwaysTryToShootTheMoon = false;
    bool breakHeartsEarly = false;
    bool dontPassHighSpades = false;
};
