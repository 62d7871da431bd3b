#include "base/io/Files.h"
#include "base/text/Text.h"
#include "support/e2e/Process.h"
#include "support/e2e/Table.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using namespace Testing::Places;
using Testing::HandCard;

// Of the screen after a hand, and of the pause screen.
constexpr Point NextHandButton{640, 585};
constexpr Point NewGameButton{912, 572};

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

    bool Paused() { return Testing::Paused(desktop.Screenshot("traced-paused")); }
    bool Asking() { return Testing::Asking(desktop.Screenshot("traced-question")); }

    std::size_t Said(std::string_view part) const {
        std::size_t count = 0;
        const std::string log = desktop.Log();
        for (std::size_t at = log.find(part); at != log.npos; at = log.find(part, at + 1))
            ++count;
        return count;
    }

    /// The human passes the three cards at the left of the fan.
    void Pass() {
        for (int given = 0; given < 3; ++given) {
            // A drag while the cards are still being dealt only hurries the deal on.
            ASSERT_TRUE(Testing::Eventually([&] {
                const Point card = HandCard(0, 13 - given);
                desktop.Drag(card, {card.X, 380});
                return Testing::Within(
                    800ms, [&] { return Testing::Covered(desktop.Screenshot("traced-pass"), PassSlots[given]); });
            })) << desktop.Log();
        }
        desktop.ClickUntil(PassButton, [&] { return Said("You passed") > 0; });
    }

    /// Every play of the hand is read, so the follower sees that each came in turn.
    void PlayFirstHand() {
        for (int played = 0; played < 13; ++played) {
            ASSERT_TRUE(Testing::Eventually([&] {
                hand.Read(desktop.Log());
                return hand.HumansTurn();
            })) << desktop.Log();
            ASSERT_TRUE(Testing::Eventually([&] {
                for (const int index : hand.Choices()) {
                    const Point card = HandCard(index, static_cast<int>(hand.HandSize()));
                    desktop.Drag(card, {card.X, 380});
                    if (Testing::Within(1200ms, [&] { return Said("You played") > static_cast<std::size_t>(played); }))
                        return true;
                }
                return false;
            })) << desktop.Log();
        }
        ASSERT_TRUE(Testing::Eventually([&] {
            hand.Read(desktop.Log());
            return hand.Plays() == 52;
        })) << desktop.Log();
    }

    Testing::Desktop desktop;
    Testing::FirstHand hand;
    const fs::path traces = desktop.Home() / "trace";
    const fs::path runtime = desktop.Home() / "runtime";
};

TEST_F(Traced, AsShippedTheProgramOpensNoNetworkSocketAndWritesOnlyInItsOwnDirectories) {
    // A container may forbid tracing altogether; then there is nothing this test can see.
    if (Testing::Process({"strace", "--quiet=all", "--output=/dev/null", "true"}).Wait() != 0)
        GTEST_SKIP() << "strace cannot trace a program here";
    desktop.Launch("quib-hearts");
    desktop.AwaitLog("Showing scene MainMenu");
    desktop.ClickUntil(PlayButton, [&] { return Asking(); });
    desktop.ClickUntil(YesButton, [&] { return Said(" dealt ") >= 4; });
    Pass();
    PlayFirstHand();
    desktop.ClickUntil(NextHandButton, [&] { return Said(" dealt ") >= 8; });
    // A forfeit ends the game as a finished one does, for the statistics and the game services.
    desktop.ClickUntil(PauseButton, [&] { return Paused(); });
    desktop.ClickUntil(NewGameButton, [&] { return Asking(); });
    desktop.ClickUntil(YesButton, [&] { return Said(" dealt ") >= 12; });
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
