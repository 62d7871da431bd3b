#include "base/io/Files.h"
#include "base/text/Text.h"
#include "support/e2e/Desktop.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numeric>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// Where the game draws things in its default window of 1280x720.
using Point = Testing::Desktop::Point;
constexpr Point PlayButton{640, 512};
constexpr Point YesButton{760, 430};
constexpr Point ResumeButton{640, 470};
constexpr Point PassButton{640, 465};
constexpr Point PauseButton{1225, 52};
constexpr Point HintButton{1220, 622};
constexpr Point MenuSoundSwitch{820, 652};
constexpr Point PauseSoundSwitch{505, 662};
constexpr Point PauseResumeButton{640, 572};
constexpr std::array PassSlots{Point{485, 315}, Point{640, 315}, Point{795, 315}};
// By seat: the player at the bottom, then left, top and right.
constexpr std::array PlayPlaces{Point{640, 425}, Point{505, 345}, Point{638, 280}, Point{772, 345}};

// The human's cards lie in a fan centred under the table, in the order of their suits and ranks.
Point HandCard(int index, int count) {
    constexpr double Step = 54.5;
    constexpr double Width = 145;
    const double left = 658 - ((count - 1) * Step + Width) / 2;
    return {static_cast<int>(left + index * Step + 22), 650};
}

// Whether a square around the point is mostly something other than the green felt.
bool Covered(const Motor::Bitmap& screen, Point centre) {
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

std::array<bool, 4> CoveredPlaces(const Motor::Bitmap& screen) {
    std::array<bool, 4> covered{};
    std::ranges::transform(PlayPlaces, covered.begin(), [&](Point place) { return Covered(screen, place); });
    return covered;
}

constexpr std::array<std::string_view, 4> Suits{"♣", "♦", "♠", "♥"};
constexpr std::array<std::string_view, 13> Faces{"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

struct Card {
    int Suit;
    int Rank;

    static Card Parse(std::string_view text) {
        for (int suit = 0; suit < 4; ++suit)
            if (text.ends_with(Suits[suit])) {
                const auto face = text.substr(0, text.size() - Suits[suit].size());
                const auto rank = std::ranges::find(Faces, face) - Faces.begin();
                if (rank < 13)
                    return {suit, static_cast<int>(rank)};
            }
        throw std::invalid_argument("Not a card: " + std::string(text));
    }
    std::string ToString() const { return std::string(Faces[Rank]) + std::string(Suits[Suit]); }
    auto operator<=>(const Card&) const = default;
};

std::vector<Card> ParseCards(std::string_view text) {
    std::vector<Card> cards;
    for (const std::string& piece : Base::Split(text, ' ', Base::EmptyPieces::Drop))
        cards.push_back(Card::Parse(piece));
    return cards;
}

/// Follows the first hand of a game from what the program logs, as a player watching the table would: who sits
/// where, the human's cards, the trick on the table and whose turn it is. Every play it reads must be by the seat
/// whose turn it was.
class Watcher {
public:
    /// Reads what the log says beyond what was read before.
    void Read(const std::string& log) {
        std::size_t end;
        while ((end = log.find('\n', read)) != log.npos) {
            Take(std::string_view(log).substr(read, end - read));
            read = end + 1;
        }
    }
    /// The log starts over with the program.
    void Restarted() { read = 0; }

    bool HumansTurn() const { return Next() == 0 && hand.size() + tricks == 13; }
    std::size_t TricksTaken() const { return tricks; }
    std::size_t CardsInTrick() const { return trick.size(); }
    std::size_t HandSize() const { return hand.size(); }
    std::size_t Plays() const { return plays; }
    /// The seats that have a card on the table.
    std::array<bool, 4> TrickSeats() const {
        std::array<bool, 4> seats{};
        for (const auto& [seat, card] : trick)
            seats[seat] = true;
        return seats;
    }

    /// The human's cards as they lie in the fan, the ones most likely allowed first.
    std::vector<int> Choices() const {
        std::vector<int> order(hand.size());
        std::iota(order.begin(), order.end(), 0);
        const auto score = [&](int index) {
            const Card card = hand[index];
            const bool points = card.Suit == 3 || card == Card{2, 10};
            if (!trick.empty())
                return card.Suit == trick.front().second.Suit ? 0 : points ? 2 : 1;
            if (card == Card{0, 0})
                return -1;
            return card.Suit == 3 ? 1 : 0;
        };
        std::ranges::stable_sort(order, {}, score);
        return order;
    }

private:
    void Take(std::string_view line) {
        line = Base::TrimStart(line, "info: ");
        for (const std::string_view verb : {" dealt ", " passed ", " played "}) {
            const std::size_t at = line.find(verb);
            if (at == line.npos)
                continue;
            const std::string name(line.substr(0, at));
            const std::vector<Card> cards = ParseCards(line.substr(at + verb.size()));
            if (verb == " dealt ") {
                seats.push_back(name);
                if (seats.size() == 1)
                    hand = cards;
            } else if (verb == " passed ") {
                // The first hand passes to the left, so the human's cards come from the right.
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

    void Played(int seat, Card card) {
        if (plays == 0)
            EXPECT_EQ(card, (Card{0, 0})) << "The two of clubs leads";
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
            const auto led = trick.front().second.Suit;
            const auto taker = std::ranges::max_element(
                trick, {}, [&](const auto& play) { return play.second.Suit == led ? play.second.Rank : -1; });
            leader = taker->first;
            trick.clear();
            ++tricks;
        }
    }

    int Next() const {
        if (plays == 0)
            return std::ranges::count(hand, Card{0, 0}) > 0 ? 0 : -1;
        return trick.empty() ? leader : (trick.back().first + 1) % 4;
    }

    int Seat(const std::string& name) const {
        const auto found = std::ranges::find(seats, name);
        if (found == seats.end())
            throw std::invalid_argument("Nobody sits at the table as " + name);
        return static_cast<int>(found - seats.begin());
    }

    std::size_t read = 0;
    std::vector<std::string> seats;
    std::vector<Card> hand;
    std::vector<std::pair<int, Card>> trick;
    int leader = -1;
    std::size_t tricks = 0;
    std::size_t plays = 0;
};

/// What the disk sound driver writes: 16-bit stereo at 44.1 kHz, as it is played, in real time.
class Recording {
public:
    static constexpr std::uintmax_t BytesPerSecond = 44'100 * 2 * sizeof(std::int16_t);

    explicit Recording(std::filesystem::path file) : file(std::move(file)) {}

    /// Where the recording has got to.
    std::uintmax_t Now() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        return error ? 0 : size;
    }

    /// The root mean square of the samples in the given time from `start` on, waiting for them to be played.
    double Loudness(std::uintmax_t start, std::chrono::milliseconds time) const {
        const std::uintmax_t length = BytesPerSecond * time.count() / 1000 / 4 * 4;
        if (!Testing::Eventually([&] { return Now() >= start + length; }))
            throw std::runtime_error("The sound stopped being recorded");
        std::vector<std::int16_t> samples(length / sizeof(std::int16_t));
        std::ifstream stream(file, std::ios::binary);
        stream.seekg(static_cast<std::streamoff>(start));
        stream.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(length));
        double sum = 0;
        for (const std::int16_t sample : samples)
            sum += static_cast<double>(sample) * sample;
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }

private:
    std::filesystem::path file;
};

// Music plays at a loudness of about a thousand, and silence is all zeros.
constexpr double Audible = 100;
constexpr double Silent = 1;

class GameTest : public testing::Test {
protected:
    /// Polls for at most `time`.
    static bool Within(std::chrono::milliseconds time, const std::function<bool()>& condition) {
        for (const auto deadline = std::chrono::steady_clock::now() + time; !condition();
             std::this_thread::sleep_for(20ms))
            if (std::chrono::steady_clock::now() > deadline)
                return false;
        return true;
    }

    // The first press can land while the screen is still sliding in, and is then ignored.
    void PressUntil(Point button, const std::function<bool()>& condition) {
        ASSERT_TRUE(Testing::Eventually([&] {
            desktop.Click(button);
            return Within(1500ms, condition);
        }));
    }

    /// The rules question comes before the first game only.
    void StartGame() {
        desktop.Launch("quib-hearts");
        desktop.AwaitLog("Showing scene MainMenu");
        PressUntil(PlayButton, [&] {
            const Motor::Pixel yes = desktop.Screenshot("rules-question").At(YesButton.X - 60, YesButton.Y + 15);
            return yes.R > 150 && yes.G < 60;
        });
        PressUntil(YesButton, [&] { return desktop.Log().find(" dealt ") != std::string::npos; });
        watcher.Read(desktop.Log());
    }

    void Pass() {
        const auto filled = [&] {
            const Motor::Bitmap screen = desktop.Screenshot("pass");
            return static_cast<int>(
                std::ranges::count_if(PassSlots, [&](Point slot) { return Covered(screen, slot); }));
        };
        // A drag while the cards are still being dealt only hurries the deal on.
        ASSERT_TRUE(Testing::Eventually([&] {
            const int given = filled();
            if (given < 3) {
                const Point card = HandCard(0, 13 - given);
                desktop.Drag(card, {card.X, 380});
                static_cast<void>(Within(800ms, [&] { return filled() > given; }));
            }
            return given == 3;
        }));
        desktop.Click(PassButton);
        desktop.AwaitLog("You passed");
        watcher.Read(desktop.Log());
        EXPECT_EQ(watcher.HandSize(), 13u);
    }

    void AwaitHumansTurn() {
        ASSERT_TRUE(Testing::Eventually([&] {
            watcher.Read(desktop.Log());
            return watcher.HumansTurn();
        })) << desktop.Log();
    }

    /// Drags up the human's cards, the likely allowed ones first, until one is played. A drag while the table is
    /// still moving only hurries it on, and a card that may not be played does not move.
    void PlayCard() {
        AwaitHumansTurn();
        const std::size_t before = watcher.Plays();
        ASSERT_TRUE(Testing::Eventually([&] {
            const auto count = static_cast<int>(watcher.HandSize());
            for (const int index : watcher.Choices()) {
                const Point card = HandCard(index, count);
                desktop.Drag(card, {card.X, 380});
                if (Within(1200ms, [&] {
                        watcher.Read(desktop.Log());
                        return watcher.Plays() > before;
                    }))
                    return true;
            }
            return false;
        }));
    }

    /// The ribbon over the pause screen's standings is red at both ends.
    bool Paused() {
        const Motor::Bitmap screen = desktop.Screenshot("paused");
        return std::ranges::all_of(std::array{Point{470, 160}, Point{810, 160}}, [&](Point point) {
            const Motor::Pixel& pixel = screen.At(point.X, point.Y);
            return pixel.R > 150 && pixel.G < 60;
        });
    }

    /// No error, and no warning.
    void ExpectQuietLog() {
        for (const std::string& line : Base::Split(desktop.Log(), '\n', Base::EmptyPieces::Drop))
            EXPECT_THAT(line, testing::StartsWith("info: "));
    }

    Testing::Desktop desktop;
    Watcher watcher;
};

TEST_F(GameTest, AKilledGameResumesAtTheTrickItWasKilledIn) {
    StartGame();
    Pass();
    // A few tricks, until the human follows someone else's lead, so that cards lie on the table.
    while (watcher.TricksTaken() < 3 || watcher.CardsInTrick() == 0) {
        PlayCard();
        AwaitHumansTurn();
        ASSERT_LT(watcher.TricksTaken(), 12u) << "The human led every trick";
    }
    // The hint button comes after the game was saved for the human's turn, and nothing is saved until the human plays.
    ASSERT_TRUE(Testing::Eventually([&] { return Covered(desktop.Screenshot("before-kill"), HintButton); }));
    EXPECT_EQ(CoveredPlaces(desktop.Screenshot("before-kill")), watcher.TrickSeats());
    ExpectQuietLog();

    EXPECT_EQ(desktop.Quit(SIGKILL), 128 + SIGKILL);
    const std::size_t hand = watcher.HandSize();
    const std::size_t tricks = watcher.TricksTaken();
    const std::array<bool, 4> seats = watcher.TrickSeats();

    desktop.Launch("quib-hearts");
    watcher.Restarted();
    desktop.AwaitLog("Showing scene MainMenu");
    PressUntil(ResumeButton, [&] { return CoveredPlaces(desktop.Screenshot("resumed")) == seats; });
    EXPECT_THAT(desktop.Log(), Not(testing::AnyOf(HasSubstr(" dealt "), HasSubstr(" passed "), HasSubstr(" played "))));

    // The human finishes the same trick, and the one who takes it leads the next: the watcher checks every turn.
    PlayCard();
    EXPECT_THAT(desktop.Log(), HasSubstr("You played"));
    EXPECT_EQ(watcher.HandSize(), hand - 1);
    ASSERT_TRUE(Testing::Eventually([&] {
        watcher.Read(desktop.Log());
        return (watcher.TricksTaken() == tricks + 1 && watcher.CardsInTrick() > 0) || watcher.HumansTurn();
    }));
    EXPECT_EQ(watcher.TricksTaken(), tricks + 1);
    desktop.Screenshot("next-trick");
    ExpectQuietLog();
    EXPECT_EQ(desktop.Quit(), 0);
}

}  // namespace

TEST_F(GameTest, SoundPlaysAndEachSoundSwitchSilencesIt) {
    const Recording recording(desktop.Home() / "sound.raw");
    desktop.Environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (desktop.Home() / "sound.raw").string()};
    desktop.Launch("quib-hearts");
    desktop.AwaitLog("Showing scene MainMenu");
    // Each check listens from a moment after the press, when the switch has taken effect.
    const auto after = [&](Point button) {
        desktop.Click(button);
        return recording.Now() + Recording::BytesPerSecond / 4;
    };

    EXPECT_GT(recording.Loudness(recording.Now(), 1000ms), Audible) << "The main menu's music";
    EXPECT_LT(recording.Loudness(after(MenuSoundSwitch), 1000ms), Silent);
    desktop.Screenshot("menu-sound-off");
    EXPECT_GT(recording.Loudness(after(MenuSoundSwitch), 1000ms), Audible);
    EXPECT_LT(recording.Loudness(after(MenuSoundSwitch), 1000ms), Silent);

    // Off stays off at the table: the deal makes no sound.
    const std::uintmax_t start = recording.Now();
    StartGame();
    EXPECT_LT(recording.Loudness(start, 3000ms), Silent);

    // The pause screen's switch turns it back on, and the way back to the table is heard.
    PressUntil(PauseButton, [&] { return Paused(); });
    desktop.Click(PauseSoundSwitch);
    desktop.Screenshot("pause-sound-on");
    const std::uintmax_t resumed = recording.Now();
    desktop.Click(PauseResumeButton);
    EXPECT_GT(recording.Loudness(resumed, 1000ms), Audible) << "The slide back to the table";

    PressUntil(PauseButton, [&] { return Paused(); });
    desktop.Click(PauseSoundSwitch);
    const std::uintmax_t silenced = recording.Now();
    desktop.Click(PauseResumeButton);
    EXPECT_LT(recording.Loudness(silenced, 1000ms), Silent);
    ExpectQuietLog();
    EXPECT_EQ(desktop.Quit(), 0);
}
