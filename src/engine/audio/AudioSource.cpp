/*
 * Holds the voice of at most one playing clip. `Play` ends the old voice before it starts another,
 * and disabling ends it too.
 */
#include "engine/audio/AudioSource.h"

#include "base/Reflection.h"

#include <utility>

namespace Motor {

void AudioSource::Describe(Base::TypeBuilder<AudioSource>& type) {
    using Base::Audience;
    type.Extends<Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("Clip", &AudioSource::Clip)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnEnable", &AudioSource::PlayOnEnable)
        .Property("Volume", &AudioSource::Volume, &AudioSource::SetVolume);
}

void AudioSource::SetVolume(float value) {
    volume = AudioDevice::ValidVolume(value);
    // Reaches the voice that is playing now; the stored volume serves the next `Play`.
    AudioDevice::Instance().SetVolume(voice, volume);
}

void AudioSource::Play() {
    Stop();
    // By now the old sound has stopped, even if no new one can start.
    if (!Clip || !ActiveAndEnabled())
        return;
    voice = AudioDevice::Instance().Play(Clip, volume, Loop);
}

void AudioSource::Stop() {
    // Forgetting the voice means a second `Stop` passes `None`.
    AudioDevice::Instance().Stop(std::exchange(voice, AudioDevice::Voice::None));
}

void AudioSource::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Motor
