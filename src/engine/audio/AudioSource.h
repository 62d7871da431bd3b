#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace Motor {

/// Plays one clip at a time, for as long as it is active and enabled.
class AudioSource final : public Component {
public:
    static void Describe(Base::TypeBuilder<AudioSource>& type);

    std::shared_ptr<AudioClip> Clip;
    bool Loop = false;  ///< Read by `Play`.
    bool PlayOnEnable = false;

    /// Held to 0..1.
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// From the beginning.
    void Play();
    void Stop();

private:
    void OnEnable() override;
    void OnDisable() override;

    float volume = 1;
    AudioDevice::Voice voice = AudioDevice::Voice::None;
};

}  // namespace Motor
