/*
 * Passes each call on to the one audio device. A one-shot's voice is not kept, so it cannot be
 * stopped from here.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"

namespace Motor::Audio {

void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (clip)
        AudioDevice::Instance().Play(clip, AudioDevice::ValidVolume(volume), /*loop=*/false);
}

float MasterVolume() {
    return AudioDevice::Instance().MasterVolume();
}

void SetMasterVolume(float volume) {
    AudioDevice::Instance().SetMasterVolume(volume);
}

}  // namespace Motor::Audio
