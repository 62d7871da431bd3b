#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/desktop/Mixer.h"

#include <cstdint>
#include <map>
#include <optional>

namespace Motor {

/// The machine's sound, through SDL's audio device, which our own mixer feeds from its thread. One Vorbis clip at a
/// time is decoded as it plays, but not while its volume is nothing; any other clip is converted whole, as a WAV clip
/// is, when it is first played.
class MixerDevice final : public AudioDevice {
public:
    /// Null if the machine has no sound device.
    static std::unique_ptr<MixerDevice> Open();
    ~MixerDevice() override;

    Voice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;

    /// The sound a clip was converted to when first played: null before then, and for one that cannot be played.
    std::shared_ptr<const Mixer::Sound> Converted(const std::shared_ptr<AudioClip>& clip) const;

    struct StreamPlace {
        double Seconds = 0;
        bool Decoded = true;  ///< False while it cannot be heard and the clock keeps its place.
    };
    /// Where the music stream is; nothing once it has ended, or if none was started.
    std::optional<StreamPlace> Stream() const;

private:
    /// While the stream cannot be heard it is not decoded, and its place is kept by the clock.
    struct Silence {
        double Position = 0;          ///< In the music, in seconds, when it fell silent.
        double Seconds = 0;           ///< How long it has been silent, but for the time it would have been paused.
        std::optional<double> Since;  ///< The real time at which `Seconds` goes on counting, unless paused.
        std::unique_ptr<MusicStream> Decoder;  ///< Out of the mixer's hands meanwhile.
    };

    /// What the music stream plays.
    struct MusicVoice {
        AudioDevice::Voice Voice = AudioDevice::Voice::None;
        float Volume = 1;
        std::optional<Silence> Silent;
    };

    /// Holds the mixer back from the device's thread while it lives.
    class Lock;

    MixerDevice(std::uint32_t device, std::unique_ptr<Mixer> mixer);

    void MasterVolumeChanged() override;
    void OnPause(bool paused) override;

    /// False when the stream is taken or the clip is not one it plays.
    bool StartStream(const std::shared_ptr<AudioClip>& clip, Voice voice, float volume, bool loop);
    bool Streams(Voice voice) const;
    /// True while a stream is playing or silent; one that has ended is let go.
    bool StreamTaken();
    void EndStream();
    void SetStreamVolume(float volume);
    void FallSilent();
    void EndSilence();

    /// Null for a clip that cannot be played.
    std::shared_ptr<const Mixer::Sound> SoundOf(const std::shared_ptr<AudioClip>& clip);

    std::uint32_t device;          ///< SDL's number for it.
    std::unique_ptr<Mixer> mixer;  ///< Shared with the device's thread, under `Lock`.
    std::optional<MusicVoice> stream;
    /// The only copy of a played clip's sound.
    std::map<std::weak_ptr<AudioClip>, std::shared_ptr<const Mixer::Sound>, std::owner_less<>> converted;
    std::uint64_t voicesStarted = 0;
};

}  // namespace Motor
