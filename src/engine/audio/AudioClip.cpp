/*
 * Recognises a sound file by its first bytes and measures its length on construction, so an
 * unreadable file fails at once and not when played. `Load` then lets a WAV clip drop its bytes
 * and remember its store and path, from which `File` reads them again. A Vorbis clip, or one built
 * directly from bytes, keeps them.
 */
#include "engine/audio/AudioClip.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/io/Endian.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/resources/AssetStore.h"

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
    // Steps from chunk to chunk until the name matches. A chunk of 5 bytes moves the view on by
    // 14: header, data and one byte of padding. If the name never comes, `NumberAt` raises the
    // error when the bytes run out.
    for (Base::ByteView rest = file.subspan(FileHeaderSize);;) {
        // This also proves that the 8 bytes of the header are there, so the subtraction below
        // cannot wrap around.
        const std::size_t size = NumberAt(rest, 4);
        if (size > rest.size() - ChunkHeaderSize)
            throw Base::FormatError("The WAV file is cut short");
        if (Base::AsText(rest).starts_with(name))
            return rest.subspan(ChunkHeaderSize, size);
        // Chunks start at even offsets.
        rest = rest.subspan(std::min(rest.size(), ChunkHeaderSize + size + size % 2));
    }
}

bool IsWave(Base::ByteView file) {
    const std::string_view text = Base::AsText(file);
    // The size is tested first, because `substr` throws when it starts beyond the end.
    return text.size() >= FileHeaderSize && text.starts_with("RIFF") && text.substr(8, 4) == "WAVE";
}

bool IsOgg(Base::ByteView file) {
    return Base::AsText(file).starts_with("OggS");
}

float WaveLength(Base::ByteView file) {
    const std::size_t bytesPerSecond = NumberAt(FindChunk(file, "fmt "), ByteRateOffset);
    if (bytesPerSecond == 0)
        throw Base::FormatError("The WAV file has no sample rate");
    // 176400 bytes of data at 88200 bytes per second last 2 seconds.
    return static_cast<float>(FindChunk(file, "data").size()) / static_cast<float>(bytesPerSecond);
}

float VorbisLength(Base::ByteView file) {
    const double seconds = VorbisDecoder(file).Length();
    if (seconds < 0)
        throw Base::FormatError("The Ogg Vorbis file cannot be measured");
    return static_cast<float>(seconds);
}

AudioClip::Encoding EncodingOf(Base::ByteView file) {
    if (IsWave(file))
        return AudioClip::Encoding::Wave;
    if (IsOgg(file))
        return AudioClip::Encoding::Vorbis;
    throw Base::FormatError("Neither a WAV nor an Ogg Vorbis file");
}

}  // namespace

void AudioClip::Describe(Base::TypeBuilder<AudioClip>& type) {
    type.Extends<Asset>().For(Base::Audience::Console).Property("Length", &AudioClip::Length);
}

std::shared_ptr<AudioClip> AudioClip::Load(const AssetFile& file) {
    auto clip = std::make_shared<AudioClip>(file.Contents);
    // The music is streamed from its file as it plays, so only it is worth holding.
    if (clip->encoding == Encoding::Wave) {
        clip->file.reset();
        // Sharing ownership keeps the store alive for as long as the clip may need to read from
        // it.
        clip->store = file.Store.shared_from_this();
        clip->path = file.Name + std::string(file.Extension);
    }
    return clip;
}

// Members are initialised in the order of their declaration, so `file` must stay declared before
// `encoding`, and both before `length`.
AudioClip::AudioClip(Base::Bytes bytes)
    : file(std::make_shared<const Base::Bytes>(std::move(bytes))), encoding(EncodingOf(*file)),
      length(encoding == Encoding::Wave ? WaveLength(*file) : VorbisLength(*file)) {}

std::shared_ptr<const Base::Bytes> AudioClip::File() const {
    if (file || !store)
        return file;
    // The bytes are not put back into the clip: each call reads the file anew, and the caller
    // holds the only reference to the result.
    std::optional<Base::Bytes> read = store->ReadFile(path);
    return read ? std::make_shared<const Base::Bytes>(std::move(*read)) : nullptr;
}

}  // namespace Motor
