#pragma once

#include "engine/audio/AudioDevice.h"

#include <array>
#include <map>
#include <optional>

struct Mix_Chunk;

namespace Motor {

/// The machine's sound, through SDL_mixer. When every channel is busy the oldest one-shot gives way.
class MixerDevice final : public AudioDevice {
public:
    static constexpr int ChannelCount = 32;

    /// Null if the machine has no sound device.
    static std::unique_ptr<MixerDevice> Open();
    ~MixerDevice() override;

    Voice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;

private:
    using Samples = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

    struct Channel {
        AudioDevice::Voice Voice = AudioDevice::Voice::None;
        std::shared_ptr<AudioClip> Clip;
        bool Loop = false;
    };

    MixerDevice();

    void MasterVolumeChanged() override;
    void OnPause(bool paused) override;

    /// Null for a clip that cannot be played.
    Mix_Chunk* SamplesOf(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel() const;
    std::optional<int> ChannelOf(Voice voice) const;

    std::array<Channel, ChannelCount> channels;
    std::map<std::weak_ptr<AudioClip>, Samples, std::owner_less<>> converted;  ///< To the device's format.
    std::uint64_t voicesStarted = 0;
};

}  // namespace Motor
