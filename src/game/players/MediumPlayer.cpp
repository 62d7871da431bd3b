/*
 * Chooses a computer seat's cards by fixed rules, from a memory of the cards and empty suits that
 * the hand has shown. GetPlayCard first records the trick so far, then branches to a lead, a
 * middle or a last card; the last two draw on AvoidTrick, TakeTrick and DumpCards. FinishTrick
 * records the completed trick and notes who failed to follow, and BeginHand wipes both memories.
 * The unseen counts include the cards on the table only after that recording, so it has to come
 * before any choice.
 */
#include "game/players/MediumPlayer.h"

#include "base/Reflection.h"
#include "game/rules/HeartsGame.h"

#include <algorithm>

namespace {

enum MediumAvatars { Elouise = 3, Mordecai, Vladimir };

/// With no more than this many cards of a suit left, somebody is probably out of it.
constexpr int ThinSuit = 5;

/// A suit of no more than this many cards can be passed whole, and is too short to guard the queen of spades.
constexpr int ShortSuit = 3;

}  // namespace

void MediumPlayer::Describe(Base::TypeBuilder<MediumPlayer>& type) {
    using Base::Audience;
    type.Extends<Player>().Constructible(Audience::Archives);
    type.For(Audience::Archives)
        .Field("forgetsAboutQOS", &MediumPlayer::forgetsAboutQOS)
        .Field("playsDangerously", &MediumPlayer::playsDangerously)
        .Field("seenCards", &MediumPlayer::seenCards)
        .Field("playerOutSuits", &MediumPlayer::playerOutSuits);
}

void MediumPlayer::PlayerSuit::Describe(Base::TypeBuilder<PlayerSuit>& type) {
    using Base::Audience;
    type.Constructible(Audience::Archives);
    type.For(Audience::Archives).Field("index", &PlayerSuit::index).Field("suit", &PlayerSuit::suit);
}

MediumPlayer::MediumPlayer(HeartsGame& game) : MediumPlayer(game, Elouise, Vladimir + 1) {
    forgetsAboutQOS = Avatar == Elouise;
    playsDangerously = Avatar == Mordecai;
}

// Memory

void MediumPlayer::BeginHand() {
    Player::BeginHand();
    seenCards.Clear();
    playerOutSuits.clear();
}

void MediumPlayer::FinishTrick() {
    const Card::CardSuit led = Trick().First().Suit;
    for (int position = 0; position < Trick().Count(); ++position) {
        // Positions count from the leader, so the game must still hold the leader of this trick. A
        // seat is noted once for a suit, because PlayersOutOfSuit counts the entries.
        const int seat = SeatAfter(Game->TrickLeaderIndex, position);
        if (Trick()[position].Suit != led && !IsPlayerOutSuit(seat, led))
            playerOutSuits.push_back({seat, led});
    }
    RecordSeenCards();
}

// A trick is recorded at this seat's turn and again when it is finished. A card added twice would
// be subtracted twice from the unseen counts.
void MediumPlayer::RecordSeenCards() {
    for (const Card card : Trick())
        if (!seenCards.Contains(card))
            seenCards.Add(card);
}

bool MediumPlayer::IsPlayerOutSuit(int player, Card::CardSuit suit) const {
    return std::ranges::find(playerOutSuits, PlayerSuit{player, suit}) != playerOutSuits.end();
}

int MediumPlayer::PlayersOutOfSuit(Card::CardSuit suit) const {
    return static_cast<int>(std::ranges::count(playerOutSuits, suit, &PlayerSuit::suit));
}

bool MediumPlayer::QueenOfSpadesUnseen() const {
    return forgetsAboutQOS || !seenCards.Contains(Card::QueenOfSpades);
}

int MediumPlayer::UnseenCountAbove(Card card) const {
    const auto isAbove = [card](Card seen) { return seen.Suit == card.Suit && seen.Face > card.Face; };
    // Ace less jack gives three higher cards; with the king seen, two are left.
    return Card::Ace - card.Face - static_cast<int>(std::ranges::count_if(seenCards, isAbove));
}

int MediumPlayer::UnseenCountBelow(Card card) const {
    const auto isBelow = [card](Card seen) { return seen.Suit == card.Suit && seen.Face < card.Face; };
    return card.Face - Card::Two - static_cast<int>(std::ranges::count_if(seenCards, isBelow));
}

int MediumPlayer::UnseenCountInSuit(Card::CardSuit suit) const {
    return Card::FacesPerSuit - seenCards.CountOf(suit);
}

bool MediumPlayer::IsScoringSuit(Card::CardSuit suit) const {
    return suit == Card::Heart ||
           (suit == Card::Spade && (QueenOfSpadesUnseen() || Hand.Contains(Card::QueenOfSpades)));
}

bool MediumPlayer::SpadesIffy() const {
    return std::ranges::any_of(Hand, [](Card card) { return card.Suit == Card::Spade && card.Face >= Card::Queen; });
}

// Passing

void MediumPlayer::GetPassCards() {
    PassHighSpades();
    PassInOrder(Hand.OfSuit(Card::Heart).Where([](Card heart) { return heart.Face > Card::Nine; }).HighestFirst());
    PassShortMinorSuits();

    // Where the jack counts, diamonds are the last to go.
    PassCardsFromList(JackCounts() ? Hand.OfSuit(Card::Club) : DullCards(Hand));
    for (const Card::CardSuit suit : {Card::Heart, Card::Spade, Card::Diamond})
        PassCardsFromList(Hand.OfSuit(suit));
}

void MediumPlayer::PassHighSpades() {
    AddPassCard(Card::AceOfSpades);
    AddPassCard(Card::KingOfSpades);
    // The count comes after the ace and king have left the hand. Of ace, king, queen and two low
    // spades three remain, so the queen goes too; with three low ones she stays.
    if (Hand.CountOf(Card::Spade) <= ShortSuit)
        AddPassCard(Card::QueenOfSpades);
}

void MediumPlayer::PassShortMinorSuits() {
    std::array shorterFirst{Card::Diamond, Card::Club};
    if (Hand.CountOf(Card::Club) < Hand.CountOf(Card::Diamond))
        std::ranges::reverse(shorterFirst);
    for (const Card::CardSuit suit : shorterFirst)
        if (Hand.CountOf(suit) <= ShortSuit)
            PassCardsFromList(Hand.OfSuit(suit));
}

CardList MediumPlayer::DullCards(const CardList& cards) {
    return cards.Where([](Card card) { return Card::ClubSelector(card) || Card::DiamondSelector(card); });
}

void MediumPlayer::PassCardsFromList(const CardList& cards) {
    PassInOrder(JackCounts() && cards.HasSuit(Card::Diamond) ? cards.HighestFirst() : cards.LowestFirst());
}

void MediumPlayer::PassInOrder(const CardList& cards) {
    // The list must not be the hand itself, since AddPassCard removes cards from the hand during
    // the loop.
    for (const Card card : cards)
        if (!PassIsComplete())
            AddPassCard(card);
}

// Leading

std::optional<Card> MediumPlayer::GetPlayCard(CardList& validCards) {
    RecordSeenCards();
    if (validCards.Count() == 1)
        return validCards.First();
    if (Trick().Empty())
        return ChooseLeadCard(validCards);
    return IsLastToPlay() ? ChooseFinalCard(validCards) : ChooseMidCard(validCards);
}

Card MediumPlayer::ChooseLeadCard(CardList& validCards) const {
    if (CanCashTheJack(validCards))
        return Card::JackOfDiamonds;
    // At least two cards come in and at most one is struck off, so the list cannot run empty.
    validCards = SparingTheJack(validCards);
    if (validCards.Count() == 1)
        return validCards.First();

    const Suits suits = LongestSuitsFirst(validCards);
    for (const CardList& suit : suits)
        if (const Card top = suit.Last(); top.Face > Card::Queen && IsSafeToWin(top.Suit))
            return top;

    // Spades that cannot catch the queen may flush her out.
    const CardList spades = validCards.Where(Card::SpadeSelector);
    // With no seat known to be out of spades the highest one leads, with one or two out the
    // lowest, and past that LeadToLose decides.
    if (!spades.Empty() && QueenOfSpadesUnseen() && spades.HighCard().Face < Card::Queen) {
        const int seatsOut = PlayersOutOfSuit(Card::Spade);
        if (seatsOut <= 2)
            return seatsOut == 0 ? spades.HighCard() : spades.LowCard();
    }
    return LeadToLose(suits, validCards);
}

Card MediumPlayer::LeadToLose(const Suits& suits, const CardList& validCards) const {
    // There is no loser only when spades are the sole suit and SpadesIffy rules them out.
    const std::optional<Card> loser = LikeliestLoser(suits);
    if (!loser)
        return validCards.LowCard();
    const CardList spades = validCards.OfSuit(Card::Spade).Without(Card::QueenOfSpades);
    // A card that no unseen card can beat is no loser after all. A low spade then replaces it,
    // even where IsSuitToAvoidLeading had passed spades over.
    return IsBoss(*loser) && !spades.Empty() ? spades.LowCard() : *loser;
}

MediumPlayer::Suits MediumPlayer::LongestSuitsFirst(const CardList& cards) {
    const CardList sorted = cards.LowestFirst();
    Suits suits;
    for (const Card::CardSuit suit : {Card::Club, Card::Heart, Card::Spade, Card::Diamond})
        if (sorted.HasSuit(suit))
            suits.push_back(sorted.OfSuit(suit));
    std::ranges::stable_sort(suits, std::greater(), &CardList::Count);
    return suits;
}

bool MediumPlayer::CanCashTheJack(const CardList& validCards) const {
    // Own cards count as unseen, so holding the king of diamonds is enough to keep the jack from
    // being a boss.
    return JackCounts() && validCards.Contains(Card::JackOfDiamonds) && IsBoss(Card::JackOfDiamonds);
}

bool MediumPlayer::IsSafeToWin(Card::CardSuit suit) const {
    // With four clubs seen, nine are left and a high club may be led; with eight seen, five are
    // left and it may not.
    return !IsScoringSuit(suit) && PlayersOutOfSuit(suit) == 0 && UnseenCountInSuit(suit) > ThinSuit;
}

bool MediumPlayer::IsSuitToAvoidLeading(const CardList& suit) const {
    return suit.First().Suit == Card::Spade && SpadesIffy();
}

std::optional<Card> MediumPlayer::LikeliestLoser(const Suits& suits) const {
    std::optional<Card> best;
    // A four of clubs with ten higher cards unseen beats a two of hearts whose twelve are down to
    // nine. On a tie the suit that comes first in the list is kept.
    for (const CardList& suit : suits)
        if (!IsSuitToAvoidLeading(suit) && (!best || UnseenCountAbove(suit.First()) > UnseenCountAbove(*best)))
            best = suit.First();
    return best;
}

// Following

bool MediumPlayer::AnyoneToPlay(std::predicate<int> auto matches) const {
    // The position equal to the count is this seat's own, so the search starts one beyond it. For
    // the last seat nothing is left to search and the answer is false.
    for (int position = Trick().Count() + 1; position < SeatCount; ++position)
        if (matches(SeatAfter(Game->TrickLeaderIndex, position)))
            return true;
    return false;
}

Card MediumPlayer::ChooseMidCard(CardList& validCards) const {
    const Card highCard = *Game->GetTrickWinnerCard();
    if (!validCards.HasSuit(highCard.Suit))
        return DumpCards(highCard, validCards);
    if (JackIsOnOffer())
        return TakeTrick(highCard, validCards);
    if (JackWouldWin(highCard, validCards))
        return Card::JackOfDiamonds;
    if (TrickHoldsPoints() || IsDangerousTrick(highCard))
        return AvoidTrick(highCard, validCards);
    return TakeTrick(highCard, validCards);
}

Card MediumPlayer::ChooseFinalCard(CardList& validCards) const {
    const Card highCard = *Game->GetTrickWinnerCard();
    if (!validCards.HasSuit(highCard.Suit))
        return DumpCards(highCard, validCards);
    if (JackWouldWin(highCard, validCards))
        return Card::JackOfDiamonds;
    return JackIsOnOffer() || !TrickHoldsPoints() ? TakeTrick(highCard, validCards) : AvoidTrick(highCard, validCards);
}

bool MediumPlayer::JackWouldWin(Card highCard, const CardList& validCards) const {
    if (!JackCounts() || !validCards.Contains(Card::JackOfDiamonds) || highCard.Face > Card::Ten)
        return false;
    const auto mayHoldDiamonds = [this](int seat) { return !IsPlayerOutSuit(seat, Card::Diamond); };
    return IsBoss(Card::JackOfDiamonds) || !AnyoneToPlay(mayHoldDiamonds);
}

bool MediumPlayer::IsDangerousTrick(Card highCard) const {
    if (playsDangerously)
        return false;
    // The seen cards already include this trick, so its cards are added back. With eight clubs
    // gone earlier and one on the table, 4 + 1 = 5 counts as thin.
    if (UnseenCountInSuit(highCard.Suit) + Trick().Count() <= ThinSuit)
        return true;
    return AnyoneToPlay([&](int seat) {
        const bool mayHoldTheQueen = QueenOfSpadesUnseen() && !IsPlayerOutSuit(seat, Card::Spade);
        return IsPlayerOutSuit(seat, highCard.Suit) && (mayHoldTheQueen || !IsPlayerOutSuit(seat, Card::Heart));
    });
}

Card MediumPlayer::AvoidTrick(Card highCard, CardList& validCards) const {
    // Under a nine, from four, seven and jack, the seven goes: the highest card that still loses.
    // Without a loser, the last seat wins anyhow and sheds its highest, while an earlier seat
    // plays low because somebody may still beat it.
    const CardList losers = validCards.Where([&](Card card) { return card.Face < highCard.Face; });
    if (!losers.Empty())
        return losers.HighCard();
    const CardList winners = validCards.Without(Card::QueenOfSpades);
    return IsLastToPlay() ? winners.HighCard() : winners.LowCard();
}

Card MediumPlayer::TakeTrick(Card highCard, CardList& validCards) const {
    if (validCards.Contains(Card::QueenOfSpades) && highCard.Face > Card::Queen)
        return Card::QueenOfSpades;
    const CardList harmless = validCards.Where([](Card card) { return card.Value() == 0; });
    if (harmless.Empty())
        return validCards.LowCard();

    // If this seat went up with the king or ace, a later one could drop the queen under it.
    if (highCard.Suit == Card::Spade && QueenOfSpadesUnseen() && !IsLastToPlay()) {
        const CardList underTheQueen = harmless.Where([](Card spade) { return spade.Face < Card::Queen; });
        if (!underTheQueen.Empty())
            return underTheQueen.HighCard();
    }
    return SparingTheJack(harmless).HighCard();
}

Card MediumPlayer::DumpCards(Card /*highCard*/, CardList& validCards) const {
    if (const auto spade = HighSpadeToDump(validCards))
        return *spade;
    // A king of clubs goes before a jack of hearts, but a four of hearts goes before a ten of
    // clubs.
    if (const Card highest = validCards.HighCard(); highest.Face > Card::Jack)
        return highest;
    if (validCards.HasSuit(Card::Heart))
        return validCards.OfSuit(Card::Heart).HighCard();
    return SparingTheJack(validCards).HighCard();
}

std::optional<Card> MediumPlayer::HighSpadeToDump(const CardList& validCards) const {
    if (validCards.Contains(Card::QueenOfSpades))
        return Card::QueenOfSpades;
    for (const Card catcher : {Card::AceOfSpades, Card::KingOfSpades})
        if (validCards.Contains(catcher) && IsScoringSuit(Card::Spade))
            return catcher;
    return std::nullopt;
}

CardList MediumPlayer::SparingTheJack(const CardList& cards) const {
    return JackCounts() ? cards.Without(Card::JackOfDiamonds) : cards;
}
