#pragma once

#include "engine/resources/Asset.h"

namespace Motor {

/// A sound, from a WAV file of plain samples or an Ogg Vorbis file. The device decodes a WAV file once and a Vorbis
/// one as it plays, which keeps a long piece of music small. A WAV clip loaded from a store keeps only what it learnt
/// from the file, and reads it again for the device when it is first played: what the device decoded is then the
/// only copy of the sound, and one that is never played costs nothing.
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

    /// The whole file. Null if the clip no longer holds it and its store no longer has it.
    std::shared_ptr<const Base::Bytes> File() const;

private:
    std::shared_ptr<const Base::Bytes> file;  ///< Null once the clip can read it again from `store`.
    std::shared_ptr<AssetStore> store;
    std::string path;
    Encoding encoding;
    float length;
};

}  // namespace Motor
