#include "engine/audio/AudioClip.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/io/Endian.h"

#include <algorithm>

namespace Motor {
namespace {

constexpr std::size_t FileHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t ByteRateOffset = 8;

std::size_t NumberAt(Base::ByteView bytes, std::size_t offset) {
    if (bytes.size() < offset + 4)
        throw Base::FormatError("The WAV file is cut short");
    return Base::LoadUnsigned(bytes.subspan(offset, 4), Base::Endian::Little);
}

Base::ByteView FindChunk(Base::ByteView file, std::string_view name) {
    for (Base::ByteView rest = file.subspan(FileHeaderSize);;) {
        const std::size_t size = NumberAt(rest, 4);
        if (size > rest.size() - ChunkHeaderSize)
            throw Base::FormatError("The WAV file is cut short");
        if (Base::AsText(rest).starts_with(name))
            return rest.subspan(ChunkHeaderSize, size);
        // Chunks start at even offsets.
        rest = rest.subspan(std::min(rest.size(), ChunkHeaderSize + size + size % 2));
    }
}

float LengthOf(Base::ByteView file) {
    const std::string_view text = Base::AsText(file);
    if (text.size() < FileHeaderSize || !text.starts_with("RIFF") || text.substr(8, 4) != "WAVE")
        throw Base::FormatError("Not a WAV file");
    const std::size_t bytesPerSecond = NumberAt(FindChunk(file, "fmt "), ByteRateOffset);
    if (bytesPerSecond == 0)
        throw Base::FormatError("The WAV file has no sample rate");
    return static_cast<float>(FindChunk(file, "data").size()) / static_cast<float>(bytesPerSecond);
}

}  // namespace

void AudioClip::Describe(Base::TypeBuilder<AudioClip>& type) {
    type.Extends<Asset>().For(Base::Audience::Console).Property("Length", &AudioClip::Length);
}

std::shared_ptr<AudioClip> AudioClip::Load(const AssetFile& file) {
    return std::make_shared<AudioClip>(file.Contents);
}

AudioClip::AudioClip(Base::Bytes waveFile) : file(std::move(waveFile)), length(LengthOf(file)) {}

}  // namespace Motor
