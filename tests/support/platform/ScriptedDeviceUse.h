/*
 * Answers questions about the use of the device from fields that the test sets, all of them false
 * at first.
 */
#pragma once

#include "base/Errors.h"
#include "platform/DeviceUse.h"

namespace Testing {

class ScriptedDeviceUse final : public Platform::DeviceUse {
public:
    static ScriptedDeviceUse& Install() { return Base::Services::Emplace<DeviceUse, ScriptedDeviceUse>(); }

    bool OtherMusic = false;
    bool MusicCheckFails = false;
    bool Monkey = false;

    bool IsOtherMusicActive() const override {
        // Failure comes before the answer, so `OtherMusic` has no effect while this is set.
        if (MusicCheckFails)
            throw Base::IOError("The audio service does not answer");
        return OtherMusic;
    }

    bool IsUserAMonkey() const override { return Monkey; }
};

}  // namespace Testing
