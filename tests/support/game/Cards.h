#pragma once

#include "game/rules/CardList.h"

#include <ostream>
#include <string_view>

namespace Testing {

/// Cards written as a face out of "23456789TJQKA" and a suit out of "CDSH", with blanks between: "2C TH QS".
inline CardList Cards(std::string_view text) {
    constexpr std::string_view Faces = "23456789TJQKA";
    constexpr std::string_view Suits = "CDSH";
    CardList cards;
    for (std::size_t at = 0; at < text.size(); at += 3)
        cards.Add(Card(static_cast<int>(Suits.find(text.at(at + 1)) * Faces.size() + Faces.find(text[at]))));
    return cards;
}

inline Card OneCard(std::string_view text) {
    return Cards(text).First();
}

}  // namespace Testing

inline void PrintTo(const Card& card, std::ostream* stream) {
    *stream << card.ToString();
}

inline void PrintTo(const CardList& cards, std::ostream* stream) {
    *stream << cards.ToString();
}
