/*
 * Checks how clips read their length from WAV and Ogg Vorbis bytes, and what one-shots and sources
 * ask of the audio device. The fixture installs a recording device, which lists each sound started
 * with its volume, loop flag and whether it was stopped. The tests read that list instead of
 * listening.
 */
#include "engine/audio/Audio.h"

#include "base/Errors.h"
#include "base/io/Endian.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "support/engine/RecordingAudio.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Motor {
namespace {

class AudioTest : public testing::Test {
protected:
    Testing::World world;
    Testing::RecordingAudio& device = Testing::RecordingAudio::Install();
    const std::shared_ptr<AudioClip> click = Resources::Require<AudioClip>("sounds/button-click");
};

TEST_F(AudioTest, AClipKnowsItsLengthAndRefusesAFileCutShort) {
    constexpr float HeaderSize = 44;
    const Base::Bytes file = *click->File();
    // Byte 22 of a plain WAV file is the low byte of its channel count. At 44.1 kHz and 2 bytes a
    // sample, mono comes to 88,200 bytes a second.
    const float bytesPerSecond = 44'100.0f * 2 * file[22];
    EXPECT_EQ(click->Kind(), AudioClip::Encoding::Wave);
    EXPECT_FLOAT_EQ(click->Length(), (static_cast<float>(file.size()) - HeaderSize) / bytesPerSecond);

    // The music is Ogg Vorbis, 48 seconds to the sample.
    const auto music = Resources::Require<AudioClip>("sounds/music");
    EXPECT_EQ(music->Kind(), AudioClip::Encoding::Vorbis);
    EXPECT_FLOAT_EQ(music->Length(), 48);

    // Sizes run from empty to 63 bytes, so the WAV is also cut just after its 44-byte header,
    // where the samples it declares are missing.
    for (const auto& clip : {click, music}) {
        const Base::Bytes whole = *clip->File();
        for (std::size_t size = 0; size < 64; ++size)
            EXPECT_THROW(AudioClip(Base::Bytes(whole.begin(), whole.begin() + size)), Base::FormatError)
                << clip->Name << " cut to " << size;
    }
    EXPECT_THROW(AudioClip(Base::Bytes(64, 'O')), Base::FormatError);
}

/// A mono 16-bit WAV file of `seconds` of silence at 8 kHz, with an odd-sized chunk before its samples.
Base::Bytes Wave(std::uint32_t bytesPerSecond, float seconds) {
    Base::Bytes file;
    const auto text = [&](std::string_view part) { file.insert(file.end(), part.begin(), part.end()); };
    const auto number = [&](std::uint64_t value, std::size_t size) {
        file.resize(file.size() + size);
        Base::StoreUnsigned(std::span(file).last(size), value, Base::Endian::Little);
    };
    // Counts bytes, not samples: 8,000 samples of 2 bytes make 16,000 a second, so 2 seconds take
    // 32,000.
    const auto samples = static_cast<std::size_t>(16'000 * seconds);
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk, 12
    // for the padded LIST chunk and 8 for the data header, then the samples.
    number(4 + 24 + 12 + 8 + samples, 4);
    text("WAVEfmt ");
    number(16, 4);
    number(1, 2);
    number(1, 2);
    number(8'000, 4);
    number(bytesPerSecond, 4);
    number(2, 2);
    number(16, 2);
    text("LIST");
    // The declared size is 3, without the zero byte that follows the text. RIFF chunks start at
    // even offsets, so a reader must skip that byte to find "data".
    number(3, 4);
    text("abc");
    file.push_back(0);
    text("data");
    number(samples, 4);
    file.resize(file.size() + samples);
    return file;
}

// 32,000 bytes at 16,000 a second last 2 seconds. The length is a division by the rate, so a rate
// of zero is refused.
TEST_F(AudioTest, AWavClipSkipsPaddedChunksAndNeedsARate) {
    EXPECT_FLOAT_EQ(AudioClip(Wave(16'000, 2)).Length(), 2);
    EXPECT_THROW(AudioClip(Wave(0, 2)), Base::FormatError);
}

TEST_F(AudioTest, OneShotsOverlapAtVolumesTheDeviceAccepts) {
    // A null clip starts nothing, so three calls leave two sounds. Volume 3 is limited to 1, and
    // NaN, which passes no comparison, becomes 0.
    Audio::PlayOneShot(nullptr);
    Audio::PlayOneShot(click, 3);
    Audio::PlayOneShot(click, NAN);

    ASSERT_EQ(device.Sounds.size(), 2u);
    EXPECT_FALSE(device.Sounds[0].Stopped);
    EXPECT_EQ(device.Sounds[0].Volume, 1);
    EXPECT_EQ(device.Sounds[1].Volume, 0);
}

TEST_F(AudioTest, ASourcePlaysOnceOrLoopsUntilItsObjectGoes) {
    auto& source = world.Add<AudioSource>();
    source.Clip = click;
    source.Play();
    ASSERT_EQ(device.Sounds.size(), 1);
    EXPECT_FALSE(device.Sounds[0].Loop);

    source.Loop = true;
    source.Play();
    source.SetVolume(0.5f);
    // Stepping past the clip's length shows that a looping sound is not stopped when one round
    // ends.
    world.StepFor(click->Length() + 0.1f);
    ASSERT_EQ(device.Sounds.size(), 2);
    EXPECT_TRUE(device.Sounds[0].Stopped) << "playing again starts from the beginning";
    EXPECT_TRUE(device.Sounds[1].Loop && !device.Sounds[1].Stopped);
    EXPECT_EQ(device.Sounds[1].Volume, 0.5f);

    // The step after Destroy lets the removal take effect before the sound is checked.
    source.Object().Destroy();
    world.Step();
    EXPECT_TRUE(device.Sounds.back().Stopped);
}

}  // namespace
}  // namespace Motor
