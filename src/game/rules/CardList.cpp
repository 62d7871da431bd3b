/*
 * Searches, edits, filters and sorts an ordered list of cards, and saves it as one index byte per
 * card. Edits by position go through `Checked` before they touch the vector, while searches by
 * value report a missing card without raising. Filters and sorts leave the list alone and return a
 * new one.
 */
#include "game/rules/CardList.h"

#include "base/Errors.h"
#include "base/Reflection.h"

#include <algorithm>

namespace {

Base::Bytes IndicesOf(const CardList& cards) {
    Base::Bytes indices;
    for (const Card card : cards)
        indices.push_back(static_cast<std::uint8_t>(card.Index()));
    return indices;
}

// Replaces whatever the list held. A byte above 51 raises `RangeError` in the constructor of
// `Card`.
void SetFromIndices(CardList& cards, const Base::Bytes& indices) {
    cards.Clear();
    for (const int index : indices)
        cards.Add(Card(index));
}

}  // namespace

void CardList::Describe(Base::TypeBuilder<CardList>& type) {
    // A byte to a card: a game holds some 250 of them, and is saved before every play.
    using Base::Audience;
    type.Constructible(Audience::Archives).For(Audience::Archives).Property("Indices", &IndicesOf, &SetFromIndices);
}

int CardList::IndexOf(Card card) const {
    const auto found = std::ranges::find(cards, card);
    return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
}

// Compares indices instead of building a `Card`, so a number outside 0 to 51 is simply not found,
// where `Card(cardIndex)` would raise.
bool CardList::Contains(int cardIndex) const {
    return std::ranges::find(cards, cardIndex, &Card::Index) != cards.end();
}

int CardList::CountOf(Card::CardSuit suit) const {
    return static_cast<int>(std::ranges::count(cards, suit, &Card::Suit));
}

void CardList::Insert(int position, Card card) {
    // One more than the count, since inserting right behind the last card is allowed.
    Checked(position, Count() + 1);
    cards.insert(cards.begin() + position, card);
}

// Takes out the first match only; `Without` drops every copy.
bool CardList::Remove(Card card) {
    const int position = IndexOf(card);
    if (position >= 0)
        RemoveAt(position);
    return position >= 0;
}

void CardList::RemoveAt(int position) {
    Checked(position, Count());
    cards.erase(cards.begin() + position);
}

void CardList::Swap(int position, int other) {
    std::swap(cards[Checked(position, Count())], cards[Checked(other, Count())]);
}

CardList CardList::OfSuit(Card::CardSuit suit) const {
    return Where([suit](Card card) { return card.Suit == suit; });
}

CardList CardList::Without(Card unwanted) const {
    return Where([unwanted](Card card) { return card != unwanted; });
}

// The sort is stable, so cards of equal face keep their order: 9♥ 5♣ 9♣ becomes 5♣ 9♥ 9♣.
CardList CardList::LowestFirst() const {
    CardList sorted = *this;
    std::ranges::stable_sort(sorted.cards, std::less(), Card::FaceSort);
    return sorted;
}

// Not the reverse of `LowestFirst`: equal faces keep their order here too, so 9♥ 5♣ 9♣ becomes 9♥
// 9♣ 5♣.
CardList CardList::HighestFirst() const {
    CardList sorted = *this;
    std::ranges::stable_sort(sorted.cards, std::greater(), Card::FaceSort);
    return sorted;
}

// Counts the jack of diamonds as 0, whatever the rules of the game.
int CardList::GetTotalValue() const {
    int total = 0;
    for (const Card card : cards)
        total += card.Value();
    return total;
}

Card CardList::HighCard() const {
    RequireCards();
    return std::ranges::max(cards, {}, Card::FaceSort);
}

Card CardList::LowCard() const {
    RequireCards();
    return std::ranges::min(cards, {}, Card::FaceSort);
}

std::string CardList::ToString() const {
    std::string text;
    for (const Card card : cards)
        text += card.ToString() + ' ';
    return text;
}

// The limit itself is excluded. An empty list therefore refuses both the 0 of `First` and the -1
// of `Last`.
std::size_t CardList::Checked(int position, int limit) {
    if (position < 0 || position >= limit)
        throw Base::RangeError("The list of cards has no position " + std::to_string(position));
    return static_cast<std::size_t>(position);
}

void CardList::RequireCards() const {
    if (cards.empty())
        throw Base::InvalidOperationError("The list of cards is empty");
}
