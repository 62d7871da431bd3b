/*
 * Refines the choices that MediumPlayer makes: what to lead, how to duck and what to throw away.
 * GetPlayCard lets the base class choose first and then, if someone seems to be shooting the moon,
 * may replace that card by one that contests the trick. The helpers weigh the cards still unseen
 * and the players known to be out of a suit. Several take the valid cards by reference and strike
 * some off, and the later steps see the shortened list.
 */
#include "game/players/HardPlayer.h"

#include "base/Reflection.h"
#include "engine/core/Random.h"
#include "game/rules/HeartsGame.h"

#include <algorithm>

namespace {

// The constructor passes these on as a range that ends one past Drucilla, so they must stay
// consecutive.
enum HardAvatars { Lihua = 6, Gordon, Drucilla };

Card RandomCard(const CardList& cards) {
    // The upper bound has to be exclusive, as Count() is one past the last index.
    return cards[Motor::Random::Range(0, cards.Count())];
}

}  // namespace

void HardPlayer::Describe(Base::TypeBuilder<HardPlayer>& type) {
    using Base::Audience;
    type.Extends<MediumPlayer>().Constructible(Audience::Archives);
    type.For(Audience::Archives)
        .Field("noMoonDefense", &HardPlayer::noMoonDefense)
        .Field("suspicious", &HardPlayer::suspicious);
}

// A constructor that delegates may not initialise members as well, so the traits are assigned in
// the body, once Avatar is known.
HardPlayer::HardPlayer(HeartsGame& game) : HardPlayer(game, Lihua, Drucilla + 1) {
    noMoonDefense = Avatar == Drucilla;
    suspicious = Avatar == Gordon;
}

std::optional<Card> HardPlayer::GetPlayCard(CardList& validCards) {
    // The usual choice comes first, since a card that it strikes off is not spent on the defence either.
    const std::optional<Card> usual = MediumPlayer::GetPlayCard(validCards);
    // MoonShooter is false on an empty trick, so MoonDefense has a winning card to look at.
    if (noMoonDefense || !MoonShooter())
        return usual;
    const std::optional<Card> defense = MoonDefense(validCards);
    return defense ? defense : usual;
}

// Leading

Card HardPlayer::ChooseLeadCard(CardList& validCards) const {
    if (CanCashTheJack(validCards))
        return Card::JackOfDiamonds;
    // Struck from the caller's list, so none of the choices below can lead it.
    validCards.Remove(Card::JackOfDiamonds);

    const Suits suits = LongestSuitsFirst(validCards);
    // The cards of a suit run upwards, so Last is the highest and First the lowest.
    for (const CardList& suit : suits)
        if (const Card top = suit.Last(); IsBoss(top) && IsSafeToWin(top.Suit))
            return top;

    // Spades that cannot catch the queen may flush her out.
    const CardList spades = validCards.OfSuit(Card::Spade);
    // The highest spade is led only while nobody is known to be out of the suit; after that the
    // lowest has to do.
    if (!spades.Empty() && QueenOfSpadesUnseen() && !SpadesIffy())
        return PlayersOutOfSuit(Card::Spade) == 0 ? spades.HighCard() : spades.LowCard();

    if (const auto card = LeadToGiveAway(suits))
        return *card;
    return LeadAsALastResort(suits, validCards);
}

bool HardPlayer::CanProbablyGiveAway(Card card) const {
    const int followers = SeatCount - 1 - PlayersOutOfSuit(card.Suit);
    // If fewer lower cards are out than there are followers, they cannot all duck. With four seats
    // and one player out of the suit, two follow: a single lower card leaves one of them without a
    // way under, provided that both still hold the suit.
    return UnseenCountBelow(card) < followers && UnseenCountAbove(card) > 0;
}

// The suits are taken by value, as the caller still needs the full list if nothing is found here.
std::optional<Card> HardPlayer::LeadToGiveAway(Suits suits) const {
    std::erase_if(suits, [this](const CardList& suit) {
        return IsSuitToAvoidLeading(suit) || !CanProbablyGiveAway(suit.First());
    });
    if (suits.empty())
        return std::nullopt;
    SortByGivePreference(suits);
    return suits.front().First();
}

// A negative result puts a first, a positive one b.
int HardPlayer::SortProbGivePref(const CardList& a, const CardList& b) const {
    if (IsSuitToAvoidLeading(a))
        return -1;
    if (IsSuitToAvoidLeading(b))
        return +1;
    if (a.Count() == 1)
        return +1;
    if (b.Count() == 1)
        return -1;
    // Both suits have a second card here, as singletons were dealt with above. Fewer unseen cards
    // above it rank first: 2 against 5 gives -3, so a leads.
    return UnseenCountAbove(a[1]) - UnseenCountAbove(b[1]);
}

// Each of two singletons ranks behind the other, so the preference is no ordering: the standard sorts may not be given
// it, and the way of sorting decides the lead.
void HardPlayer::SortByGivePreference(Suits& suits) const {
    // Two singletons change places in this branch, since comparing them gives +1.
    if (suits.size() < 4) {
        for (auto a = suits.begin(); a != suits.end(); ++a)
            for (auto b = a + 1; b != suits.end(); ++b)
                if (SortProbGivePref(*a, *b) > 0)
                    std::iter_swap(a, b);
    } else {
        // Here the same +1 stops the insertion, so two singletons keep their order.
        for (auto next = suits.begin() + 1; next != suits.end(); ++next)
            for (auto at = next; at != suits.begin() && SortProbGivePref(*at, *(at - 1)) < 0; --at)
                std::iter_swap(at, at - 1);
    }
}

Card HardPlayer::LeadAsALastResort(Suits suits, const CardList& validCards) const {
    const std::optional<Card> loser = LikeliestLoser(suits);
    if (!loser) {
        // Nothing is left but spades that it would rather keep.
        SortByGivePreference(suits);
        return suits.front().First();
    }
    const CardList spades = validCards.OfSuit(Card::Spade).Without(Card::QueenOfSpades);
    // A boss would win after all, so the lowest spade goes instead, if it is not the queen and can
    // still be beaten.
    return IsBoss(*loser) && !spades.Empty() && !IsBoss(spades.LowCard()) ? spades.LowCard() : *loser;
}

// Following

bool HardPlayer::IsDangerousTrick(Card highCard) const {
    // 52 cards for four seats make 13, so a full hand means that this player has not yet played a
    // card. No trick counts as dangerous then, whatever the base class would say.
    const bool firstTrick = Hand.Count() == Card::CardsInDeck / SeatCount;
    return !firstTrick && (TrickHoldsPoints() || MediumPlayer::IsDangerousTrick(highCard));
}

Card HardPlayer::AvoidTrick(Card highCard, CardList& validCards) const {
    // The highest card that still loses is the best to be rid of: under a ten, from a three, an
    // eight and a king, the eight goes. Under a king or an ace of spades, the queen is among the
    // losers too.
    const CardList losers = SparingTheJack(validCards).Where([&](Card card) { return card.Face < highCard.Face; });
    if (!losers.Empty())
        return losers.HighCard();
    // Nothing ducks, so the queen is held back. The last player wins in any case and spends the
    // highest card; an earlier one plays the lowest and may yet be beaten.
    validCards = SparingTheJack(validCards).Without(Card::QueenOfSpades);
    return IsLastToPlay() ? validCards.HighCard() : validCards.LowCard();
}

// The order is the priority: high spades, then a card that empties a suit, then one that might win
// a trick, then the highest heart.
Card HardPlayer::DumpCards(Card /*highCard*/, CardList& validCards) const {
    if (const auto card = HighSpadeToDump(validCards))
        return *card;
    if (const auto card = DumpToVoidASuit(validCards))
        return *card;
    if (const auto card = DumpAPossibleWinner(validCards))
        return *card;
    if (validCards.HasSuit(Card::Heart))
        return validCards.OfSuit(Card::Heart).HighCard();
    // Each card left is the lowest of its suit still out and no boss, so none is worth more than another.
    validCards = SparingTheJack(validCards);
    return RandomCard(validCards);
}

std::optional<Card> HardPlayer::DumpToVoidASuit(const CardList& validCards) const {
    const CardList singles = SparingTheJack(validCards).Where([&](Card card) {
        // A lone card with nothing lower unseen is no burden and is passed over. The suit is
        // counted in the full list, so a jack held back still counts as a second diamond.
        return validCards.CountOf(card.Suit) == 1 && UnseenCountBelow(card) > 0;
    });
    if (singles.Empty())
        return std::nullopt;
    const CardList bosses = singles.Where([this](Card card) { return IsBoss(card); });
    return RandomCard(bosses.Empty() ? singles : bosses);
}

/// The first card that could ever take a trick; from a suit in which it holds the boss, if there is one.
std::optional<Card> HardPlayer::DumpAPossibleWinner(const CardList& validCards) const {
    const CardList candidates =
        SparingTheJack(validCards).Where([this](Card card) { return IsBoss(card) || UnseenCountBelow(card) > 0; });
    if (candidates.Empty())
        return std::nullopt;
    const CardList bosses = validCards.Where([this](Card card) { return IsBoss(card); });
    // The flag is false or true, and the first of equal values is taken, so without any boss this
    // is simply the first candidate.
    return std::ranges::max(candidates, {}, [&](Card card) { return bosses.HasSuit(card.Suit); });
}

// Stopping a moon shot

bool HardPlayer::MoonShooter() const {
    const auto hasScored = [](const auto& player) { return player->HandScore > 0; };
    // Once two players have points, nobody can take them all. An empty trick has no lead to judge.
    if (Trick().Empty() || std::ranges::count_if(Game->Players, hasScored) > 1)
        return false;
    if (LeadLooksLikeAMoonShot())
        return true;
    const auto scorer = std::ranges::find_if(Game->Players, hasScored);
    return scorer != Game->Players.end() && LoneScorerLooksLikeAShooter(**scorer);
}

bool HardPlayer::LeadLooksLikeAMoonShot() const {
    const Card led = Trick().First();
    return led == Card::QueenOfSpades || (led.Suit == Card::Spade && led.Face > Card::Queen && QueenOfSpadesUnseen()) ||
           (led.Suit == Card::Heart && led.Face > Card::Ten);
}

bool HardPlayer::LoneScorerLooksLikeAShooter(const Player& scorer) const {
    const Card highCard = *Game->GetTrickWinnerCard();
    // A scorer who is not winning this trick is no reason to step in now.
    if (Game->CardPlayedBy(Game->IndexOfPlayer(scorer)) != highCard)
        return false;

    const bool queenToBeHad = QueenOfSpadesUnseen() || Trick().Contains(Card::QueenOfSpades);
    // The score must exceed the limit: with the queen still to be had, 5 points are enough for a
    // suspicious player and 7 for another; once she is gone, it takes 11 or 15.
    const int mostTakenByAccident = queenToBeHad ? (suspicious ? 4 : 6) : (suspicious ? 10 : 14);
    if (scorer.HandScore > mostTakenByAccident)
        return true;

    // A sure winner, played to a suit on which others are throwing points, is played on purpose.
    const int seatsOut = PlayersOutOfSuit(highCard.Suit);
    if (!IsBoss(highCard) || seatsOut == 0 || scorer.HandScore < 2)
        return false;
    // For a player who is not suspicious, one seat out of the suit is enough only if it has none
    // of the suit itself.
    return suspicious || seatsOut >= 2 || !Hand.HasSuit(highCard.Suit);
}

bool HardPlayer::IsTooFarBehindToDefend() const {
    const auto [best, worst] = std::ranges::minmax(Game->Players, {}, &Player::TotalScore);
    const int target = Game->Rules.GamePoints;
    // With a target of 100, it must have the highest total, ties included, and more than 25
    // points; besides that, it must trail the best by 10 or stand at 85 or more.
    return TotalScore == worst->TotalScore && TotalScore > target / 4 &&
           (TotalScore >= best->TotalScore + 10 || TotalScore >= target - 15);
}

std::optional<Card> HardPlayer::MoonDefense(const CardList& validCards) const {
    const Card highCard = *Game->GetTrickWinnerCard();
    // A card of another suit cannot take the trick, so the usual choice stands.
    if (IsTooFarBehindToDefend() || !validCards.HasSuit(highCard.Suit))
        return std::nullopt;

    const CardList beaters = validCards.Where([&](Card card) { return card.Face > highCard.Face; });
    // Over a nine, with a jack and an ace in hand, the jack takes a dangerous trick and the ace a
    // harmless one.
    if (!beaters.Empty())
        return IsDangerousTrick(highCard) ? beaters.LowCard() : beaters.HighCard();
    // It follows suit, so the led suit is the only one with cards to offer.
    const Card highest = validCards.HighCard();
    return IsBoss(highest) ? highest : validCards.First();
}
