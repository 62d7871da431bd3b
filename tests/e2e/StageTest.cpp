/*
 * Runs a small scene from a bundle in a real window and checks drawing, input, pausing and sound
 * through screenshots, the log and the files left in the test's home. Each test launches the
 * program itself, after setting any environment it needs, and the shared teardown then demands a
 * clean exit and no complaints.
 */
#include "base/io/Files.h"
#include "support/e2e/Desktop.h"
#include "support/engine/Archive.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::HasSubstr;
using testing::Not;

// At 1280x720 a unit is 36 pixels, and the origin lies at 640, 360.
constexpr const char* Scene = R"({"children": {
    "Camera": {"tag": "MainCamera", "Camera": {"OrthographicSize": 10, "Background": "felt"}, "Reporter": {}, "Sampler": {}},
    "Title": {"position": [-7, 7], "TextMesh": {"Text": "AVATAR To Wavy Type", "FontSize": 16, "Anchor": "MiddleCenter", "Color": "ivory"}},
    "Queen": {"position": [-12, 1], "SpriteRenderer": {"Sprite": "art/cards/queen-of-spades"}},
    "Turning": {"position": [-7, 1], "Spinner": {}, "children": {
        "Face": {"SpriteRenderer": {"Sprite": "art/cards/ace-of-hearts"}},
        "Back": {"rotation": [0, 180, 0], "SpriteRenderer": {"Sprite": "art/cards/back"}}}},
    "Chip": {"position": [-2, 1], "SpriteRenderer": {"Sprite": "chip"}, "BoxCollider": {"Size": [2, 2, 1]}},
    "Music": {"AudioSource": {"Clip": "sounds/music", "Loop": true, "PlayOnEnable": true}}
}})";

constexpr const char* Chip = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
    <circle cx="100" cy="100" r="92" fill="#c02030" stroke="#fff" stroke-width="14" stroke-dasharray="24"/></svg>)";
// At full alpha premultiplying leaves the colour as it is, so this equals the fill in the SVG.
constexpr Motor::Pixel ChipColor = Motor::Pixel::Premultiplied(0xc0, 0x20, 0x30, 0xff);

class StageTest : public testing::Test {
protected:
    void Launch() {
        const auto bundle = desktop.Home() / "stage.bundle";
        Base::WriteFileAtomically(bundle, Testing::Archive({{"Stage.scene", Scene}, {"chip.svg", Chip}}));
        desktop.Launch("stage", {bundle});
        desktop.AwaitLog("Showing scene Stage");
    }

    // The match is exact, so the point must lie well inside the flat fill, away from the dashed
    // edge. It polls because a frame may be drawn later than the log line or input before it.
    bool ComesToShow(int x, int y, Motor::Pixel color, std::string_view picture) {
        return Testing::Eventually([&] { return desktop.Screenshot(picture).At(x, y) == color; });
    }

    // Complaints are read after the exit, so those made while shutting down count too. Some tests
    // have already quit by then, and Quit must still give 0.
    void TearDown() override {
        EXPECT_EQ(desktop.Quit(), 0);
        EXPECT_THAT(desktop.Complaints(), testing::IsEmpty());
    }

    Testing::Desktop desktop;
};

TEST_F(StageTest, ASceneFromABundleTakesClicksAndDragsAtAnySizeOfTheWindow) {
    Launch();
    EXPECT_TRUE(ComesToShow(568, 324, ChipColor, "stage"));

    desktop.Click({100, 650});
    desktop.AwaitLog("Touched nothing");
    // The chip's centre is at 640 - 2 * 36 = 568 and 360 - 36 = 324. The drop is at (460 - 640) /
    // 36 = -5 and (360 - 576) / 36 = -6.
    desktop.Drag({568, 324}, {460, 576});
    desktop.AwaitLog("Touched Chip");
    desktop.AwaitLog("Dropped at -5, -6");
    EXPECT_TRUE(ComesToShow(460, 576, ChipColor, "stage"));

    // Half as large again, between bars of 60 pixels.
    desktop.Resize({1920, 1200});
    // A unit is now 54 pixels and the origin lies at 960, 600, so -5, -6 shows at 690, 924.
    EXPECT_TRUE(ComesToShow(690, 924, ChipColor, "stage-resized"));
    desktop.Drag({690, 924}, {420, 870});
    desktop.AwaitLog("Dropped at -10, -5");
    EXPECT_EQ(desktop.Screenshot("stage-resized").At(690, 30), Motor::Pixel{.A = 255});
}

TEST_F(StageTest, TheGuiKeepsItsInputFromTheGame) {
    Launch();
    desktop.Click({1000, 215});
    desktop.Type("Mordecai the Great");
    desktop.AwaitLog("Name: Mordecai");

    desktop.Click({1000, 150});
    desktop.AwaitLog("Asking");
    // The alert must be on screen before the next click, or that click could still reach the game.
    EXPECT_TRUE(Testing::Eventually([&] { return desktop.Screenshot("stage-alert").At(568, 324) != ChipColor; }));
    desktop.Click({100, 650});
    desktop.Screenshot("stage-alert");
    desktop.Press("Escape");
    desktop.AwaitLog("Answer -1");
    // This has to come before the second Escape, which is meant to log "Back".
    EXPECT_THAT(desktop.Log(), Not(testing::AnyOf(HasSubstr("Touched"), HasSubstr("Back"))));

    EXPECT_TRUE(ComesToShow(568, 324, ChipColor, "stage-answered"));
    desktop.Press("Escape");
    desktop.AwaitLog("Back");
    desktop.Quit();
    // The closing quote shows that only the first eight letters typed were kept.
    EXPECT_THAT(Base::ReadTextFile(desktop.Home() / "config/stage/preferences.json"), HasSubstr("\"Mordecai\""));
}

TEST_F(StageTest, MinimisingPausesAndASignalPausesBeforeItQuits) {
    Launch();
    desktop.Minimise();
    desktop.AwaitLog("Paused");
    desktop.Restore();
    desktop.AwaitLog("Resumed");
    EXPECT_TRUE(ComesToShow(568, 324, ChipColor, "stage-restored"));

    desktop.Quit(SIGINT);
    desktop.AwaitLog("Paused");
    desktop.AwaitLog("Quitting");
}

TEST_F(StageTest, SoundReachesTheDevice) {
    const auto recording = desktop.Home() / "sound.raw";
    desktop.Environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()};
    Launch();
    // Silence is recorded as zeros, so a single other byte proves that the scene's music was
    // played.
    EXPECT_TRUE(Testing::Eventually([&] { return std::ranges::any_of(Base::ReadFile(recording), std::identity()); }));
}

TEST_F(StageTest, WithoutASoundDeviceItRunsWithoutComplaint) {
    // The device named does not exist, so opening it fails. The teardown also requires that the
    // program's notice of this is no complaint.
    desktop.Environment = {"SDL_AUDIODRIVER=alsa", "AUDIODEV=absent"};
    Launch();
    EXPECT_THAT(desktop.Log(), HasSubstr("Playing without sound"));
}

}  // namespace
