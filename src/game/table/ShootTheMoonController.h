#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Motor {
class AudioClip;
}

/// The comet that flies from whoever shot the moon to another seat. Its sprite points downwards, and its animation
/// ends with the event "AnimationDone", which destroys it.
class ShootTheMoonController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ShootTheMoonController>& type);

    /// Shared by all shots; none at first.
    static std::shared_ptr<Motor::AudioClip>& ShotSound();

    /// It sets out with its tail at `start`, and arrives with its head at `end`.
    void Show(Motor::Vector3 start, Motor::Vector3 end);

private:
    void AnimationDone();
};
