#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Motor {
class AudioClip;
class Template;
}  // namespace Motor

/// Hands the shared template and sounds to the classes that use them, unless another has, and then removes itself.
class Initialize final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Initialize>& type);

    std::shared_ptr<Motor::Template> DialogTemplate;
    std::shared_ptr<Motor::AudioClip> MenuTransitionSound1;
    std::shared_ptr<Motor::AudioClip> MenuTransitionSound2;
    std::shared_ptr<Motor::AudioClip> ButtonClickSound;
    std::shared_ptr<Motor::AudioClip> ShootTheMoonWolfSound;
    std::shared_ptr<Motor::AudioClip> ShootTheMoonGlowSound;
    std::shared_ptr<Motor::AudioClip> ShootTheMoonShotSound;

private:
    void OnCreate() override;
};
