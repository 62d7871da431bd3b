#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/actions/DurationAction.h"

namespace Motor {
class AudioClip;
class SceneObject;
}  // namespace Motor

namespace Zarel::Ui {

/// With no length it plays its clip once when it is reached, and not at all when it is skipped. With a length it loops
/// the clip until it ends or is dropped. Without a clip it only takes its time.
class PlaySoundAction final : public DurationAction {
public:
    PlaySoundAction(std::shared_ptr<Motor::AudioClip> sound, Motor::Vector3 position, float duration);
    ~PlaySoundAction() override;

    bool Update(float dt) override;
    void Finish() override;
    void Rewind() override;

private:
    void StartLoop();
    void StopLoop();

    std::shared_ptr<Motor::AudioClip> sound;
    Motor::Vector3 position;
    bool done = false;
    Motor::Ref<Motor::SceneObject> loop;
};

DurationActionPtr PlaySound(std::shared_ptr<Motor::AudioClip> sound, Motor::Vector3 position = {}, float duration = 0);

}  // namespace Zarel::Ui
