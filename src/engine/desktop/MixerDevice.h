#pragma once

#include "base/Bytes.h"
#include "engine/audio/AudioDevice.h"

#include <array>
#include <map>
#include <optional>

struct Mix_Chunk;
struct _Mix_Music;

namespace Motor {

/// The machine's sound, through SDL_mixer. When every channel is busy the oldest one-shot gives way. One Vorbis clip at
/// a time is decoded as it plays, on the mixer's music stream, but not while its volume is nothing; any other is
/// decoded whole, as a WAV clip is.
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
    using Music = std::unique_ptr<_Mix_Music, void (*)(_Mix_Music*)>;

    struct Channel {
        AudioDevice::Voice Voice = AudioDevice::Voice::None;
        std::shared_ptr<AudioClip> Clip;
        bool Loop = false;
    };

    /// While the stream cannot be heard it is not decoded, and its place is kept by the clock.
    struct Silence {
        double Position = 0;          ///< In the music, in seconds, when it fell silent.
        double Seconds = 0;           ///< How long it has been silent, but for the time it would have been paused.
        std::optional<double> Since;  ///< The real time at which `Seconds` goes on counting, unless paused.
    };

    /// What the music stream plays.
    struct MusicStream {
        AudioDevice::Voice Voice = AudioDevice::Voice::None;
        std::shared_ptr<const Base::Bytes> File;  ///< The decoder reads it as it goes.
        Music Decoder;
        float Volume = 1;
        bool Loop = false;
        std::optional<Silence> Silent;
    };

    MixerDevice();

    void MasterVolumeChanged() override;
    void OnPause(bool paused) override;

    /// False when the stream is taken or the clip is not one it plays.
    bool StartStream(const std::shared_ptr<AudioClip>& clip, Voice voice, float volume, bool loop);
    bool Streams(Voice voice) const;
    void SetStreamVolume(float volume);
    void FallSilent();
    void EndSilence();

    /// Null for a clip that cannot be played.
    Mix_Chunk* SamplesOf(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel() const;
    std::optional<int> ChannelOf(Voice voice) const;

    std::array<Channel, ChannelCount> channels;
    std::optional<MusicStream> stream;
    /// In the device's format: the only copy of a WAV clip's sound once it has been played.
    std::map<std::weak_ptr<AudioClip>, Samples, std::owner_less<>> converted;
    std::uint64_t voicesStarted = 0;
};

}  // namespace Motor
