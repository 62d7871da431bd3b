#include "support/e2e/Table.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using namespace Testing::Places;
using Testing::Covered;
using Testing::HandCard;

// Where the game draws what only this test presses or looks at, in its default window of 1280x720.
constexpr Point ResumeButton{640, 470};
constexpr Point HintButton{1220, 622};
constexpr Point MenuSoundSwitch{820, 652};
constexpr Point PauseSoundSwitch{505, 662};
constexpr Point PauseResumeButton{640, 572};
// By seat: the player at the bottom, then left, top and right.
constexpr std::array PlayPlaces{Point{640, 425}, Point{505, 345}, Point{638, 280}, Point{772, 345}};

std::array<bool, 4> CoveredPlaces(const Motor::Bitmap& screen) {
    std::array<bool, 4> covered{};
    std::ranges::transform(PlayPlaces, covered.begin(), [&](Point place) { return Covered(screen, place); });
    return covered;
}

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
    /// The rules question comes before the first game only.
    void StartGame() {
        desktop.Launch("quib-hearts");
        desktop.AwaitLog("Showing scene MainMenu");
        desktop.ClickUntil(PlayButton, [&] { return Testing::Asking(desktop.Screenshot("rules-question")); });
        desktop.ClickUntil(YesButton, [&] { return desktop.Log().find(" dealt ") != std::string::npos; });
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
                static_cast<void>(Testing::Within(800ms, [&] { return filled() > given; }));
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
                if (Testing::Within(1200ms, [&] {
                        watcher.Read(desktop.Log());
                        return watcher.Plays() > before;
                    }))
                    return true;
            }
            return false;
        }));
    }

    bool Paused() { return Testing::Paused(desktop.Screenshot("paused")); }

    /// No error, and no warning.
    void ExpectQuietLog() { EXPECT_THAT(desktop.Complaints(), testing::IsEmpty()); }

    Testing::Desktop desktop;
    Testing::FirstHand watcher;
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
    desktop.ClickUntil(ResumeButton, [&] { return CoveredPlaces(desktop.Screenshot("resumed")) == seats; });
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
        desktop.AwaitRest(button);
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

    // The pause screen's switch turns it back on, and the way back to the table is heard. The pause screen is seen
    // as soon as it begins to slide in, and takes a press only once it has come to rest.
    desktop.ClickUntil(PauseButton, [&] { return Paused(); });
    desktop.AwaitRest(PauseSoundSwitch);
    desktop.Click(PauseSoundSwitch);
    desktop.Screenshot("pause-sound-on");
    desktop.AwaitRest(PauseResumeButton);
    const std::uintmax_t resumed = recording.Now();
    desktop.Click(PauseResumeButton);
    EXPECT_GT(recording.Loudness(resumed, 1000ms), Audible) << "The slide back to the table";

    desktop.ClickUntil(PauseButton, [&] { return Paused(); });
    const std::uintmax_t silenced = after(PauseSoundSwitch);
    desktop.AwaitRest(PauseResumeButton);
    desktop.Click(PauseResumeButton);
    EXPECT_LT(recording.Loudness(silenced, 1000ms), Silent);
    ExpectQuietLog();
    EXPECT_EQ(desktop.Quit(), 0);
}
