#include "base/crypto/Digest.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "support/e2e/Table.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Point = Testing::Desktop::Point;
using Testing::Places::PlayButton;
using Testing::Places::YesButton;

// Where things are in the default window of 1280x720, the console's content scrolled to its top unless said.
constexpr Point Logo{640, 330};
constexpr Point Anywhere{200, 650};
constexpr Point ScrollFrom{1000, 500};
constexpr Point ScrollTo{1000, 180};
constexpr Point SaveButton{640, 200};
constexpr Point SlotOneButton{640, 488};
constexpr Point UseSlotButton{640, 245};
constexpr Point BackButton{410, 574};
constexpr Point DismissButton{868, 574};
constexpr Point FirstToggle{204, 189};
// On the root screen after one scroll.
constexpr Point GameScoresButton{640, 294};
constexpr Point NotificationsButton{640, 505};
// On the scores screen.
constexpr Point TopPlayerOption{754, 262};
constexpr Point SliderStart{534, 345};
constexpr Point SliderAt41{723, 345};
constexpr Point SetScoreButton{640, 412};
// The total under each avatar at the table: you, left, top and right.
constexpr std::array TotalBadges{Point{65, 633}, Point{83, 344}, Point{575, 139}, Point{1195, 344}};

constexpr char Code[] = "a tester's code";

/// Whether the middle of the window is mostly the console's dark green, which neither the menu nor the table has.
bool ConsoleShown(const Motor::Bitmap& screen) {
    int dark = 0;
    int all = 0;
    for (int y = 160; y < 530; y += 4)
        for (int x = 200; x < 1080; x += 4) {
            const Motor::Pixel& pixel = screen.At(x, y);
            dark += pixel.R < 40 && pixel.G < 60 && pixel.B < 50 && pixel.G >= pixel.R ? 1 : 0;
            ++all;
        }
    return dark * 2 > all;
}

/// Whether a check box is ticked: its box fills with the accent's red.
bool Ticked(const Motor::Bitmap& screen, Point box) {
    int red = 0;
    for (int y = box.Y - 12; y <= box.Y + 12; ++y)
        for (int x = box.X - 12; x <= box.X + 12; ++x) {
            const Motor::Pixel& pixel = screen.At(x, y);
            red += pixel.R > 120 && pixel.G < 80 ? 1 : 0;
        }
    return red > 100;
}

/// The pixels of a small square, to tell whether what it shows has changed.
std::vector<Motor::Pixel> Patch(const Motor::Bitmap& screen, Point centre) {
    std::vector<Motor::Pixel> pixels;
    for (int y = centre.Y - 9; y <= centre.Y + 9; ++y)
        for (int x = centre.X - 12; x <= centre.X + 12; ++x)
            pixels.push_back(screen.At(x, y));
    return pixels;
}

bool Same(const std::vector<Motor::Pixel>& left, const std::vector<Motor::Pixel>& right) {
    return std::ranges::equal(left, right, [](const Motor::Pixel& a, const Motor::Pixel& b) {
        return a.R == b.R && a.G == b.G && a.B == b.B;
    });
}

class ConsoleTest : public testing::Test {
protected:
    void LaunchToMenu(std::vector<std::string> arguments = {}) {
        desktop.Launch("quib-hearts", std::move(arguments));
        desktop.AwaitLog("Showing scene MainMenu");
        desktop.AwaitRest(Logo);
    }

    /// Arms or disarms the console, as five clicks on the logo do.
    void TapLogo() {
        for (int tap = 0; tap < 5; ++tap) {
            desktop.Click(Logo);
            std::this_thread::sleep_for(300ms);
        }
    }

    bool OpensOnShiftClick(std::string_view name) {
        desktop.ShiftClick(Anywhere);
        std::this_thread::sleep_for(700ms);
        return ConsoleShown(desktop.Screenshot(name));
    }

    void Press(Point button) {
        desktop.Click(button);
        std::this_thread::sleep_for(500ms);
    }

    /// Whether the check box shows ticked within a few seconds: a loaded machine may draw the screen late.
    bool ShowsTicked(std::string_view name, Point box) {
        return Testing::Within(5s, [&] { return Ticked(desktop.Screenshot(name), box); });
    }

    void Scroll() {
        desktop.Drag(ScrollFrom, ScrollTo);
        std::this_thread::sleep_for(400ms);
    }

    std::string Preferences() const {
        return Base::ReadTextFile(desktop.Home() / "config" / "quib-hearts" / "preferences.json");
    }

    Testing::Desktop desktop;
};

TEST_F(ConsoleTest, OnlyATestDeviceOpensItAndItsSwitchAndSlotHoldAcrossRestarts) {
    LaunchToMenu();
    TapLogo();
    EXPECT_FALSE(OpensOnShiftClick("console-ordinary-device"));
    EXPECT_THAT(Preferences(), testing::Not(testing::HasSubstr("DesignConsole")));
    desktop.Quit();

    const auto settings = desktop.Home() / "tester.json";
    const std::string digest = Base::ToHex(Base::Md5(Base::AsBytes(Code)), Base::LetterCase::Upper);
    Base::WriteFileAtomically(settings, R"({"CheatEnableCodeHashValue": ")" + digest + R"("})");
    LaunchToMenu({"--settings", settings.string(), "--intent", "com.brisvalesoftware.GRAVELCART", "--extra",
                  std::string("com.brisvalesoftware.GRAVELCART_CODE=") + Code});
    EXPECT_FALSE(OpensOnShiftClick("console-not-armed"));
    TapLogo();
    ASSERT_TRUE(OpensOnShiftClick("console-root"));
    // A slot in use, and a constant changed, which closing the console writes to it.
    Press(SaveButton);
    Press(SlotOneButton);
    Press(UseSlotButton);
    Press(BackButton);
    Press(BackButton);
    Scroll();
    Press(NotificationsButton);
    Press(FirstToggle);
    ASSERT_TRUE(ShowsTicked("console-notifications-ticked", FirstToggle));
    Press(DismissButton);
    EXPECT_TRUE(Base::FileExists(desktop.Home() / "data" / "quib-hearts" / "GameplayConfigurationConstants1"));
    desktop.Quit();

    // Without the code this time: the device, the switch and the slot are remembered.
    LaunchToMenu();
    ASSERT_TRUE(OpensOnShiftClick("console-after-restart"));
    Scroll();
    Press(NotificationsButton);
    EXPECT_TRUE(ShowsTicked("console-notifications-after-restart", FirstToggle))
        << "The constant came back from its slot";
    EXPECT_THAT(Preferences(), testing::HasSubstr(R"("GameplayConfigurationConstantsSaveSlot": 1)"));
    Press(DismissButton);

    // A score set in the middle of a game shows under that player alone, and the game goes on.
    desktop.ClickUntil(PlayButton, [&] { return Testing::Asking(desktop.Screenshot("console-rules-question")); });
    desktop.ClickUntil(YesButton, [&] { return desktop.Log().find(" dealt ") != std::string::npos; });
    // The totals slide in with the table.
    for (const Point badge : TotalBadges)
        desktop.AwaitRest(badge);
    const Motor::Bitmap before = desktop.Screenshot("console-table-before");
    ASSERT_TRUE(OpensOnShiftClick("console-at-table"));
    Press(BackButton);
    Scroll();
    Press(GameScoresButton);
    Press(TopPlayerOption);
    desktop.Drag(SliderStart, SliderAt41);
    std::this_thread::sleep_for(400ms);
    Press(SetScoreButton);
    desktop.Screenshot("console-score-set");
    Press(DismissButton);
    const Motor::Bitmap after = desktop.Screenshot("console-table-after");
    for (std::size_t seat = 0; seat < TotalBadges.size(); ++seat)
        EXPECT_EQ(Same(Patch(before, TotalBadges[seat]), Patch(after, TotalBadges[seat])), seat != 2) << seat;
    EXPECT_EQ(desktop.Quit(), 0);
}

}  // namespace
