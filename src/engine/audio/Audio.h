#pragma once

#include <memory>

namespace Motor {

class AudioClip;

/// Sound has no place in the scene: everything is heard alike. Volumes are held to 0..1. Main thread only.
namespace Audio {

/// Plays the clip to its end, over whatever else is playing. No clip is no sound.
void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);

float MasterVolume();
void SetMasterVolume(float volume);

}  // namespace Audio
}  // namespace Motor
