#pragma once

#include "engine/resources/Asset.h"

namespace Motor {

/// A sound, from a WAV file of plain samples.
class AudioClip final : public Asset {
public:
    static void Describe(Base::TypeBuilder<AudioClip>& type);

    static constexpr std::string_view Extensions[] = {".wav"};
    static std::shared_ptr<AudioClip> Load(const AssetFile& file);

    /// Raises `FormatError` for any other file.
    explicit AudioClip(Base::Bytes waveFile);

    /// In seconds.
    float Length() const { return length; }
    Base::ByteView WaveFile() const { return file; }

private:
    Base::Bytes file;
    float length;
};

}  // namespace Motor
