/*
 * Lets the vorbisfile library read from memory through callbacks that imitate a file, and hands
 * out its samples interleaved. The constructor opens the stream and fixes the channel count and
 * rate, `Read` copies decoded frames until the span is full or the stream ends, and `Seek` moves
 * the place where the next `Read` begins.
 */
#include "engine/audio/VorbisDecoder.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Motor {

/// The decoder's view of the file.
struct VorbisDecoder::Reading {
    Base::ByteView File;
    std::size_t At = 0;

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* reading) {
        auto& self = *static_cast<Reading*>(reading);
        // Never more than is left. At the end this is 0, which the library takes as the end of the
        // file.
        const std::size_t bytes = std::min(size * count, self.File.size() - self.At);
        std::memcpy(into, self.File.data() + self.At, bytes);
        self.At += bytes;
        return size == 0 ? 0 : bytes / size;
    }
    static int Seek(void* reading, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<Reading*>(reading);
        // The offset counts from the start, the current place or the end. In a file of 100 bytes,
        // -10 from the end leads to 90. The end itself is a valid place, and a refused seek leaves
        // `At` unchanged.
        const auto from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self.At : self.File.size();
        const auto to = static_cast<ogg_int64_t>(from) + offset;
        if (to < 0 || to > static_cast<ogg_int64_t>(self.File.size()))
            return -1;
        self.At = static_cast<std::size_t>(to);
        return 0;
    }
    static long Tell(void* reading) { return static_cast<long>(static_cast<Reading*>(reading)->At); }
};

// The library keeps the pointer to `reading` for its callbacks, so that object must live as long
// as the stream. There is no callback for closing, as the bytes belong to the caller.
VorbisDecoder::VorbisDecoder(Base::ByteView file)
    : reading(std::make_unique<Reading>(file)), stream(std::make_unique<OggVorbis_File>()) {
    // When opening fails the decoder has already cleared up after itself.
    if (ov_open_callbacks(reading.get(), stream.get(), nullptr, 0,
                          {&Reading::Read, &Reading::Seek, nullptr, &Reading::Tell}) != 0)
        throw Base::FormatError("Not an Ogg Vorbis file, or one cut short");
    const vorbis_info* const info = ov_info(stream.get(), -1);
    if (const auto fits = Base::TryTruncate<int>(static_cast<double>(info->rate)); fits && *fits > 0) {
        channels = info->channels;
        rate = *fits;
        return;
    }
    // A constructor that throws gets no destructor call, so the opened stream must be cleared
    // here.
    ov_clear(stream.get());
    throw Base::FormatError("The Ogg Vorbis file has no sample rate");
}

VorbisDecoder::~VorbisDecoder() {
    ov_clear(stream.get());
}

double VorbisDecoder::Length() const {
    return ov_time_total(stream.get(), -1);
}

std::size_t VorbisDecoder::Read(std::span<float> samples) {
    // Only whole frames count: 7 floats in stereo take 3 frames, and the last float is left
    // untouched.
    const int wanted = Base::Narrow<int>(
        std::min<std::size_t>(samples.size() / static_cast<std::size_t>(channels), std::numeric_limits<int>::max()));
    std::size_t frames = 0;
    for (int section = 0; static_cast<int>(frames) < wanted;) {
        float** decoded = nullptr;
        // One call may yield fewer frames than asked for, hence the loop. `decoded` points to the
        // library's own buffers, one per channel, so they are copied before the next call.
        const long count = ov_read_float(stream.get(), &decoded, wanted - static_cast<int>(frames), &section);
        // A gap in the data is no end; decoding goes on behind it.
        if (count == OV_HOLE)
            continue;
        // A chained file whose next part has another layout ends here.
        if (count <= 0 || ov_info(stream.get(), section)->channels != channels)
            break;
        // In stereo, channel 1 of frame 3 lands at index 7.
        for (long i = 0; i < count; ++i, ++frames)
            for (int channel = 0; channel < channels; ++channel)
                samples[frames * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] =
                    decoded[channel][i];
    }
    return frames;
}

bool VorbisDecoder::Seek(double seconds) {
    return ov_time_seek(stream.get(), seconds) == 0;
}

}  // namespace Motor
