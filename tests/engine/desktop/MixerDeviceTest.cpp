#include "engine/desktop/MixerDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "support/engine/World.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstring>

namespace Motor {
namespace {

class MixerDeviceTest : public testing::Test {
protected:
    // A device that plays to nowhere, whatever the machine has.
    MixerDeviceTest() {
        setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
        device = MixerDevice::Open();
    }

    Testing::World world;
    std::unique_ptr<MixerDevice> device;
};

// A driver that starts but cannot open its device: its subsystem would otherwise go on looking for one.
TEST(MixerDeviceOpenTest, WithoutADeviceTheSoundIsLeftClosed) {
    setenv("SDL_AUDIODRIVER", "disk", /*overwrite=*/1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent/sound.raw", /*overwrite=*/1);
    const Testing::World world;
    EXPECT_EQ(MixerDevice::Open(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST_F(MixerDeviceTest, AWavClipIsHeldOnlyAsTheSamplesItWasDecodedTo) {
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const auto click = Resources::Require<AudioClip>("sounds/button-click");
    const std::shared_ptr<const Base::Bytes> file = click->File();
    ASSERT_NE(file, nullptr);
    EXPECT_NE(click->File(), file) << "read again, not kept";

    // The file is 16-bit mono, at the device's rate: the device plays each sample on both sides.
    constexpr std::size_t HeaderSize = 44;
    ASSERT_NE(device->Play(click, 1, false), AudioDevice::Voice::None);
    const Mix_Chunk* const samples = Mix_GetChunk(0);
    ASSERT_NE(samples, nullptr);
    const std::size_t count = (file->size() - HeaderSize) / 2;
    ASSERT_EQ(samples->alen, count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(std::memcmp(samples->abuf + 4 * i, file->data() + HeaderSize + 2 * i, 2), 0) << "left " << i;
        ASSERT_EQ(std::memcmp(samples->abuf + 4 * i + 2, file->data() + HeaderSize + 2 * i, 2), 0) << "right " << i;
    }
    // Played again, it is not decoded again.
    ASSERT_NE(device->Play(click, 1, false), AudioDevice::Voice::None);
    EXPECT_EQ(Mix_GetChunk(1), samples);
}

TEST_F(MixerDeviceTest, TheMusicStreamsFromTheFileItsClipHolds) {
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const auto music = Resources::Require<AudioClip>("sounds/music");
    EXPECT_EQ(music->File(), music->File());
    const AudioDevice::Voice voice = device->Play(music, 1, /*loop=*/true);
    ASSERT_NE(voice, AudioDevice::Voice::None);
    EXPECT_TRUE(Mix_PlayingMusic());
    device->Stop(voice);
    EXPECT_FALSE(Mix_PlayingMusic());
}

// While nobody can hear it the music is not decoded, and it comes back where it would have been by then.
TEST_F(MixerDeviceTest, SilentMusicIsNotDecodedAndComesBackInItsPlace) {
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const auto music = Resources::Require<AudioClip>("sounds/music");
    const AudioDevice::Voice voice = device->Play(music, 1, /*loop=*/true);
    ASSERT_NE(voice, AudioDevice::Voice::None);
    const double duration = Mix_MusicDuration(nullptr);
    ASSERT_GT(duration, 10);
    constexpr double Slack = 0.25;  // The device goes on playing between the calls.
    const auto position = [] { return Mix_GetMusicPosition(nullptr); };
    const auto wait = [&](double seconds) { world.Clock().Advance(Base::TimeSpan::FromSeconds(seconds)); };

    device->SetVolume(voice, 0);
    EXPECT_TRUE(Mix_PausedMusic());
    double silencedAt = position();
    wait(3);
    device->SetVolume(voice, 0.5f);
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_NEAR(position(), silencedAt + 3, Slack);

    // Around the end of the loop; and what the app spends paused does not count, as the music would have waited.
    device->SetVolume(voice, 0);
    silencedAt = position();
    wait(duration - 2);
    Engine& engine = Engine::Instance();
    engine.SetPaused(true);
    wait(60);
    engine.SetPaused(false);
    EXPECT_TRUE(Mix_PausedMusic());
    wait(4);
    device->SetVolume(voice, 1);
    EXPECT_NEAR(position(), std::fmod(silencedAt + 2, duration), Slack);

    // The sound switch silences it as well.
    device->SetMasterVolume(0);
    EXPECT_TRUE(Mix_PausedMusic());
    device->SetMasterVolume(1);
    EXPECT_FALSE(Mix_PausedMusic());

    // Music that plays once has ended if it would have.
    device->Stop(voice);
    const AudioDevice::Voice once = device->Play(music, 0, /*loop=*/false);
    EXPECT_TRUE(Mix_PausedMusic());
    wait(duration + 1);
    device->SetVolume(once, 1);
    EXPECT_FALSE(Mix_PlayingMusic());
}

}  // namespace
}  // namespace Motor
