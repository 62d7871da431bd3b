#include "base/io/Files.h"
#include "base/text/Text.h"
#include "support/e2e/Desktop.h"
#include "support/e2e/Process.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <numeric>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Point = Testing::Desktop::Point;
namespace fs = std::filesystem;

// Where the game draws things in its default window of 1280x720.
constexpr Point PlayButton{640, 512};
constexpr Point YesButton{760, 430};
constexpr Point PassButton{640, 465};
constexpr Point PauseButton{1225, 52};
constexpr Point NextHandButton{640, 585};
constexpr Point NewGameButton{912, 572};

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
            other += pixel.G > pixel.R && pixel.G > pixel.B && pixel.R < 120 ? 0 : 1;
            ++all;
        }
    return other * 3 > all;
}

/// A card as the log writes it, "10♥", ordered as in the human's fan.
struct Card {
    static constexpr std::array<std::string_view, 4> Suits{"♣", "♦", "♠", "♥"};
    static constexpr std::array<std::string_view, 13> Faces{"2", "3",  "4", "5", "6", "7", "8",
                                                            "9", "10", "J", "Q", "K", "A"};
    int Suit;
    int Rank;

    static std::vector<Card> List(std::string_view text) {
        std::vector<Card> cards;
        for (const std::string& piece : Base::Split(text, ' ', Base::EmptyPieces::Drop)) {
            const auto suit = std::ranges::find_if(Suits, [&](std::string_view mark) { return piece.ends_with(mark); });
            const auto face = std::ranges::find(Faces, piece.substr(0, piece.size() - suit->size()));
            cards.push_back({static_cast<int>(suit - Suits.begin()), static_cast<int>(face - Faces.begin())});
        }
        return cards;
    }
    bool Points() const { return Suit == 3 || (Suit == 2 && Rank == 10); }
    auto operator<=>(const Card&) const = default;
};

/// The first hand as far as the log has told it: the human's cards, the plays, and whose turn it is. It passes to the
/// left, so the human's new cards come from the seat on the right.
struct FirstHand {
    std::vector<std::string> Seats;  ///< As they were dealt: the human, then to the left round the table.
    std::vector<Card> Hand;
    std::vector<std::pair<int, Card>> Plays;

    explicit FirstHand(const std::string& log) {
        std::map<std::string, std::vector<Card>> passed;
        for (const std::string& line : Base::Split(log, '\n', Base::EmptyPieces::Drop))
            for (const std::string_view verb : {" dealt ", " passed ", " played "})
                if (const std::size_t at = line.find(verb); at != line.npos) {
                    const std::string name = line.substr(line.find(' ') + 1, at - line.find(' ') - 1);
                    const std::vector<Card> cards = Card::List(std::string_view(line).substr(at + verb.size()));
                    if (verb == " dealt " && Seats.size() < 4) {
                        Seats.push_back(name);
                        if (Seats.size() == 1)
                            Hand = cards;
                    } else if (verb == " passed ") {
                        passed[name] = cards;
                    } else if (verb == " played " && Plays.size() < 52) {
                        Plays.emplace_back(Seat(name), cards.at(0));
                    }
                }
        if (Seats.size() == 4 && passed.contains(Seats[0]) && passed.contains(Seats[3])) {
            std::erase_if(Hand, [&](Card card) { return std::ranges::count(passed[Seats[0]], card) > 0; });
            Hand.insert(Hand.end(), passed[Seats[3]].begin(), passed[Seats[3]].end());
        }
        for (const auto& [seat, card] : Plays)
            if (seat == 0)
                std::erase(Hand, card);
        std::ranges::sort(Hand);
    }

    int Seat(const std::string& name) const { return static_cast<int>(std::ranges::find(Seats, name) - Seats.begin()); }

    std::span<const std::pair<int, Card>> Trick() const { return std::span(Plays).subspan(Plays.size() / 4 * 4); }

    bool HumansTurn() const {
        if (Hand.size() + Plays.size() / 4 != 13 || Plays.size() == 52)
            return false;
        if (Plays.empty())
            return std::ranges::count(Hand, Card{0, 0}) > 0;
        if (!Trick().empty())
            return (Trick().back().first + 1) % 4 == 0;
        // The last trick's highest card of the suit led takes it, and leads the next.
        const auto last = std::span(Plays).subspan(Plays.size() - 4);
        const int led = last.front().second.Suit;
        return std::ranges::max(last, {}, [&](const auto& play) {
                   return play.second.Suit == led ? play.second.Rank : -1;
               }).first == 0;
    }

    /// The indices in the fan, the cards most likely allowed first.
    std::vector<int> Choices() const {
        std::vector<int> order(Hand.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, {}, [&](int index) {
            const Card card = Hand[index];
            if (!Trick().empty())
                return card.Suit == Trick().front().second.Suit ? 0 : card.Points() ? 2 : 1;
            return card == Card{0, 0} ? -1 : card.Suit == 3 ? 1 : 0;
        });
        return order;
    }
};

/// Every call of the traced program that made a socket or sent on one, or wrote, made, moved or removed a file.
struct Trace {
    std::vector<std::string> Sockets;     ///< The address families made and reached: "AF_UNIX".
    std::set<fs::path> Written;           ///< Absolute paths.
    std::vector<std::string> Unresolved;  ///< Calls with a path whose directory the trace does not say.

    /// Reads the files of one trace for each process and thread, as strace writes them with `-ff -y`.
    explicit Trace(const fs::path& folder) {
        for (const auto& file : fs::directory_iterator(folder))
            for (const std::string& line : Base::Split(Base::ReadTextFile(file.path()), '\n', Base::EmptyPieces::Drop))
                Read(line);
    }

private:
    void Read(std::string_view line) {
        // Signals and the end of a thread come as "--- SIGTERM ..." and "+++ exited with 0 +++".
        if (line.starts_with("---") || line.starts_with("+++"))
            return;
        const std::string_view call = line.substr(0, line.find('('));
        const std::string_view arguments = line.substr(call.size() + 1);
        if (call == "socket") {
            Sockets.emplace_back(arguments.substr(0, arguments.find(',')));
        } else if (call == "connect" || call == "bind" || call.starts_with("send")) {
            if (const std::size_t family = arguments.find("sa_family="); family != arguments.npos) {
                const std::string_view rest = arguments.substr(family + std::string_view("sa_family=").size());
                Sockets.emplace_back(rest.substr(0, rest.find_first_of(",}")));
            }
        } else if (!call.starts_with("open") || Writes(arguments)) {
            ReadPaths(call, arguments);
        }
    }

    static bool Writes(std::string_view arguments) {
        return std::ranges::any_of(std::array{"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC"},
                                   [&](const char* flag) { return arguments.find(flag) != arguments.npos; });
    }

    /// Each quoted path, against the directory that `-y` shows for the descriptor before it: `AT_FDCWD</home/me>`.
    void ReadPaths(std::string_view call, std::string_view arguments) {
        std::optional<fs::path> directory;
        bool first = true;
        for (std::size_t at = 0; at < arguments.size(); ++at) {
            if (arguments[at] == '<') {
                const std::size_t end = arguments.find('>', at);
                directory = arguments.substr(at + 1, end - at - 1);
                at = end;
            } else if (arguments[at] == '"') {
                const std::size_t end = arguments.find('"', at + 1);
                const fs::path path(arguments.substr(at + 1, end - at - 1));
                at = end;
                // What a symbolic link points at is not written.
                if (std::exchange(first, false) && call.starts_with("symlink"))
                    continue;
                if (path.is_absolute())
                    Written.insert(path.lexically_normal());
                else if (directory)
                    Written.insert((*directory / path).lexically_normal());
                else
                    Unresolved.emplace_back(arguments);
            } else if (arguments[at] == ')') {
                break;
            }
        }
    }
};

bool Inside(const fs::path& path, const fs::path& folder) {
    const auto [mismatch, _] = std::ranges::mismatch(folder, path);
    return mismatch == folder.end();
}

/// The program as it ships, in a home of its own and with the system's own sound, traced from its start through a hand
/// and a forfeited game to its quit.
class Traced : public testing::Test {
protected:
    Traced() {
        fs::create_directories(traces);
        fs::create_directories(runtime);
        // As a login session has. Without one the sound server's client would make a folder of its own in /tmp.
        desktop.Environment = {"XDG_RUNTIME_DIR=" + runtime.string()};
        desktop.Wrapper = {"strace",
                           "--quiet=all",
                           "--follow-forks",
                           "--output-separately",
                           "--seccomp-bpf",
                           "--decode-fds=path",
                           "--output=" + (traces / "call").string(),
                           "--trace=socket,connect,bind,sendto,sendmsg,sendmmsg,open,openat,openat2,creat,"
                           "rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir,truncate,"
                           "link,linkat,symlink,symlinkat,mknod,mknodat"};
    }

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
        })) << desktop.Log();
    }

    /// The ribbon over the pause screen's standings is red at both ends.
    bool Paused() {
        const Motor::Bitmap screen = desktop.Screenshot("traced-paused");
        return std::ranges::all_of(std::array{Point{470, 160}, Point{810, 160}}, [&](Point point) {
            const Motor::Pixel& pixel = screen.At(point.X, point.Y);
            return pixel.R > 150 && pixel.G < 60;
        });
    }

    /// A question with a red Yes is up.
    bool Asking() {
        const Motor::Pixel yes = desktop.Screenshot("traced-question").At(YesButton.X - 60, YesButton.Y + 15);
        return yes.R > 150 && yes.G < 60;
    }

    std::size_t Said(std::string_view part) const {
        std::size_t count = 0;
        const std::string log = desktop.Log();
        for (std::size_t at = log.find(part); at != log.npos; at = log.find(part, at + 1))
            ++count;
        return count;
    }

    /// The human passes the three cards at the left of the fan.
    void Pass() {
        constexpr std::array Slots{Point{485, 315}, Point{640, 315}, Point{795, 315}};
        for (int given = 0; given < 3; ++given) {
            // A drag while the cards are still being dealt only hurries the deal on.
            ASSERT_TRUE(Testing::Eventually([&] {
                const Point card = HandCard(0, 13 - given);
                desktop.Drag(card, {card.X, 380});
                return Within(800ms, [&] { return Covered(desktop.Screenshot("traced-pass"), Slots[given]); });
            })) << desktop.Log();
        }
        PressUntil(PassButton, [&] { return Said("You passed") > 0; });
    }

    void PlayFirstHand() {
        for (int played = 0; played < 13; ++played) {
            ASSERT_TRUE(Testing::Eventually([&] { return FirstHand(desktop.Log()).HumansTurn(); })) << desktop.Log();
            const FirstHand hand(desktop.Log());
            ASSERT_TRUE(Testing::Eventually([&] {
                for (const int index : hand.Choices()) {
                    const Point card = HandCard(index, static_cast<int>(hand.Hand.size()));
                    desktop.Drag(card, {card.X, 380});
                    if (Within(1200ms, [&] { return Said("You played") > static_cast<std::size_t>(played); }))
                        return true;
                }
                return false;
            })) << desktop.Log();
        }
    }

    Testing::Desktop desktop;
    const fs::path traces = desktop.Home() / "trace";
    const fs::path runtime = desktop.Home() / "runtime";
};

TEST_F(Traced, AsShippedTheProgramOpensNoNetworkSocketAndWritesOnlyInItsOwnDirectories) {
    // A container may forbid tracing altogether; then there is nothing this test can see.
    if (Testing::Process({"strace", "--quiet=all", "--output=/dev/null", "true"}).Wait() != 0)
        GTEST_SKIP() << "strace cannot trace a program here";
    desktop.Launch("quib-hearts");
    desktop.AwaitLog("Showing scene MainMenu");
    PressUntil(PlayButton, [&] { return Asking(); });
    PressUntil(YesButton, [&] { return Said(" dealt ") >= 4; });
    Pass();
    PlayFirstHand();
    PressUntil(NextHandButton, [&] { return Said(" dealt ") >= 8; });
    // A forfeit ends the game as a finished one does, for the statistics and the game services.
    PressUntil(PauseButton, [&] { return Paused(); });
    PressUntil(NewGameButton, [&] { return Asking(); });
    PressUntil(YesButton, [&] { return Said(" dealt ") >= 12; });
    EXPECT_EQ(desktop.Quit(), 0);

    const Trace trace(traces);
    EXPECT_THAT(trace.Sockets, testing::Each(testing::Eq("AF_UNIX"))) << "Only the display and the sound server";
    EXPECT_THAT(trace.Sockets, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(trace.Unresolved, testing::IsEmpty());

    const fs::path& home = desktop.Home();
    const std::array own{home / "data" / "quib-hearts", home / "cache" / "quib-hearts",
                         home / "config" / "quib-hearts"};
    // What the system's libraries keep on their own account, where they would for any program.
    const std::array platform{
        home / "cache" / "mesa_shader_cache",  // the graphics driver's compiled shaders
        runtime / "pulse",                     // the sound server's client, in the session's runtime directory
        home / "config" / "pulse",             // and its cookie
        fs::path("/dev/null"),
    };
    std::vector<fs::path> stray;
    for (const fs::path& path : trace.Written) {
        const auto holds = [&](const fs::path& folder) { return Inside(path, folder); };
        // The homes above the program's own directories are made along with them.
        const auto above = [&](const fs::path& folder) {
            return Inside(folder, path) && Inside(path, home) && path != home;
        };
        if (!std::ranges::any_of(own, holds) && !std::ranges::any_of(own, above) &&
            !std::ranges::any_of(platform, holds))
            stray.push_back(path);
    }
    EXPECT_THAT(stray, testing::IsEmpty());
    // The trace saw what the game keeps.
    for (const fs::path& kept : {own[0] / "game.qmd", own[0] / "stats.qmd", own[2] / "preferences.json"})
        EXPECT_TRUE(trace.Written.contains(kept)) << kept;
}

}  // namespace
