#pragma once

#include "base/Services.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace Platform {

/// The system's own player. The desktop has none, so there a movie is passed over with a warning.
class MoviePlayer {
public:
    static MoviePlayer& Instance() { return Base::Services::Get<MoviePlayer>(); }

    virtual ~MoviePlayer() = default;

    /// Fills the screen at the movie's own aspect ratio, and returns when it is over or a touch has cancelled it.
    virtual void PlayFullScreen(const std::string& name, Motor::Color /*background*/) {
        Motor::Log::Warning("There is no player for the movie " + name);
    }
};

}  // namespace Platform
