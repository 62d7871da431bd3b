/*
 * Gives access to the shared device and keeps its master volume in range.
 */
#include "engine/audio/AudioDevice.h"

#include "base/Services.h"

#include <algorithm>

namespace Motor {

AudioDevice& AudioDevice::Instance() {
    return Base::Services::Get<AudioDevice>();
}

float AudioDevice::ValidVolume(float volume) {
    // Comparisons with NaN are false, so it ends as 0, like negative values.
    return volume > 0 ? std::min(volume, 1.0f) : 0;
}

void AudioDevice::SetMasterVolume(float volume) {
    // Stored first, so that an override of the hook reads the new volume.
    masterVolume = ValidVolume(volume);
    MasterVolumeChanged();
}

}  // namespace Motor
