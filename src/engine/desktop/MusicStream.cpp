/*
 * Pulls decoded music through an SDL audio stream, which turns it into stereo floats at the
 * mixer's rate, and adds the result to the caller's samples. `AddTo` drains that converter and
 * calls `Decode` only when it runs dry; `Decode` puts in one more read, or flushes the converter
 * once the decoder has run out. `Seek` resets the converter, the flags and the count of frames
 * together, as `Place` reckons from the last seek.
 */
#include "engine/desktop/MusicStream.h"

#include "base/Errors.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Motor {
namespace {

constexpr int MusicChannels = 2;
constexpr int FrameBytes = MusicChannels * static_cast<int>(sizeof(float));
constexpr float FullScale = 32'768;

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(std::shared_ptr<const Base::Bytes> file, bool loop) {
    try {
        std::unique_ptr<MusicStream> stream(new MusicStream(std::move(file), loop));
        return stream->converter && stream->length >= 0 ? std::move(stream) : nullptr;
    } catch (const Base::FormatError&) {
        return nullptr;
    }
}

// The order of the members matters: the decoder is made from `*file`, and the converter and
// `length` ask the decoder.
MusicStream::MusicStream(std::shared_ptr<const Base::Bytes> bytes, bool loop)
    : file(std::move(bytes)), decoder(*file),
      converter(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(decoder.Channels()), decoder.Rate(), AUDIO_F32SYS,
                                   MusicChannels, Rate),
                &SDL_FreeAudioStream),
      length(decoder.Length()), loop(loop) {}

MusicStream::~MusicStream() = default;

void MusicStream::AddTo(std::span<float> stereo, float gain) {
    for (std::size_t at = 0; at < stereo.size() && !ended;) {
        const int available = SDL_AudioStreamAvailable(converter.get()) / FrameBytes;
        if (available == 0) {
            ended = !Decode();
            continue;
        }
        const std::size_t frames = std::min({static_cast<std::size_t>(available), (stereo.size() - at) / MusicChannels,
                                             converted.size() / MusicChannels});
        const int bytes = SDL_AudioStreamGet(converter.get(), converted.data(), static_cast<int>(frames) * FrameBytes);
        const std::size_t samples = bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(float) : 0;
        for (std::size_t i = 0; i < samples; ++i)
            stereo[at + i] += converted[i] * FullScale * gain;
        at += samples;
        framesHeard += samples / MusicChannels;
        // A read that fails or yields nothing ends the stream; otherwise `at` would stand still
        // and the loop would not finish.
        ended = samples == 0;
    }
}

bool MusicStream::Decode() {
    if (flushed)
        return false;
    std::size_t frames = decoder.Read(decoded);
    // A loop goes back to the start, but a file with nothing in it would go round for ever.
    if (frames == 0 && loop && decoder.Seek(0))
        frames = decoder.Read(decoded);
    if (frames == 0) {
        // What the converter holds back for resampling comes out now.
        flushed = true;
        SDL_AudioStreamFlush(converter.get());
        return SDL_AudioStreamAvailable(converter.get()) > 0;
    }
    const auto samples = static_cast<int>(frames) * decoder.Channels();
    return SDL_AudioStreamPut(converter.get(), decoded.data(), samples * static_cast<int>(sizeof(float))) == 0;
}

double MusicStream::Place() const {
    // A loop of 10 seconds, sought to 8 and then heard for 176400 frames, or 4 seconds, is at
    // fmod(12, 10) = 2.
    const double seconds = start + static_cast<double>(framesHeard) / Rate;
    return loop && length > 0 ? std::fmod(seconds, length) : std::min(seconds, length);
}

bool MusicStream::Seek(double seconds) {
    // Sound converted before the jump would otherwise still be heard after it.
    SDL_AudioStreamClear(converter.get());
    start = seconds;
    framesHeard = 0;
    flushed = false;
    ended = !decoder.Seek(seconds);
    return !ended;
}

}  // namespace Motor
