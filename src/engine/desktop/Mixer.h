#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/desktop/MusicStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Motor {

/// What the sound device plays: clips already converted, on a fixed set of voices, and one stream decoded as it goes,
/// summed in floating point and held to the range of 16-bit stereo. Mixing frees nothing, and allocates nothing but
/// what the stream's buffers first grow to, so it can run on the device's own thread; whoever shares a mixer with that
/// thread guards every call.
class Mixer {
public:
    static constexpr int Rate = MusicStream::Rate;
    static constexpr std::size_t VoiceCount = 32;

    /// A clip at the mixer's rate: 16-bit samples, one channel or two interleaved.
    struct Sound {
        int Channels = 1;
        std::vector<std::int16_t> Samples;
    };

    /// When every voice is busy the oldest one-shot gives way, or the oldest loop if there is nothing else.
    void Play(AudioDevice::Voice voice, std::shared_ptr<const Sound> sound, float volume, bool loop);
    bool Playing(AudioDevice::Voice voice) const;
    void Stop(AudioDevice::Voice voice);
    void SetVolume(AudioDevice::Voice voice, float volume);

    /// The stream plays while it is here. Hands back the one it replaces, which its taker drops.
    std::unique_ptr<MusicStream> SetStream(std::unique_ptr<MusicStream> stream, float volume);
    MusicStream* Stream() const { return stream.get(); }
    void SetStreamVolume(float volume) { streamVolume = volume; }

    void SetMasterVolume(float volume) { masterVolume = volume; }
    /// While paused the mixer gives silence, and nothing it plays moves on.
    void SetPaused(bool value) { paused = value; }

    /// Fills interleaved stereo samples.
    void Mix(std::span<std::int16_t> stereo);

private:
    struct Slot {
        AudioDevice::Voice Voice = AudioDevice::Voice::None;
        std::shared_ptr<const Mixer::Sound>
            Sound;  ///< Kept when the voice ends, so that nothing is freed while mixing.
        std::size_t Frame = 0;
        float Volume = 1;
        bool Loop = false;
        bool Playing = false;
    };

    Slot* SlotOf(AudioDevice::Voice voice);
    void AddVoice(Slot& slot, std::span<float> stereo) const;

    std::array<Slot, VoiceCount> slots;
    std::unique_ptr<MusicStream> stream;
    float streamVolume = 1;
    float masterVolume = 1;
    bool paused = false;
    std::array<float, 1024> sum{};
};

}  // namespace Motor
