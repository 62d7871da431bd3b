#pragma once

#include "base/Bytes.h"
#include "engine/audio/VorbisDecoder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

struct _SDL_AudioStream;

namespace Motor {

/// An Ogg Vorbis clip decoded as it is heard, brought to the mixer's stereo and rate on the way. Reading it never
/// blocks and, once its buffers have grown in the first reads, never allocates, so the sound device's thread can;
/// opening, seeking and dropping one are for the main thread.
class MusicStream {
public:
    static constexpr int Rate = 44'100;

    /// Null for a file that cannot be decoded.
    static std::unique_ptr<MusicStream> Open(std::shared_ptr<const Base::Bytes> file, bool loop);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    /// Adds the next frames, times `gain`, to interleaved stereo samples that count from -32768 to 32767. Past the end,
    /// unless it loops, nothing is added and `Ended` turns true.
    void AddTo(std::span<float> stereo, float gain);
    bool Ended() const { return ended; }

    /// In seconds.
    double Length() const { return length; }
    /// Where the listener is, in seconds from the start.
    double Place() const;
    bool Loops() const { return loop; }
    /// False if the file cannot be read from there; the stream has then ended.
    bool Seek(double seconds);

private:
    MusicStream(std::shared_ptr<const Base::Bytes> file, bool loop);

    /// False once the decoder has nothing more to give.
    bool Decode();

    std::shared_ptr<const Base::Bytes> file;
    VorbisDecoder decoder;
    std::unique_ptr<_SDL_AudioStream, void (*)(_SDL_AudioStream*)> converter;
    double length;
    bool loop;
    bool ended = false;
    bool flushed = false;
    double start = 0;               ///< Where the last seek went, in seconds.
    std::uint64_t framesHeard = 0;  ///< Since then.
    std::array<float, 4096> decoded{};
    std::array<float, 2048> converted{};
};

}  // namespace Motor
