#pragma once

#include "base/Event.h"

#include <memory>

namespace Motor {
class AudioClip;
}

/// Main thread only.
namespace Zarel::Util::AudioUtil {

/// Asks the device about other music, now and whenever the app regains the focus. A failure is logged and means no.
void Initialize();

/// The last answer, by which a game keeps its music out of someone else's.
bool OtherAppPlayingAudio();
Base::Event<bool>& OtherAppPlayingAudioChanged();

/// Plays the clip once, from an object of its own that goes when the clip is over. No clip is no sound.
void Play2DClip(const std::shared_ptr<Motor::AudioClip>& clip);

}  // namespace Zarel::Util::AudioUtil
