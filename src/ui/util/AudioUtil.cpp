/*
 * Remembers whether another app is playing audio, and plays single clips. `Initialize` hooks the
 * check to the focus event and runs it once straight away; the check stores its answer in a shared
 * service, from which the two getters read. Before that the answer is false.
 */
#include "ui/util/AudioUtil.h"

#include "base/Services.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "platform/DeviceUse.h"

#include <utility>

namespace Zarel::Util::AudioUtil {
namespace {

struct OtherAudio {
    bool Playing = false;
    Base::Event<bool> Changed;
};

void UpdateOtherAppPlayingAudio() {
    bool playing = false;
    Motor::Log::Guard([&] { playing = Platform::DeviceUse::Instance().IsOtherMusicActive(); });

    auto& other = Base::Services::Get<OtherAudio>();
    // The new answer is stored before the event fires, so a handler that asks again already sees
    // it. Handlers hear changes only: false, false, true fires once.
    if (std::exchange(other.Playing, playing) != playing)
        other.Changed(playing);
}

}  // namespace

void Initialize() {
    Oskarn::Instance().OnFocus += &UpdateOtherAppPlayingAudio;
    UpdateOtherAppPlayingAudio();
}

bool OtherAppPlayingAudio() {
    return Base::Services::Get<OtherAudio>().Playing;
}

Base::Event<bool>& OtherAppPlayingAudioChanged() {
    return Base::Services::Get<OtherAudio>().Changed;
}

void Play2DClip(const std::shared_ptr<Motor::AudioClip>& clip) {
    if (!clip)
        return;
    auto& object = Motor::SceneObject::Create("One Shot Audio");
    auto& source = object.AddComponent<Motor::AudioSource>();
    source.Clip = clip;
    source.Play();
    object.Destroy(clip->Length());
}

}  // namespace Zarel::Util::AudioUtil
