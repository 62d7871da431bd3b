#include "engine/desktop/MixerDevice.h"

#include "base/Arithmetic.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/MutedErrors.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Motor {
namespace {

constexpr int SampleRate = 44'100;
constexpr int BufferSamples = 1024;  // 23 ms: short enough for a click to sound at once.
constexpr int AllChannels = -1;
constexpr int Forever = -1;

int ToMixer(float volume) {
    return Base::Round(volume * MIX_MAX_VOLUME);
}

/// Why there is no sound, or nothing once the mixer is open.
std::optional<std::string> OpenMixer() {
    const MutedErrors muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return SDL_GetError();
    // With no changes allowed SDL converts as it plays, and our clips need no resampling when they are first heard.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferSamples, nullptr, /*allowed_changes=*/0) == 0)
        return std::nullopt;
    std::string failure = SDL_GetError();
    // Left running, the subsystem would go on looking for sound devices on a thread of its own for nothing.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
}

/// Where music that had played on to `seconds` would be now, or nothing once it would have ended.
std::optional<double> PlaceAfter(Mix_Music* music, double seconds, bool loop) {
    const double duration = Mix_MusicDuration(music);
    if (!loop)
        return seconds < duration || duration <= 0 ? std::optional(seconds) : std::nullopt;
    // A loop may be marked in the file; otherwise the whole of it repeats.
    const double start = std::max(Mix_GetMusicLoopStartTime(music), 0.0);
    const double end = Mix_GetMusicLoopEndTime(music) > start ? Mix_GetMusicLoopEndTime(music) : duration;
    return seconds < end || end <= start ? seconds : start + std::fmod(seconds - start, end - start);
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open() {
    if (const auto failure = OpenMixer()) {
        Log::Info(fmt::format("Playing without sound: {}", *failure));
        return nullptr;
    }
    return std::unique_ptr<MixerDevice>(new MixerDevice);
}

MixerDevice::MixerDevice() {
    Mix_AllocateChannels(ChannelCount);
    MasterVolumeChanged();
    Engine::Instance().Add(*this);
}

MixerDevice::~MixerDevice() {
    stream.reset();
    converted.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Voice MixerDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    const Voice voice{voicesStarted + 1};
    if (StartStream(clip, voice, volume, loop)) {
        ++voicesStarted;
        return voice;
    }
    Mix_Chunk* const samples = SamplesOf(clip);
    if (!samples)
        return Voice::None;

    ++voicesStarted;
    const int channel = FreeChannel();
    channels[static_cast<std::size_t>(channel)] = {voice, clip, loop};
    Mix_Volume(channel, ToMixer(volume));
    Mix_PlayChannel(channel, samples, loop ? Forever : 0);
    if (Engine::Instance().Paused())
        Mix_Pause(channel);
    return voice;
}

void MixerDevice::Stop(Voice voice) {
    if (Streams(voice))
        stream.reset();
    else if (const auto channel = ChannelOf(voice))
        Mix_HaltChannel(*channel);
}

void MixerDevice::SetVolume(Voice voice, float volume) {
    if (Streams(voice))
        SetStreamVolume(volume);
    else if (const auto channel = ChannelOf(voice))
        Mix_Volume(*channel, ToMixer(volume));
}

void MixerDevice::MasterVolumeChanged() {
    Mix_MasterVolume(ToMixer(MasterVolume()));
    if (stream)
        SetStreamVolume(stream->Volume);
}

void MixerDevice::OnPause(bool paused) {
    Silence* const silent = stream && stream->Silent ? &*stream->Silent : nullptr;
    if (paused) {
        Mix_Pause(AllChannels);
        Mix_PauseMusic();
        if (silent && silent->Since)
            silent->Seconds += Time::RealTimeSinceStartup() - *std::exchange(silent->Since, std::nullopt);
    } else {
        Mix_Resume(AllChannels);
        if (silent)
            silent->Since = Time::RealTimeSinceStartup();
        else
            Mix_ResumeMusic();
    }
}

bool MixerDevice::StartStream(const std::shared_ptr<AudioClip>& clip, Voice voice, float volume, bool loop) {
    if (clip->Kind() != AudioClip::Encoding::Vorbis || (stream && Mix_PlayingMusic()))
        return false;
    stream.reset();
    const std::shared_ptr<const Base::Bytes> file = clip->File();
    if (!file)
        return false;
    Music decoder(Mix_LoadMUS_RW(SDL_RWFromConstMem(file->data(), Base::Narrow<int>(file->size())), /*freesrc=*/1),
                  &Mix_FreeMusic);
    if (!decoder || Mix_PlayMusic(decoder.get(), loop ? Forever : /*once=*/1) != 0)
        return false;
    stream = MusicStream{voice, file, std::move(decoder), volume, loop};
    if (Engine::Instance().Paused())
        Mix_PauseMusic();
    SetStreamVolume(volume);
    return true;
}

bool MixerDevice::Streams(Voice voice) const {
    return stream && stream->Voice == voice && voice != Voice::None;
}

void MixerDevice::SetStreamVolume(float volume) {
    stream->Volume = volume;
    // The master volume reaches only the channels, so the stream takes it in here.
    const int mixed = ToMixer(volume * MasterVolume());
    Mix_VolumeMusic(mixed);
    if (mixed == 0)
        FallSilent();
    else
        EndSilence();
}

void MixerDevice::FallSilent() {
    if (stream->Silent || !Mix_PlayingMusic())
        return;
    // A decoder that cannot tell its place could not take it up again, so it plays on unheard.
    const double position = Mix_GetMusicPosition(stream->Decoder.get());
    if (position < 0)
        return;
    const bool paused = Engine::Instance().Paused();
    stream->Silent = Silence{position, 0, paused ? std::nullopt : std::optional(Time::RealTimeSinceStartup())};
    Mix_PauseMusic();
}

void MixerDevice::EndSilence() {
    if (!stream->Silent)
        return;
    const Silence silent = *std::exchange(stream->Silent, std::nullopt);
    const double elapsed = silent.Seconds + (silent.Since ? Time::RealTimeSinceStartup() - *silent.Since : 0);
    const std::optional<double> position = PlaceAfter(stream->Decoder.get(), silent.Position + elapsed, stream->Loop);
    if (!position) {
        Mix_HaltMusic();
        return;
    }
    Mix_SetMusicPosition(*position);
    if (!Engine::Instance().Paused())
        Mix_ResumeMusic();
}

Mix_Chunk* MixerDevice::SamplesOf(const std::shared_ptr<AudioClip>& clip) {
    if (const auto found = converted.find(clip); found != converted.end())
        return found->second.get();

    std::erase_if(converted, [](const auto& entry) { return entry.first.expired(); });
    Samples samples(nullptr, &Mix_FreeChunk);
    if (const std::shared_ptr<const Base::Bytes> file = clip->File())
        samples.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(file->data(), Base::Narrow<int>(file->size())), /*freesrc=*/1));
    else
        SDL_SetError("its file has gone");
    if (!samples)
        Log::Warning(fmt::format("Cannot play {}: {}", clip->Name, SDL_GetError()));
    return converted.emplace(clip, std::move(samples)).first->second.get();
}

int MixerDevice::FreeChannel() const {
    for (int channel = 0; channel < ChannelCount; ++channel)
        if (!Mix_Playing(channel))
            return channel;
    const auto worth = [](const Channel& channel) { return std::pair(channel.Loop, channel.Voice); };
    return static_cast<int>(std::ranges::min_element(channels, {}, worth) - channels.begin());
}

std::optional<int> MixerDevice::ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(channels, voice, &Channel::Voice);
    if (voice == Voice::None || found == channels.end())
        return std::nullopt;
    return static_cast<int>(found - channels.begin());
}

}  // namespace Motor
