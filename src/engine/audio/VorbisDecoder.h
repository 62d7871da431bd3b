#pragma once

#include "base/Bytes.h"

#include <memory>
#include <span>

struct OggVorbis_File;

namespace Motor {

/// Decodes an Ogg Vorbis file held in memory, a little at a time. The file must outlive the decoder.
class VorbisDecoder {
public:
    /// Raises `FormatError` for a file that is not Ogg Vorbis, or one cut short.
    explicit VorbisDecoder(Base::ByteView file);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    int Channels() const { return channels; }
    int Rate() const { return rate; }
    /// In seconds; negative for a file that cannot be measured.
    double Length() const;

    /// Fills `samples` with whole frames, their channels interleaved, from -1 to 1. Returns the number of frames, which
    /// is less than would fit only at the end of the file.
    std::size_t Read(std::span<float> samples);
    /// False if the file cannot be read from there.
    bool Seek(double seconds);

private:
    struct Reading;

    std::unique_ptr<Reading> reading;  ///< Where the decoder has got to in the file.
    std::unique_ptr<OggVorbis_File> stream;
    int channels = 0;
    int rate = 0;
};

}  // namespace Motor
