/*
 * Converts a card's index to its suit and face, and writes a card as text. An index counts through
 * the suits in enum order, thirteen faces to each.
 */
#include "game/rules/Card.h"

#include "base/Errors.h"

namespace {

std::string FaceText(Card::CardFace face) {
    switch (face) {
    case Card::Jack: return "J";
    case Card::Queen: return "Q";
    case Card::King: return "K";
    case Card::Ace: return "A";
    default: return std::to_string(static_cast<int>(face));
    }
}

const char* SuitSymbol(Card::CardSuit suit) {
    switch (suit) {
    case Card::Club: return "♣";
    case Card::Diamond: return "♦";
    case Card::Spade: return "♠";
    case Card::Heart: return "♥";
    }
    return "?";
}

}  // namespace

void Card::SetIndex(int index) {
    // Checked before either field is written, so a refused index leaves the card as it was.
    if (index < 0 || index >= CardsInDeck)
        throw Base::RangeError(std::to_string(index) + " isn't a valid card index (which must be in [0, 51])");
    // Index 36 gives suit 36 / 13 = 2, a spade, and face 36 % 13 + 2 = 12, the queen.
    Suit = static_cast<CardSuit>(index / FacesPerSuit);
    Face = static_cast<CardFace>(index % FacesPerSuit + Two);
}

std::string Card::ToString() const {
    return FaceText(Face) + SuitSymbol(Suit);
}
