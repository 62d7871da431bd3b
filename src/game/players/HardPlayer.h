#pragma once

#include "game/players/MediumPlayer.h"

/// The third opponent. It passes, and takes tricks, as the medium one does. It weighs its leads and discards more
/// finely, and watches for somebody who is shooting the moon.
class HardPlayer : public MediumPlayer {
public:
    static void Describe(Base::TypeBuilder<HardPlayer>& type);

    explicit HardPlayer(HeartsGame& game);

    std::optional<Card> GetPlayCard(CardList& validCards) override;

protected:
    HardPlayer() = default;
    /// Without a personality.
    HardPlayer(HeartsGame& game, int avatarMin, int avatarMax) : MediumPlayer(game, avatarMin, avatarMax) {}

private:
    friend Base::Access;

    Card ChooseLeadCard(CardList& validCards) const override;
    Card AvoidTrick(Card highCard, CardList& validCards) const override;
    Card DumpCards(Card highCard, CardList& validCards) const override;
    bool IsDangerousTrick(Card highCard) const override;

    /// Whether somebody who follows suit will probably have to beat the card.
    bool CanProbablyGiveAway(Card card) const;
    std::optional<Card> LeadToGiveAway(Suits suits) const;
    /// Below zero if `a` is the better suit to give a trick away in, above zero if `b` is. Spades that it had rather
    /// keep are sorted only when nothing else is left, and come first.
    int SortProbGivePref(const CardList& a, const CardList& b) const;
    void SortByGivePreference(Suits& suits) const;
    Card LeadAsALastResort(Suits suits, const CardList& validCards) const;

    std::optional<Card> DumpToVoidASuit(const CardList& validCards) const;
    std::optional<Card> DumpAPossibleWinner(const CardList& validCards) const;

    bool MoonShooter() const;
    bool LeadLooksLikeAMoonShot() const;
    bool LoneScorerLooksLikeAShooter(const Player& scorer) const;
    bool IsTooFarBehindToDefend() const;
    std::optional<Card> MoonDefense(const CardList& validCards) const;

    bool noMoonDefense = false;
    bool suspicious = false;
};
