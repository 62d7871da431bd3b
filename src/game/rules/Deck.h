#pragma once

#include "game/rules/CardList.h"

/// A pile whose top is its last card. Taking from an empty one raises `RangeError`.
class Deck : public CardList {
public:
    /// All 52 cards, shuffled.
    Deck() { Reshuffle(); }
    /// Those cards, as they lie.
    explicit Deck(std::span<const Card> pile) : CardList(pile) {}

    void Reshuffle();

    Card Top() const { return Last(); }
    Card Draw();
    CardList Draw(int count);
};
