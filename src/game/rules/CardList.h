#pragma once

#include "base/reflection/Forward.h"
#include "game/rules/Card.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

/// Cards in an order: a hand, a trick, a pass. A position outside the list raises `RangeError`.
class CardList {
public:
    using value_type = Card;
    using const_iterator = std::vector<Card>::const_iterator;

    static void Describe(Base::TypeBuilder<CardList>& type);

    CardList() = default;
    CardList(std::initializer_list<Card> initial) : cards(initial) {}
    explicit CardList(std::span<const Card> initial) : cards(initial.begin(), initial.end()) {}

    int Count() const { return static_cast<int>(cards.size()); }
    bool Empty() const { return cards.empty(); }
    Card operator[](int position) const { return cards[Checked(position, Count())]; }
    Card First() const { return (*this)[0]; }
    Card Last() const { return (*this)[Count() - 1]; }
    const_iterator begin() const { return cards.begin(); }
    const_iterator end() const { return cards.end(); }

    /// -1 if it is not there.
    int IndexOf(Card card) const;
    bool Contains(Card card) const { return IndexOf(card) >= 0; }
    bool Contains(Card::CardFace face, Card::CardSuit suit) const { return Contains(Card(suit, face)); }
    bool Contains(int cardIndex) const;
    bool HasSuit(Card::CardSuit suit) const { return CountOf(suit) > 0; }
    int CountOf(Card::CardSuit suit) const;

    void Add(Card card) { cards.push_back(card); }
    /// `more` must not be this list.
    void AddRange(std::span<const Card> more) { cards.insert(cards.end(), more.begin(), more.end()); }
    void Insert(int position, Card card);
    /// Says whether it was there.
    bool Remove(Card card);
    void RemoveAt(int position);
    void Swap(int position, int other);
    void Clear() { cards.clear(); }

    // These make new lists, in which cards keep their order unless their faces say otherwise.
    template <std::predicate<Card> Predicate>
    CardList Where(Predicate wanted) const {
        CardList found;
        found.cards.reserve(cards.size());
        for (const Card card : cards)
            if (wanted(card))
                found.Add(card);
        return found;
    }
    CardList OfSuit(Card::CardSuit suit) const;
    CardList Without(Card unwanted) const;
    CardList LowestFirst() const;
    CardList HighestFirst() const;

    int GetTotalValue() const;

    /// By face alone, and the first among equals. An empty list raises `InvalidOperationError`.
    Card HighCard() const;
    Card LowCard() const;

    /// Each card followed by a blank.
    std::string ToString() const;

    bool operator==(const CardList&) const = default;

private:
    static std::size_t Checked(int position, int limit);
    void RequireCards() const;

    std::vector<Card> cards;
};
