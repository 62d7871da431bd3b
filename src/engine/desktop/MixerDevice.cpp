/*
 * Plays clips through SDL: one Vorbis clip at a time is decoded as it plays, and the others are
 * converted whole and kept for reuse. SDL's thread pulls samples from the mixer while the methods
 * here change it, so once the device runs they touch it only under Lock. Slow work such as
 * converting, seeking and freeing a decoder stays outside the lock. A stream too quiet to hear is
 * taken out of the mixer, and its place is reckoned from the clock until it can be heard again.
 */
#include "engine/desktop/MixerDevice.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/MutedErrors.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace Motor {
namespace {

constexpr Uint16 BufferFrames = 1024;  // 23 ms: short enough for a click to sound at once.
constexpr Uint8 Stereo = 2;
/// Quieter than this the stream is taken for silent and not decoded: the last step of a fade to nothing.
constexpr float Inaudible = 1.0f / 256;

// SDL calls this on its audio thread with the device locked, which is what Lock relies on. The
// length comes in bytes: 1024 stereo frames are 4096 bytes, or 2048 samples.
void Fill(void* mixer, Uint8* samples, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(
        std::span(reinterpret_cast<std::int16_t*>(samples), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

/// The device, or 0 and why there is none.
std::pair<SDL_AudioDeviceID, std::string> OpenDevice(Mixer& mixer) {
    const MutedErrors muted;
    // Each success here has to be matched by one SDL_QuitSubSystem, either below when no device
    // opens or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {0, SDL_GetError()};
    // With no changes allowed SDL converts to what the hardware takes, and the mixer has the one format to fill.
    const SDL_AudioSpec wanted{.freq = Mixer::Rate,
                               .format = AUDIO_S16SYS,
                               .channels = Stereo,
                               .samples = BufferFrames,
                               .callback = &Fill,
                               .userdata = &mixer};
    if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &wanted, nullptr, 0))
        return {device, {}};
    // Copied before the subsystem is shut down, which could replace SDL's message.
    std::string failure = SDL_GetError();
    // Left running, the subsystem would go on looking for sound devices on a thread of its own for nothing.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return {0, std::move(failure)};
}

/// Samples in any layout SDL knows, brought to 16 bits at the mixer's rate, in mono or stereo.
Mixer::Sound Convert(SDL_AudioFormat format, int channels, int rate, Base::ByteView samples) {
    // Anything but mono comes out as stereo, so six channels are mixed down to two.
    Mixer::Sound sound{channels == 1 ? 1 : Stereo};
    // Samples that already have the right layout are copied without a converter; an odd byte at
    // the end is dropped.
    if (format == AUDIO_S16SYS && channels == sound.Channels && rate == Mixer::Rate) {
        sound.Samples.resize(samples.size() / sizeof(std::int16_t));
        std::memcpy(sound.Samples.data(), samples.data(), sound.Samples.size() * sizeof(std::int16_t));
        return sound;
    }
    const std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> converter(
        SDL_NewAudioStream(format, Base::Narrow<Uint8>(channels), rate, AUDIO_S16SYS,
                           static_cast<Uint8>(sound.Channels), Mixer::Rate),
        &SDL_FreeAudioStream);
    // The flush matters: until then the converter may hold back the last samples, and the count
    // taken below would be short.
    if (!converter || SDL_AudioStreamPut(converter.get(), samples.data(), Base::Narrow<int>(samples.size())) != 0 ||
        SDL_AudioStreamFlush(converter.get()) != 0)
        throw Base::FormatError(SDL_GetError());
    sound.Samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(converter.get())) / sizeof(std::int16_t));
    const int bytes = Base::Narrow<int>(sound.Samples.size() * sizeof(std::int16_t));
    if (SDL_AudioStreamGet(converter.get(), sound.Samples.data(), bytes) != bytes)
        throw Base::FormatError(SDL_GetError());
    return sound;
}

Mixer::Sound WaveSound(Base::ByteView file) {
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), Base::Narrow<int>(file.size())), /*freesrc=*/1, &layout,
                        &buffer, &length))
        throw Base::FormatError(SDL_GetError());
    // SDL allocated this buffer and has to free it. Convert copies what it needs, so it can go
    // when this returns.
    const std::unique_ptr<Uint8, void (*)(Uint8*)> samples(buffer, &SDL_FreeWAV);
    return Convert(layout.format, layout.channels, layout.freq, {buffer, length});
}

Mixer::Sound VorbisSound(Base::ByteView file) {
    VorbisDecoder decoder(file);
    std::vector<float> samples;
    std::array<float, 4096> part;
    // Read counts frames, not floats: 1000 frames of a stereo file mean 2000 floats to append. A
    // count of 0 ends the loop.
    while (const std::size_t frames = decoder.Read(part))
        samples.insert(samples.end(), part.begin(),
                       part.begin() + frames * Base::Narrow<std::size_t>(decoder.Channels()));
    return Convert(AUDIO_F32SYS, decoder.Channels(), decoder.Rate(),
                   {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)});
}

/// Where music that had played on to `seconds` would be now, or nothing once it would have ended.
std::optional<double> PlaceAfter(const MusicStream& music, double seconds) {
    const double length = music.Length();
    if (!music.Loops())
        return seconds < length ? std::optional(seconds) : std::nullopt;
    // A loop of 60 s at 150 s is at 30. The test for a length of 0 avoids fmod by zero, which
    // gives NaN.
    return length > 0 ? std::fmod(seconds, length) : 0;
}

}  // namespace

// While this exists SDL does not run Fill, so the mixer can be changed. The device's thread waits
// meanwhile, so the scopes that hold one are kept short.
class MixerDevice::Lock {
public:
    explicit Lock(const MixerDevice& owner) : device(owner.device) { SDL_LockAudioDevice(device); }
    ~Lock() { SDL_UnlockAudioDevice(device); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device;
};

std::unique_ptr<MixerDevice> MixerDevice::Open() {
    // On the heap because SDL keeps the mixer's address for its callback; handing the pointer to
    // the device object does not move the mixer itself.
    auto mixer = std::make_unique<Mixer>();
    auto [device, failure] = OpenDevice(*mixer);
    if (device == 0) {
        Log::Info(fmt::format("Playing without sound: {}", failure));
        return nullptr;
    }
    return std::unique_ptr<MixerDevice>(new MixerDevice(device, std::move(mixer)));
}

MixerDevice::MixerDevice(std::uint32_t device, std::unique_ptr<Mixer> mixer) : device(device), mixer(std::move(mixer)) {
    // The device starts paused, so its thread is not yet mixing.
    this->mixer->SetMasterVolume(MasterVolume());
    this->mixer->SetPaused(Engine::Instance().Paused());
    Engine::Instance().Add(*this);
    // Has to come last: from here on Fill may run at any moment, and the mixer must already have
    // its volume and pause state.
    SDL_PauseAudioDevice(device, /*pause_on=*/0);
}

MixerDevice::~MixerDevice() {
    // Closing comes first, as it ends the callbacks before the mixer they use is destroyed.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Voice MixerDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    // The number is used up only if something starts. Numbers rise with each voice, which lets the
    // mixer tell the oldest by the lowest.
    const Voice voice{voicesStarted + 1};
    if (StartStream(clip, voice, volume, loop)) {
        ++voicesStarted;
        return voice;
    }
    // Converted before the lock is taken, since decoding a whole clip could hold up the device's
    // thread long enough to be heard.
    std::shared_ptr<const Mixer::Sound> sound = SoundOf(clip);
    if (!sound)
        return Voice::None;

    ++voicesStarted;
    const Lock lock(*this);
    mixer->Play(voice, std::move(sound), volume, loop);
    return voice;
}

void MixerDevice::Stop(Voice voice) {
    // This goes by the record kept here, not by the mixer, so a stream that has fallen silent is
    // found as well.
    if (Streams(voice)) {
        EndStream();
    } else {
        const Lock lock(*this);
        mixer->Stop(voice);
    }
}

void MixerDevice::SetVolume(Voice voice, float volume) {
    if (Streams(voice)) {
        SetStreamVolume(volume);
    } else {
        const Lock lock(*this);
        mixer->SetVolume(voice, volume);
    }
}

// Null both for a clip that has not been converted yet and for one whose conversion failed. It
// only looks, where SoundOf converts.
std::shared_ptr<const Mixer::Sound> MixerDevice::Converted(const std::shared_ptr<AudioClip>& clip) const {
    const auto found = converted.find(clip);
    return found != converted.end() ? found->second : nullptr;
}

std::optional<MixerDevice::StreamPlace> MixerDevice::Stream() const {
    if (!stream)
        return std::nullopt;
    if (const std::optional<Silence>& silent = stream->Silent) {
        // Time banked at earlier pauses plus the stretch now running: silent from 10 s, with 3 s
        // banked and 5 s since, the music is at 18 s.
        const double elapsed = silent->Seconds + (silent->Since ? Time::RealTimeSinceStartup() - *silent->Since : 0);
        const std::optional<double> place = PlaceAfter(*silent->Decoder, silent->Position + elapsed);
        return place ? std::optional(StreamPlace{*place, /*Decoded=*/false}) : std::nullopt;
    }
    const Lock lock(*this);
    const MusicStream* const playing = mixer->Stream();
    return playing && !playing->Ended() ? std::optional(StreamPlace{playing->Place()}) : std::nullopt;
}

void MixerDevice::MasterVolumeChanged() {
    {
        const Lock lock(*this);
        mixer->SetMasterVolume(MasterVolume());
    }
    // The stream's own volume stays the same but is applied again, as whether it can be heard
    // depends on the product of the two, which may have crossed the threshold either way.
    if (stream)
        SetStreamVolume(stream->Volume);
}

void MixerDevice::OnPause(bool paused) {
    {
        const Lock lock(*this);
        mixer->SetPaused(paused);
    }
    if (!stream || !stream->Silent)
        return;
    // The real-time clock runs on through a pause, so the silent stretch is banked in Seconds when
    // one starts and timed afresh when it ends. An empty Since means the count is stopped, so a
    // second call with the same state changes nothing.
    Silence& silent = *stream->Silent;
    if (paused && silent.Since)
        silent.Seconds += Time::RealTimeSinceStartup() - *std::exchange(silent.Since, std::nullopt);
    else if (!paused && !silent.Since)
        silent.Since = Time::RealTimeSinceStartup();
}

// False sends Play on to convert the clip whole: it is not Vorbis, another stream is playing, its
// file is gone or no decoder could be opened. Nothing has been changed for the new voice by then.
bool MixerDevice::StartStream(const std::shared_ptr<AudioClip>& clip, Voice voice, float volume, bool loop) {
    if (clip->Kind() != AudioClip::Encoding::Vorbis || StreamTaken())
        return false;
    std::unique_ptr<MusicStream> decoder;
    if (const std::shared_ptr<const Base::Bytes> file = clip->File())
        decoder = MusicStream::Open(file, loop);
    if (!decoder)
        return false;
    // Leaves the mixer without a stream, so the SetStream below has no old decoder to destroy
    // under the lock.
    EndStream();
    stream = MusicVoice{voice, volume};
    {
        const Lock lock(*this);
        mixer->SetStream(std::move(decoder), volume);
    }
    // Applied again through here so that music started at a volume too low to hear falls silent at
    // once.
    SetStreamVolume(volume);
    return true;
}

bool MixerDevice::Streams(Voice voice) const {
    return stream && stream->Voice == voice && voice != Voice::None;
}

bool MixerDevice::StreamTaken() {
    if (!stream)
        return false;
    // Answered before the mixer is asked: a silent stream's decoder is not in there, which would
    // pass for one that has ended.
    if (stream->Silent)
        return true;
    bool ended = false;
    {
        const Lock lock(*this);
        ended = !mixer->Stream() || mixer->Stream()->Ended();
    }
    // An ended stream is cleared away here, when the next one wants its place.
    if (ended)
        EndStream();
    return !ended;
}

void MixerDevice::EndStream() {
    std::unique_ptr<MusicStream> decoder;
    {
        const Lock lock(*this);
        decoder = mixer->SetStream(nullptr, 0);
    }
    // Freed here rather than under the lock.
    decoder.reset();
    // If the stream was silent the mixer had no decoder to give back, and the one kept in the
    // record is freed by this.
    stream.reset();
}

// Needs a stream. It may leave none behind, as EndSilence drops music that has run out meanwhile,
// so callers must not use the record afterwards without checking it.
void MixerDevice::SetStreamVolume(float volume) {
    stream->Volume = volume;
    {
        const Lock lock(*this);
        mixer->SetStreamVolume(volume);
    }
    // The threshold is 1/256, about 0.0039: a volume of 0.5 under a master volume of 0.005 gives
    // 0.0025 and falls silent.
    if (volume * MasterVolume() <= Inaudible)
        FallSilent();
    else
        EndSilence();
}

void MixerDevice::FallSilent() {
    if (stream->Silent)
        return;
    std::unique_ptr<MusicStream> decoder;
    {
        const Lock lock(*this);
        // A stream that has already ended stays as it is, for StreamTaken to clear.
        if (!mixer->Stream() || mixer->Stream()->Ended())
            return;
        decoder = mixer->SetStream(nullptr, stream->Volume);
    }
    // No lock is needed to ask, as the decoder has left the mixer and the device's thread can no
    // longer reach it.
    const double position = decoder->Place();
    // Silence that begins during a pause starts with its count stopped, and OnPause starts it when
    // the engine resumes.
    const bool paused = Engine::Instance().Paused();
    stream->Silent =
        Silence{position, 0, paused ? std::nullopt : std::optional(Time::RealTimeSinceStartup()), std::move(decoder)};
}

void MixerDevice::EndSilence() {
    if (!stream->Silent)
        return;
    Silence silent = std::move(*stream->Silent);
    stream->Silent.reset();
    const double elapsed = silent.Seconds + (silent.Since ? Time::RealTimeSinceStartup() - *silent.Since : 0);
    // Silent from 50 s for 20 s, a 60 s loop goes on from 10 s, while music that plays once has
    // ended and gives nothing. The seek is done before the lock, while the decoder still belongs
    // to this side alone.
    const std::optional<double> position = PlaceAfter(*silent.Decoder, silent.Position + elapsed);
    // Music that would have ended by now has, which frees the stream for the next.
    if (!position || !silent.Decoder->Seek(*position)) {
        stream.reset();
        return;
    }
    const Lock lock(*this);
    mixer->SetStream(std::move(silent.Decoder), stream->Volume);
}

std::shared_ptr<const Mixer::Sound> MixerDevice::SoundOf(const std::shared_ptr<AudioClip>& clip) {
    if (const auto found = converted.find(clip); found != converted.end())
        return found->second;

    // Conversions of clips that are gone are dropped only when a new one is about to be made. A
    // voice still playing one keeps it alive through its own reference.
    std::erase_if(converted, [](const auto& entry) { return entry.first.expired(); });
    std::shared_ptr<const Mixer::Sound> sound;
    try {
        const std::shared_ptr<const Base::Bytes> file = clip->File();
        if (!file)
            throw Base::IOError("its file has gone");
        sound = std::make_shared<const Mixer::Sound>(clip->Kind() == AudioClip::Encoding::Wave ? WaveSound(*file)
                                                                                               : VorbisSound(*file));
    } catch (const Base::Error& error) {
        Log::Warning(fmt::format("Cannot play {}: {}", clip->Name, error.what()));
    }
    // A failure is stored too, as null, so a broken clip is warned about once and not decoded
    // again at each Play.
    return converted.emplace(clip, std::move(sound)).first->second;
}

}  // namespace Motor
