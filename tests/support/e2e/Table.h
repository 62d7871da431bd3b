#pragma once

#include "support/e2e/Desktop.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testing {

/// Where the game draws the things that more than one test presses, in its default window of 1280x720.
namespace Places {

using Point = Desktop::Point;

inline constexpr Point PlayButton{640, 512};  ///< Of the main menu.
inline constexpr Point YesButton{760, 430};   ///< Of a question, such as the one about the rules before the first game.
inline constexpr Point PauseButton{1225, 52};
inline constexpr Point PassButton{640, 465};
/// Where the three cards to pass lie once they are dragged up.
inline constexpr std::array PassSlots{Point{485, 315}, Point{640, 315}, Point{795, 315}};

}  // namespace Places

/// Where the card at `index` of the human's `count` cards lies. They lie in a fan centred under the table, in the
/// order of their suits and ranks.
Desktop::Point HandCard(int index, int count);

/// Whether a square around the point is mostly something other than the green felt.
bool Covered(const Motor::Bitmap& screen, Desktop::Point centre);

/// Whether a question with a red Yes is up.
bool Asking(const Motor::Bitmap& screen);

/// Whether the pause screen is up: the ribbon over its standings is red at both ends.
bool Paused(const Motor::Bitmap& screen);

/// A card as the log writes it, "10♥", ordered as in the human's fan.
struct Card {
    static constexpr std::array<std::string_view, 4> Suits{"♣", "♦", "♠", "♥"};
    static constexpr std::array<std::string_view, 13> Faces{"2", "3",  "4", "5", "6", "7", "8",
                                                            "9", "10", "J", "Q", "K", "A"};
    static const Card TwoOfClubs;
    static const Card QueenOfSpades;

    int Suit;
    int Rank;

    static Card Parse(std::string_view text);
    /// Cards apart by spaces.
    static std::vector<Card> List(std::string_view text);

    std::string ToString() const;
    /// Whether taking it costs points.
    bool Points() const { return Suit == 3 || *this == QueenOfSpades; }
    auto operator<=>(const Card&) const = default;
};

inline constexpr Card Card::TwoOfClubs{0, 0};
inline constexpr Card Card::QueenOfSpades{2, 10};

/// Follows the first hand of a game from what the program logs, as a player watching the table would: who sits
/// where, the human's cards, the trick on the table and whose turn it is. It expects every play it reads to be by
/// the seat whose turn it was, and the human's to be of a card the human holds. The first hand passes to the left, so
/// the human's new cards come from the seat on the right.
class FirstHand {
public:
    /// Reads what the log says beyond what was read before.
    void Read(const std::string& log);
    /// The log starts over with the program.
    void Restarted() { read = 0; }

    bool HumansTurn() const { return plays < 52 && Next() == 0 && hand.size() + tricks == 13; }
    std::size_t TricksTaken() const { return tricks; }
    std::size_t CardsInTrick() const { return trick.size(); }
    std::size_t HandSize() const { return hand.size(); }
    std::size_t Plays() const { return plays; }
    /// The seats that have a card on the table.
    std::array<bool, 4> TrickSeats() const;

    /// The indices of the human's cards in the fan, the ones most likely allowed first.
    std::vector<int> Choices() const;

private:
    void Take(std::string_view line);
    void Played(int seat, Card card);
    int Next() const;
    int Seat(const std::string& name) const;

    std::size_t read = 0;
    std::vector<std::string> seats;  ///< As they were dealt: the human, then to the left round the table.
    std::vector<Card> hand;
    std::vector<std::pair<int, Card>> trick;
    int leader = -1;
    std::size_t tricks = 0;
    std::size_t plays = 0;
};

}  // namespace Testing
