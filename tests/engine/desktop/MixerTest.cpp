#include "engine/desktop/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Motor {
namespace {

using Voice = AudioDevice::Voice;

std::shared_ptr<const Mixer::Sound> Mono(std::vector<std::int16_t> samples) {
    return std::make_shared<const Mixer::Sound>(Mixer::Sound{1, std::move(samples)});
}

/// The next `frames` of the mix, left and right interleaved.
std::vector<std::int16_t> Next(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> stereo(2 * frames);
    mixer.Mix(stereo);
    return stereo;
}

TEST(MixerTest, VoicesAddUpAtTheirVolumesAndTheSumIsHeldToTheRangeInsteadOfWrapping) {
    Mixer mixer;
    const auto loud = Mono({30'000, -30'000, 1'000});
    mixer.Play(Voice{1}, loud, 1, false);
    mixer.Play(Voice{2}, loud, 1, false);
    mixer.Play(Voice{3}, std::make_shared<const Mixer::Sound>(Mixer::Sound{2, {100, -100, 200, -200, 300, -300}}), 0.5f,
               false);
    mixer.SetMasterVolume(0.5f);
    // A mono voice is heard on both sides; the stereo one keeps its sides apart.
    EXPECT_EQ(Next(mixer, 4), (std::vector<std::int16_t>{30'025, 29'975, -29'950, -30'050, 1'075, 925, 0, 0}));
    EXPECT_FALSE(mixer.Playing(Voice{1})) << "A one-shot ends with its samples";

    mixer.SetMasterVolume(1);
    mixer.Play(Voice{4}, loud, 1, false);
    mixer.Play(Voice{5}, loud, 1, false);
    EXPECT_EQ(Next(mixer, 2), (std::vector<std::int16_t>{32'767, 32'767, -32'768, -32'768}));
}

TEST(MixerTest, ALoopGoesRoundUntilStoppedAndAPausedMixStandsStill) {
    Mixer mixer;
    mixer.Play(Voice{1}, Mono({1, 2, 3}), 1, /*loop=*/true);
    EXPECT_EQ(Next(mixer, 2), (std::vector<std::int16_t>{1, 1, 2, 2}));
    mixer.SetPaused(true);
    EXPECT_EQ(Next(mixer, 2), (std::vector<std::int16_t>(4, 0)));
    mixer.SetPaused(false);
    EXPECT_EQ(Next(mixer, 3), (std::vector<std::int16_t>{3, 3, 1, 1, 2, 2}));

    mixer.SetVolume(Voice{1}, 0);
    EXPECT_EQ(Next(mixer, 1), (std::vector<std::int16_t>{0, 0}));
    EXPECT_TRUE(mixer.Playing(Voice{1}));
    mixer.Stop(Voice{1});
    EXPECT_FALSE(mixer.Playing(Voice{1}));
}

TEST(MixerTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    Mixer mixer;
    const auto sound = Mono(std::vector<std::int16_t>(100, 1));
    // The oldest of all is a loop, so the oldest one-shot after it goes.
    mixer.Play(Voice{1}, sound, 1, /*loop=*/true);
    for (std::uint64_t voice = 2; voice <= Mixer::VoiceCount; ++voice)
        mixer.Play(Voice{voice}, sound, 1, /*loop=*/voice % 2 == 0);
    mixer.Play(Voice{100}, sound, 1, false);
    EXPECT_TRUE(mixer.Playing(Voice{1}));
    EXPECT_TRUE(mixer.Playing(Voice{2}));
    EXPECT_FALSE(mixer.Playing(Voice{3}));
    EXPECT_TRUE(mixer.Playing(Voice{5}));
    EXPECT_TRUE(mixer.Playing(Voice{100}));

    // With only loops left to give way, the oldest does.
    Mixer loops;
    for (std::uint64_t voice = 1; voice <= Mixer::VoiceCount + 1; ++voice)
        loops.Play(Voice{voice}, sound, 1, /*loop=*/true);
    EXPECT_FALSE(loops.Playing(Voice{1}));
    EXPECT_TRUE(loops.Playing(Voice{2}));
    EXPECT_TRUE(loops.Playing(Voice{Mixer::VoiceCount + 1}));
}

}  // namespace
}  // namespace Motor
