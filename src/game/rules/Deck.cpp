/*
 * Fills a pile with the full deck in random order and deals from its end, where removing a card
 * moves no other.
 */
#include "game/rules/Deck.h"

#include "engine/core/Random.h"

void Deck::Reshuffle() {
    Clear();
    for (int index = 0; index < Card::CardsInDeck; ++index)
        Add(Card(index));
    // Each place swaps with itself or a later one, so cards already placed stay put.
    for (int position = 0; position < Count() - 1; ++position)
        Swap(position, Motor::Random::Range(position, Count()));
}

Card Deck::Draw() {
    const Card top = Top();
    RemoveAt(Count() - 1);
    return top;
}

// The top card comes first, so the result runs against the order of the pile.
CardList Deck::Draw(int count) {
    CardList drawn;
    while (drawn.Count() < count)
        drawn.Add(Draw());
    return drawn;
}
