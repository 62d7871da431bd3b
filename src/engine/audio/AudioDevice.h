#pragma once

#include "engine/core/FrameSystem.h"

#include <cstdint>
#include <memory>

namespace Motor {

class AudioClip;

/// Where sound goes. This class is silent; the desktop host provides one that is not. Volumes run from 0 to 1.
class AudioDevice : public FrameSystem {
public:
    /// One playing of a clip. Stopping or changing one that has ended does nothing.
    enum class Voice : std::uint64_t { None };

    static AudioDevice& Instance();

    /// The nearest volume from 0 to 1; silence for NaN.
    static float ValidVolume(float volume);

    virtual Voice Play(const std::shared_ptr<AudioClip>& /*clip*/, float /*volume*/, bool /*loop*/) {
        return Voice::None;
    }
    virtual void Stop(Voice) {}
    virtual void SetVolume(Voice, float /*volume*/) {}

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float volume);

private:
    virtual void MasterVolumeChanged() {}

    float masterVolume = 1;
};

}  // namespace Motor
