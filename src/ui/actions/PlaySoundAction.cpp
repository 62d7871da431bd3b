/*
 * Plays a clip once, or loops it on a scene object of its own for a set time. `Update` creates
 * that object on the first step that does not finish, and finishing or destroying the action
 * removes it.
 */
#include "ui/actions/PlaySoundAction.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

#include <utility>

namespace Zarel::Ui {

PlaySoundAction::PlaySoundAction(std::shared_ptr<Motor::AudioClip> sound, Motor::Vector3 position, float duration)
    : DurationAction(duration), sound(std::move(sound)), position(position) {}

PlaySoundAction::~PlaySoundAction() {
    StopLoop();
}

bool PlaySoundAction::Update(float dt) {
    if (!DurationAction::Update(dt)) {
        if (sound && !loop)
            StartLoop();
        return false;
    }
    // `done` keeps a step after `Finish` from playing the clip; `Rewind` clears it for another
    // run.
    if (!done && Duration() == 0)
        Motor::Audio::PlayOneShot(sound);
    Finish();
    return true;
}

void PlaySoundAction::Finish() {
    DurationAction::Finish();
    done = true;
    StopLoop();
}

void PlaySoundAction::Rewind() {
    DurationAction::Rewind();
    done = false;
}

// Needs a clip and no loop already running, both of which `Update` checks; a second call would
// lose hold of the first object.
void PlaySoundAction::StartLoop() {
    loop = Motor::SceneObject::Create(sound->Name);
    loop->GetTransform().SetPosition(position);
    auto& source = loop->AddComponent<Motor::AudioSource>();
    source.Clip = sound;
    source.Loop = true;
    source.Play();
}

void PlaySoundAction::StopLoop() {
    // The member is cleared as the object is taken, so repeated calls from `Finish` and the
    // destructor destroy it once.
    if (const auto playing = std::exchange(loop, nullptr))
        playing->Destroy();
}

DurationActionPtr PlaySound(std::shared_ptr<Motor::AudioClip> sound, Motor::Vector3 position, float duration) {
    return std::make_shared<PlaySoundAction>(std::move(sound), position, duration);
}

}  // namespace Zarel::Ui
