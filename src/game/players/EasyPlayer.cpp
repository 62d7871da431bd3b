/*
 * Chooses the cards to pass and to play by fixed rules and three traits that come from the avatar.
 * For a play, each rule in turn either names a card or returns nothing and leaves the choice to
 * the next; the last one names a card in any case. The rules read the hand, the valid cards and
 * the trick, and change none of them.
 */
#include "game/players/EasyPlayer.h"

#include "base/Reflection.h"
#include "game/rules/HeartsGame.h"

#include <algorithm>
#include <tuple>

namespace {

// The constructor hands these on as a range that ends one past Jasper, so the values must stay
// consecutive.
enum EasyAvatars { Darcy, Genevieve, Jasper };

/// Least first: the spades under the queen from the top down, then the ace, the king and the queen.
auto SpadesPriority(Card spade) {
    // False sorts before true, and the negated face turns the order round within each group.
    return std::tuple(spade.Face >= Card::Queen, -spade.Face);
}

/// Least first: plain cards from the bottom up, the hearts likewise, then the king, the ace and the queen of spades.
auto PointsAndHighSpades(Card card) {
    // An earlier member outweighs all later ones, so even the two of hearts ranks above the ace of
    // clubs.
    return std::tuple(card == Card::QueenOfSpades, card == Card::AceOfSpades, card == Card::KingOfSpades,
                      card.Suit == Card::Heart, card.Face);
}

}  // namespace

void EasyPlayer::Describe(Base::TypeBuilder<EasyPlayer>& type) {
    using Base::Audience;
    type.Extends<Player>().Constructible(Audience::Archives);
    type.For(Audience::Archives)
        .Field("alwaysTryToShootTheMoon", &EasyPlayer::alwaysTryToShootTheMoon)
        .Field("breakHeartsEarly", &EasyPlayer::breakHeartsEarly)
        .Field("dontPassHighSpades", &EasyPlayer::dontPassHighSpades);
}

// The base class is initialised first, so Avatar is set by the time the traits are taken from it.
EasyPlayer::EasyPlayer(HeartsGame& game)
    : Player(game, Darcy, Jasper + 1), alwaysTryToShootTheMoon(Avatar == Jasper),
      breakHeartsEarly(Avatar == Darcy || Avatar == Jasper),
      dontPassHighSpades(Avatar == Darcy || Avatar == Genevieve) {}

void EasyPlayer::GetPassCards() {
    if (!dontPassHighSpades)
        for (const Card::CardFace face : {Card::Queen, Card::King, Card::Ace})
            AddPassCard(face, Card::Spade);
    // The choice depends on the hand alone, so the loop moves on only because AddPassCard changes
    // the hand.
    while (!PassIsComplete())
        AddPassCard(NextCardToPass());
}

Card EasyPlayer::NextCardToPass() const {
    // A lone club or diamond goes first, since passing it empties the suit.
    for (const Card::CardSuit suit : {Card::Club, Card::Diamond})
        if (Hand.CountOf(suit) == 1)
            return Hand.OfSuit(suit).First();
    return Hand.HasSuit(Card::Heart) ? Hand.OfSuit(Card::Heart).HighCard() : Hand.HighCard();
}

// The order is the priority: a chance at the jack comes before breaking hearts, and that before
// the moon. A lone card is played here, so the rules below have at least two to choose from.
std::optional<Card> EasyPlayer::GetPlayCard(CardList& validCards) {
    if (validCards.Count() == 1)
        return validCards.First();
    if (const auto card = CatchTheJack(validCards))
        return card;
    if (const auto card = BreakHearts(validCards))
        return card;
    if (const auto card = TryForTheMoon(validCards))
        return card;
    return PlayPlainly(validCards);
}

std::optional<Card> EasyPlayer::CatchTheJack(const CardList& validCards) const {
    if (!JackIsOnOffer() || validCards.First().Suit != Card::Diamond)
        return std::nullopt;
    const Card highest = validCards.HighCard();
    // Only a queen, king or ace takes the jack; without one the next rule decides.
    return highest.Face > Card::Jack ? std::optional(highest) : std::nullopt;
}

std::optional<Card> EasyPlayer::BreakHearts(const CardList& validCards) const {
    if (!breakHeartsEarly || Game->HeartsBroken || !validCards.HasSuit(Card::Heart))
        return std::nullopt;
    const CardList hearts = validCards.OfSuit(Card::Heart);
    return IsGoingForTheMoon() ? hearts.HighCard() : hearts.LowCard();
}

/// Leads its best heart, and takes any trick with points that it can.
std::optional<Card> EasyPlayer::TryForTheMoon(const CardList& validCards) const {
    if (!IsGoingForTheMoon())
        return std::nullopt;
    const std::optional<Card> winning = Game->GetTrickWinnerCard();
    // No winning card means that this player leads, and then hearts are looked at.
    const CardList suit = validCards.OfSuit(winning ? winning->Suit : Card::Heart);
    if (suit.Empty())
        return std::nullopt;
    const Card highest = suit.HighCard();
    // The test for a lead comes first, as there is no winning card to compare with then. If a nine
    // wins a trick with points, a king of its suit is played; if the trick holds none, the choice
    // falls to PlayPlainly.
    return !winning || (TrickHoldsPoints() && highest.Face > winning->Face) ? std::optional(highest) : std::nullopt;
}

Card EasyPlayer::PlayPlainly(const CardList& validCards) const {
    if (Trick().Empty())
        return validCards.Without(Card::QueenOfSpades).LowCard();
    const Card::CardSuit led = Trick().First().Suit;
    // Out of the led suit, it keeps hearts and high spades for as long as it has a plain card to
    // throw.
    if (!validCards.HasSuit(led))
        return std::ranges::min(validCards, {}, PointsAndHighSpades);
    if (TrickHoldsPoints())
        return Duck(validCards);
    return led == Card::Spade ? FollowSpades(validCards) : validCards.HighCard();
}

Card EasyPlayer::Duck(const CardList& validCards) const {
    const Card lowest = validCards.LowCard();
    // Only the last player can be sure: over a six, an eight and a king both win, so the king
    // goes. With a four in hand, the four ducks.
    const bool boundToWin = IsLastToPlay() && lowest.Face > Game->GetTrickWinnerCard()->Face;
    return boundToWin ? validCards.Without(Card::QueenOfSpades).HighCard() : lowest;
}

Card EasyPlayer::FollowSpades(const CardList& spades) const {
    // Under a king or an ace the queen cannot win the trick, so this is the moment to be rid of
    // her.
    if (spades.Contains(Card::QueenOfSpades) && Game->GetTrickWinnerCard()->Face > Card::Queen)
        return Card::QueenOfSpades;
    // A trick with points has gone to Duck already, so the last player can win this one cheaply
    // with a high spade.
    if (IsLastToPlay())
        return spades.Without(Card::QueenOfSpades).HighCard();
    return std::ranges::min(spades, {}, SpadesPriority);
}
