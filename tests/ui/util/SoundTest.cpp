/*
 * Drives sounds through queued actions and through direct one-shot calls, then looks at what a
 * recording audio backend received. World steps move time on, so whether a clip has ended depends
 * on the seconds stepped and not on real time. The last test leaves playback aside and follows how
 * focus changes lead to a fresh look at other apps' music.
 */
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "support/engine/RecordingAudio.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedDeviceUse.h"
#include "ui/actions/ActionRunner.h"
#include "ui/actions/PlaySoundAction.h"
#include "ui/util/AudioUtil.h"

#include <gmock/gmock.h>

namespace Zarel::Ui {
namespace {

using testing::ElementsAre;

/// 0.3 s of one-byte samples at 8 kHz.
std::shared_ptr<Motor::AudioClip> Chime() {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes inside the literal; as a plain C string it would end at
    // the first of them.
    constexpr auto Header =
        "RIFF\x84\x09\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x60\x09\0\0"sv;
    Base::Bytes file(Header.begin(), Header.end());
    // The added bytes are zero, and 2400 of them at 8000 a second last 0.3 s.
    file.resize(file.size() + 2400);
    auto clip = std::make_shared<Motor::AudioClip>(std::move(file));
    clip->Name = "Chime";
    return clip;
}

class Sounds : public testing::Test {
protected:
    Testing::World world;
    Testing::RecordingAudio& audio = Testing::RecordingAudio::Install();
    ActionRunner& runner = world.Add<ActionRunner>();
};

TEST_F(Sounds, OfNoLengthPlayWhenReachedAndNotWhenSkipped) {
    runner.AddAction(PlaySound(Chime()));
    runner.FinishToNextBreakPoint();
    EXPECT_TRUE(audio.Sounds.empty());
    // A null clip must neither record a sound nor hold up the action queued behind it.
    runner.AddAction(PlaySound(nullptr));
    runner.AddAction(PlaySound(Chime()));
    world.StepFrames(3);
    EXPECT_THAT(audio.Names(), ElementsAre("Chime"));
    EXPECT_FALSE(audio.Sounds[0].Stopped);
}

TEST_F(Sounds, WithALengthLoopUntilTheyEndOrAreSkippedOrDropped) {
    const std::function<void()> endings[] = {[&] { world.Step(1); }, [&] { runner.FinishToNextBreakPoint(); },
                                             [&] { runner.RemoveAllActions(); }};
    for (const auto& end : endings) {
        audio.Sounds.clear();
        // The 0.3 s clip has to loop to fill 2 s. Two frames of 0.5 s leave it halfway, so the
        // first ending steps the remaining second, while the other two cut it short.
        runner.AddAction(PlaySound(Chime(), {}, 2));
        world.StepFrames(2, 0.5f);
        ASSERT_EQ(audio.Sounds.size(), 1u);
        EXPECT_TRUE(audio.Sounds[0].Loop && !audio.Sounds[0].Stopped);
        end();
        world.Step();
        EXPECT_TRUE(audio.Sounds[0].Stopped);
        EXPECT_FALSE(Motor::Scene::Instance().Find("Chime"));
    }

    // One is left playing as the world ends.
    runner.AddAction(PlaySound(Chime(), {}, 2));
    world.Step();
}

TEST_F(Sounds, OneShotsOverlapAndLeaveNothingBehind) {
    Util::AudioUtil::Play2DClip(Chime());
    Util::AudioUtil::Play2DClip(Chime());
    // At 0.25 s both clips still sound; the next step reaches 0.31 s, just past their 0.3 s, and
    // their objects must be gone.
    world.Step(0.25f);
    ASSERT_EQ(audio.Sounds.size(), 2u);
    EXPECT_FALSE(audio.Sounds[0].Stopped);
    world.Step(0.06f);
    EXPECT_FALSE(Motor::Scene::Instance().Find("One Shot Audio"));
}

TEST_F(Sounds, OtherMusicIsAskedAboutAtEachFocusAndOnlyChangesAreAnnounced) {
    auto& device = Testing::ScriptedDeviceUse::Install();
    std::vector<bool> announced;
    Util::AudioUtil::OtherAppPlayingAudioChanged() += [&](bool playing) { announced.push_back(playing); };
    const auto refocus = [] {
        Motor::Engine::Instance().SetFocused(false);
        Motor::Engine::Instance().SetFocused(true);
    };

    device.OtherMusic = true;
    Util::AudioUtil::Initialize();
    EXPECT_TRUE(Util::AudioUtil::OtherAppPlayingAudio());
    refocus();
    // OtherMusic stays true, so the announced false comes from the failing check alone, which also
    // logs the one error. The refocus before it found no change and added nothing.
    device.MusicCheckFails = true;
    refocus();
    EXPECT_THAT(announced, ElementsAre(true, false));
    EXPECT_EQ(world.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace Zarel::Ui
