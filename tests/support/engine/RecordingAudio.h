/*
 * Stands in for the sound device and keeps a list of the sounds instead of playing them. Play
 * appends an entry and hands out a voice that leads back to it, through which Stop and SetVolume
 * change the entry later. Entries stay listed after they are stopped, so a test can look at the
 * whole course.
 */
#pragma once

#include "base/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace Testing {

/// A sound device that notes what it is asked to play.
class RecordingAudio final : public Motor::AudioDevice {
public:
    struct Sound {
        std::string Clip;
        float Volume = 1;
        bool Loop = false;
        bool Stopped = false;
    };

    static RecordingAudio& Install() { return Base::Services::Emplace<Motor::AudioDevice, RecordingAudio>(); }

    // Voices are positions in this list, so removing or reordering entries makes earlier voices
    // point at other sounds.
    std::vector<Sound> Sounds;

    /// The clips' names, in the order they were started.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sound& sound : Sounds)
            names.push_back(sound.Clip);
        return names;
    }

    Voice Play(const std::shared_ptr<Motor::AudioClip>& clip, float volume, bool loop) override {
        Sounds.push_back({clip->Name, volume, loop});
        // The size after the append, so the first sound has voice 1 and 0 is left for no sound.
        return Voice{Sounds.size()};
    }

    void Stop(Voice voice) override {
        if (Sound* sound = Find(voice))
            sound->Stopped = true;
    }

    void SetVolume(Voice voice, float volume) override {
        if (Sound* sound = Find(voice))
            sound->Volume = volume;
    }

private:
    Sound* Find(Voice voice) {
        // Voice 1 is index 0. Voice 0 wraps round to the largest index, fails the comparison below
        // and so finds nothing, which makes Stop and SetVolume do nothing. The pointer holds only
        // until the next Play, which can move the entries.
        const std::size_t index = static_cast<std::size_t>(voice) - 1;
        return index < Sounds.size() ? &Sounds[index] : nullptr;
    }
};

}  // namespace Testing
