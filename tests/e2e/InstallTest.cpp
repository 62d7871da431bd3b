#include "base/ScopeExit.h"
#include "support/e2e/Desktop.h"

#include <gmock/gmock.h>

namespace {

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
    // Started from an empty folder, far from the build, which holds the assets the build's own program uses.
    Testing::Desktop desktop;
    {
        const Base::ScopeExit back(
            [workingDirectory = std::filesystem::current_path()] { std::filesystem::current_path(workingDirectory); });
        std::filesystem::current_path(desktop.Home());
        desktop.Launch(prefix / "bin/quib-hearts");
    }

    // The main menu needs its scene, its pictures, its fonts and the settings.
    desktop.AwaitLog("Showing scene MainMenu");
    EXPECT_EQ(desktop.Quit(), 0);
    EXPECT_THAT(desktop.Complaints(), testing::IsEmpty());
}

}  // namespace
