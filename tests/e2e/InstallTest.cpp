#include "base/text/Text.h"
#include "support/e2e/Process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>

namespace {

using testing::HasSubstr;

/// This build, as `cmake --install` lays it out under a prefix of its own.
class InstallTest : public testing::Test {
protected:
    void SetUp() override {
        Testing::Process install({"cmake", "--install", Testing::BuildDirectory(), "--prefix", prefix.Path()});
        ASSERT_EQ(install.Wait(), 0) << install.Errors();
    }

    Testing::TemporaryDirectory prefix;
};

TEST_F(InstallTest, PutsTheProgramItsAssetsAndItsMenuEntryWhereADesktopLooks) {
    for (const char* file :
         {"bin/quib-hearts", "share/quib-hearts/settings.json", "share/quib-hearts/fonts/Lato-Bold.ttf",
          "share/quib-hearts/art/cards/queen-of-spades.svg", "share/icons/hicolor/scalable/apps/quib-hearts.svg"})
        EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;

    const auto entry = prefix / "share/applications/quib-hearts.desktop";
    Testing::Process validate({"desktop-file-validate", entry});
    EXPECT_EQ(validate.Wait(), 0);
    EXPECT_EQ(validate.Output() + validate.Errors(), "");
}

TEST_F(InstallTest, TheInstalledProgramFindsItsAssetsFromAnotherWorkingDirectory) {
    Testing::Process server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
    ASSERT_TRUE(Testing::Eventually([&] { return server.Output().ends_with('\n') || !server.Running(); }));
    const std::string display = fmt::format("DISPLAY=:{}", Base::Trim(server.Output()));

    // Started from an empty folder, far from the build, which holds the assets the build's own program uses.
    const Testing::TemporaryDirectory home;
    const auto workingDirectory = std::filesystem::current_path();
    std::filesystem::current_path(home.Path());
    Testing::Process game({prefix / "bin/quib-hearts", "--verbose"},
                          {display, "SDL_AUDIODRIVER=dummy", "HOME=" + home.Path().string()});
    std::filesystem::current_path(workingDirectory);

    // The main menu needs its scene, its pictures, its fonts and the settings.
    EXPECT_TRUE(Testing::Eventually(
        [&] { return game.Errors().find("Showing scene MainMenu") != std::string::npos || !game.Running(); }));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(game.Errors(), HasSubstr("Showing scene MainMenu"));
    for (const std::string& line : Base::Split(game.Errors(), '\n', Base::EmptyPieces::Drop))
        EXPECT_THAT(line, testing::StartsWith("info: "));
    server.Signal(SIGTERM);
    static_cast<void>(server.Wait());
}

}  // namespace
