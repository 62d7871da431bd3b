/*
 * Lets a test see and follow a game of cards. One half works out where to click and judges a
 * screenshot by the colour of a few pixels. The other, FirstHand, replays the first hand from the
 * program's log: Read cuts it into lines, Take turns a line into a deal, a pass or a play, and
 * Played checks the turn and settles the tricks. Seats are numbered in the order of the deal
 * lines, with the player's own as 0.
 */
#include "support/e2e/Table.h"

#include "base/text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace Testing {
namespace {

bool Red(const Motor::Pixel& pixel) {
    return pixel.R > 150 && pixel.G < 60;
}

}  // namespace

// The hand is centred on x = 658, its cards 54.5 apart and the last one showing its full width.
// Aiming 22 in from the left edge stays within the strip that an overlapping neighbour leaves
// free. With 13 cards the row is 799 wide and starts at 258.5, so card 0 is clicked at 280 and
// card 12 at 934.
Desktop::Point HandCard(int index, int count) {
    constexpr double Step = 54.5;
    constexpr double Width = 145;
    const double left = 658 - ((count - 1) * Step + Width) / 2;
    return {static_cast<int>(left + index * Step + 22), 650};
}

// Samples every second pixel of a square, 41 by 41 or 1681 in all, and wants more than a third not
// to be felt, so at least 561. The square is not clipped, so the centre must be 40 pixels or more
// from each edge.
bool Covered(const Motor::Bitmap& screen, Desktop::Point centre) {
    constexpr int Reach = 40;
    int other = 0;
    int all = 0;
    for (int y = centre.Y - Reach; y <= centre.Y + Reach; y += 2)
        for (int x = centre.X - Reach; x <= centre.X + Reach; x += 2) {
            const Motor::Pixel& pixel = screen.At(x, y);
            const bool felt = pixel.G > pixel.R && pixel.G > pixel.B && pixel.R < 120;
            other += felt ? 0 : 1;
            ++all;
        }
    return other * 3 > all;
}

bool Asking(const Motor::Bitmap& screen) {
    return Red(screen.At(Places::YesButton.X - 60, Places::YesButton.Y + 15));
}

bool Paused(const Motor::Bitmap& screen) {
    return Red(screen.At(470, 160)) && Red(screen.At(810, 160));
}

Card Card::Parse(std::string_view text) {
    for (int suit = 0; suit < 4; ++suit)
        if (text.ends_with(Suits[suit])) {
            // A suit's symbol can take several bytes, so it is cut off by its own length. What
            // remains, such as "10", must match a face exactly; an unknown one gives the end index
            // and falls through to the exception.
            const auto face = text.substr(0, text.size() - Suits[suit].size());
            const auto rank = std::ranges::find(Faces, face) - Faces.begin();
            if (rank < 13)
                return {suit, static_cast<int>(rank)};
        }
    throw std::invalid_argument("Not a card: " + std::string(text));
}

std::vector<Card> Card::List(std::string_view text) {
    std::vector<Card> cards;
    for (const std::string& piece : Base::Split(text, ' ', Base::EmptyPieces::Drop))
        cards.push_back(Parse(piece));
    return cards;
}

std::string Card::ToString() const {
    return std::string(Faces[Rank]) + std::string(Suits[Suit]);
}

// Expects the whole log each time and resumes after the last full line. A line still without its
// newline is left for the next call.
void FirstHand::Read(const std::string& log) {
    for (std::size_t end; (end = log.find('\n', read)) != log.npos; read = end + 1)
        Take(std::string_view(log).substr(read, end - read));
}

std::array<bool, 4> FirstHand::TrickSeats() const {
    std::array<bool, 4> seats{};
    for (const auto& [seat, card] : trick)
        seats[seat] = true;
    return seats;
}

// Gives indices into the hand, the most promising first, without ruling any out. When following,
// the suit led comes first, then other cards without points, then those with points. When leading,
// the two of clubs comes first and suit 3 last. Ties keep the hand's order.
std::vector<int> FirstHand::Choices() const {
    std::vector<int> order(hand.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int index) {
        const Card card = hand[index];
        if (!trick.empty())
            return card.Suit == trick.front().second.Suit ? 0 : card.Points() ? 2 : 1;
        return card == Card::TwoOfClubs ? -1 : card.Suit == 3 ? 1 : 0;
    });
    return order;
}

// "info: You passed 2♣ 10♥ A♠". The next hand, from its deal on, is not followed.
void FirstHand::Take(std::string_view line) {
    constexpr std::string_view Level = "info: ";
    if (!line.starts_with(Level) || plays == 52)
        return;
    line.remove_prefix(Level.size());
    for (const std::string_view verb : {" dealt ", " passed ", " played "}) {
        const std::size_t at = line.find(verb);
        if (at == line.npos)
            continue;
        const std::string name(line.substr(0, at));
        const std::vector<Card> cards = Card::List(line.substr(at + verb.size()));
        if (verb == " dealt ") {
            seats.push_back(name);
            if (seats.size() == 1)
                hand = cards;
        } else if (verb == " passed ") {
            // Only passes that touch seat 0 change the hand: its own cards leave, and those of
            // seat 3 arrive, as each seat passes to the next.
            const int seat = Seat(name);
            if (seat == 0)
                std::erase_if(hand, [&](Card card) { return std::ranges::count(cards, card) > 0; });
            if (seat == 3)
                hand.insert(hand.end(), cards.begin(), cards.end());
            std::ranges::sort(hand);
        } else {
            Played(Seat(name), cards.at(0));
        }
    }
}

void FirstHand::Played(int seat, Card card) {
    // An EXPECT records the failure and carries on, while the ASSERT below leaves the method, so a
    // card that was not held is not added to the trick.
    if (plays == 0)
        EXPECT_EQ(card, Card::TwoOfClubs) << "The two of clubs leads";
    else
        EXPECT_EQ(seat, Next()) << seats[seat] << " played " << card.ToString() << " out of turn";
    if (seat == 0) {
        const auto held = std::ranges::find(hand, card);
        ASSERT_NE(held, hand.end()) << "You played " << card.ToString() << ", which you do not hold";
        hand.erase(held);
    }
    trick.emplace_back(seat, card);
    ++plays;
    if (trick.size() == 4) {
        // The highest card of the suit led takes the trick, and its player leads the next.
        const auto led = trick.front().second.Suit;
        // Cards off the suit led count as -1 and cannot win. Ranks 5, 12 off suit, 9 and 3 compare
        // as 5, -1, 9 and 3, so the third player leads next. The seat must be read before the
        // trick is cleared, as the iterator points into it.
        const auto taker = std::ranges::max_element(
            trick, {}, [&](const auto& play) { return play.second.Suit == led ? play.second.Rank : -1; });
        leader = taker->first;
        trick.clear();
        ++tricks;
    }
}

// Before the first play the leader is known only if seat 0 holds the two of clubs; otherwise the
// answer is -1. Within a trick the turn goes round, from seat 3 back to 0.
int FirstHand::Next() const {
    if (plays == 0)
        return std::ranges::count(hand, Card::TwoOfClubs) > 0 ? 0 : -1;
    return trick.empty() ? leader : (trick.back().first + 1) % 4;
}

int FirstHand::Seat(const std::string& name) const {
    const auto found = std::ranges::find(seats, name);
    if (found == seats.end())
        throw std::invalid_argument("Nobody sits at the table as " + name);
    return static_cast<int>(found - seats.begin());
}

}  // namespace Testing
