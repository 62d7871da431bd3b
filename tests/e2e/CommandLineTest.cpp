/*
 * Starts the built game as a child process and checks its exit code and what it prints, for runs
 * that end before any window is needed.
 */
#include "base/io/Files.h"
#include "support/e2e/Process.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::HasSubstr;

const std::string Game = Testing::BuildDirectory() / "quib-hearts";

TEST(CommandLine, HelpAndVersionNeedNoHomeOrDisplay) {
    for (const auto& [option, answer] : {std::pair("--help", "--size WxH"), std::pair("--version", "Quib Hearts ")}) {
        Testing::Process game({Game, option});
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_THAT(game.Output(), HasSubstr(answer));
    }
}

TEST(CommandLine, BadInputGivesOneClearLineAndAFailure) {
    const Testing::TemporaryDirectory home;
    const std::string broken = home / "broken.json";
    Base::WriteFileAtomically(broken, "{\"Key\": \n");

    const struct {
        std::vector<std::string> Command;
        std::string Complaint;
        // Rows that don't name a variable get this harmless one, so every run is given exactly
        // two.
        std::string Variable = "LANG=C";
    } cases[] = {
        {{Game, "--sideways"}, "Unknown option '--sideways'"},
        {{Game, "--size", "large"}, "--size takes WIDTHxHEIGHT"},
        {{Game, "--settings", home / "absent.json"}, "absent.json"},
        {{Game, "--settings", broken}, "broken.json: malformed JSON"},
        {{Game}, "broken.json/quib-hearts", "XDG_DATA_HOME=" + broken},
        {{Game}, "no display"},
        {{Game}, "no display", "DISPLAY=:60000"},
    };
    for (const auto& [command, complaint, variable] : cases) {
        Testing::Process game(command, {"HOME=" + home.Path().string(), variable});
        EXPECT_EQ(game.Wait(), 1) << complaint;
        EXPECT_THAT(game.Errors(), HasSubstr(complaint));
        // One newline means one line of complaint, with no trace or follow-up error after it.
        EXPECT_EQ(std::ranges::count(game.Errors(), '\n'), 1) << game.Errors();
    }
}

}  // namespace
