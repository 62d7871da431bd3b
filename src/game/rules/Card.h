#pragma once

#include <compare>
#include <functional>
#include <string>

/// One of the 52 playing cards. Cards sort by suit, then by face.
struct Card {
    enum CardSuit : int { Club, Diamond, Spade, Heart };
    /// The number of a face is its rank.
    enum CardFace : int { Two = 2, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };

    static constexpr int FacesPerSuit = 13;
    static constexpr int CardsInDeck = 52;

    static const Card QueenOfSpades;
    static const Card KingOfSpades;
    static const Card AceOfSpades;
    static const Card JackOfDiamonds;

    static constexpr bool HeartSelector(Card card) { return card.Suit == Heart; }
    static constexpr bool DiamondSelector(Card card) { return card.Suit == Diamond; }
    static constexpr bool SpadeSelector(Card card) { return card.Suit == Spade; }
    static constexpr bool ClubSelector(Card card) { return card.Suit == Club; }
    static constexpr CardFace FaceSort(Card card) { return card.Face; }

    constexpr Card() = default;
    constexpr Card(CardSuit suit, CardFace face) : Suit(suit), Face(face) {}
    explicit Card(int index) { SetIndex(index); }

    CardSuit Suit = Club;
    CardFace Face = Two;

    /// The card's place in a sorted deck, from 0 to 51. Setting any other raises `RangeError`.
    constexpr int Index() const { return FacesPerSuit * Suit + (Face - Two); }
    void SetIndex(int index);

    /// The penalty for taking it. The bonus for the jack of diamonds is up to the `GameRules`.
    constexpr int Value() const { return Suit == Heart ? 1 : Suit == Spade && Face == Queen ? 13 : 0; }

    /// "10♥", "Q♠".
    std::string ToString() const;

    constexpr auto operator<=>(const Card&) const = default;
};

inline constexpr Card Card::QueenOfSpades{Spade, Queen};
inline constexpr Card Card::KingOfSpades{Spade, King};
inline constexpr Card Card::AceOfSpades{Spade, Ace};
inline constexpr Card Card::JackOfDiamonds{Diamond, Jack};

template <>
struct std::hash<Card> {
    std::size_t operator()(Card card) const { return static_cast<std::size_t>(card.Index()); }
};
