#include "engine/desktop/MixerDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "support/engine/World.h"

#include <SDL.h>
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
    EXPECT_EQ(device->Converted(click), nullptr);

    // The file is 16-bit mono, at the device's rate, so its samples are taken as they are.
    constexpr std::size_t HeaderSize = 44;
    ASSERT_NE(device->Play(click, 1, false), AudioDevice::Voice::None);
    const std::shared_ptr<const Mixer::Sound> sound = device->Converted(click);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Channels, 1);
    ASSERT_EQ(sound->Samples.size() * 2, file->size() - HeaderSize);
    EXPECT_EQ(std::memcmp(sound->Samples.data(), file->data() + HeaderSize, file->size() - HeaderSize), 0);
    // Played again, it is not decoded again.
    ASSERT_NE(device->Play(click, 1, false), AudioDevice::Voice::None);
    EXPECT_EQ(device->Converted(click), sound);
}

TEST_F(MixerDeviceTest, AClipItCannotDecodeIsNotPlayedNorTriedAgain) {
    ASSERT_NE(device, nullptr) << SDL_GetError();
    // A WAV file whose samples are in an encoding nobody here reads.
    Base::Bytes file = *Resources::Require<AudioClip>("sounds/button-click")->File();
    constexpr std::size_t FormatTagOffset = 20;
    file[FormatTagOffset] = 0x34;
    file[FormatTagOffset + 1] = 0x12;
    const auto clip = std::make_shared<AudioClip>(std::move(file));
    EXPECT_EQ(device->Play(clip, 1, false), AudioDevice::Voice::None);
    EXPECT_EQ(device->Play(clip, 1, true), AudioDevice::Voice::None);
    EXPECT_EQ(device->Converted(clip), nullptr);
}

TEST_F(MixerDeviceTest, TheMusicStreamsFromTheFileItsClipHolds) {
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const auto music = Resources::Require<AudioClip>("sounds/music");
    EXPECT_EQ(music->File(), music->File());
    const AudioDevice::Voice voice = device->Play(music, 1, /*loop=*/true);
    ASSERT_NE(voice, AudioDevice::Voice::None);
    ASSERT_TRUE(device->Stream());
    EXPECT_TRUE(device->Stream()->Decoded);
    EXPECT_EQ(device->Converted(music), nullptr);

    // While it plays, another Vorbis clip is decoded whole.
    const AudioDevice::Voice other = device->Play(music, 1, /*loop=*/false);
    ASSERT_NE(other, AudioDevice::Voice::None);
    const std::shared_ptr<const Mixer::Sound> whole = device->Converted(music);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Channels, 2);
    EXPECT_EQ(whole->Samples.size(), 48 * Mixer::Rate * 2);

    device->Stop(voice);
    EXPECT_FALSE(device->Stream());
}

// While nobody can hear it the music is not decoded, and it comes back where it would have been by then.
TEST_F(MixerDeviceTest, SilentMusicIsNotDecodedAndComesBackInItsPlace) {
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const auto music = Resources::Require<AudioClip>("sounds/music");
    const AudioDevice::Voice voice = device->Play(music, 1, /*loop=*/true);
    ASSERT_NE(voice, AudioDevice::Voice::None);
    const double duration = music->Length();
    constexpr double Slack = 0.25;  // The device goes on playing between the calls.
    const auto position = [&] { return device->Stream().value().Seconds; };
    const auto decoded = [&] { return device->Stream().value().Decoded; };
    const auto wait = [&](double seconds) { world.Clock().Advance(Base::TimeSpan::FromSeconds(seconds)); };

    device->SetVolume(voice, 0);
    EXPECT_FALSE(decoded());
    double silencedAt = position();
    wait(3);
    device->SetVolume(voice, 0.5f);
    EXPECT_TRUE(decoded());
    EXPECT_NEAR(position(), silencedAt + 3, Slack);

    // Around the end of the loop; and what the app spends paused does not count, as the music would have waited.
    device->SetVolume(voice, 0);
    silencedAt = position();
    wait(duration - 2);
    Engine& engine = Engine::Instance();
    engine.SetPaused(true);
    wait(60);
    engine.SetPaused(false);
    EXPECT_FALSE(decoded());
    wait(4);
    device->SetVolume(voice, 1);
    EXPECT_NEAR(position(), std::fmod(silencedAt + 2, duration), Slack);

    // The sound switch silences it as well.
    device->SetMasterVolume(0);
    EXPECT_FALSE(decoded());
    device->SetMasterVolume(1);
    EXPECT_TRUE(decoded());

    // Music that plays once has ended if it would have.
    device->Stop(voice);
    const AudioDevice::Voice once = device->Play(music, 0, /*loop=*/false);
    EXPECT_FALSE(decoded());
    wait(duration + 1);
    device->SetVolume(once, 1);
    EXPECT_FALSE(device->Stream());
}

}  // namespace
}  // namespace Motor
