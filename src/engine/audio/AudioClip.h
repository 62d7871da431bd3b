#pragma once

#include "engine/resources/Asset.h"

namespace Motor {

/// A sound, from a WAV file of plain samples or an Ogg Vorbis file. The device decodes a WAV file once and a Vorbis
/// one as it plays, which keeps a long piece of music small.
class AudioClip final : public Asset {
public:
    enum class Encoding { Wave, Vorbis };

    static void Describe(Base::TypeBuilder<AudioClip>& type);

    static constexpr std::string_view Extensions[] = {".wav", ".ogg"};
    static std::shared_ptr<AudioClip> Load(const AssetFile& file);

    /// Raises `FormatError` for any other file, or one cut short.
    explicit AudioClip(Base::Bytes file);

    /// In seconds.
    float Length() const { return length; }
    Encoding Kind() const { return encoding; }
    Base::ByteView File() const { return file; }

private:
    Base::Bytes file;
    Encoding encoding;
    float length;
};

}  // namespace Motor
