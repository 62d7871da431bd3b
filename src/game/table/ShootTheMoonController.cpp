/*
 * Plays the shot's sound and sends the sprite in a straight line from one point to another, turned
 * to face its way; the animation's closing message then destroys the object.
 */
#include "game/table/ShootTheMoonController.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/tweens/Tweens.h"
#include "ui/util/AudioUtil.h"

#include <cmath>

namespace Ui = Zarel::Ui;

namespace {

struct MoonShotSounds {
    std::shared_ptr<Motor::AudioClip> Shot;
};

constexpr float ShotFlightSeconds = 0.5f;

}  // namespace

void ShootTheMoonController::Describe(Base::TypeBuilder<ShootTheMoonController>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("AnimationDone", &ShootTheMoonController::AnimationDone);
}

std::shared_ptr<Motor::AudioClip>& ShootTheMoonController::ShotSound() {
    return Base::Services::Get<MoonShotSounds>().Shot;
}

void ShootTheMoonController::Show(Motor::Vector3 start, Motor::Vector3 end) {
    Zarel::Util::AudioUtil::Play2DClip(ShotSound());

    Motor::Transform& transform = GetTransform();
    const Motor::Vector3 way = end - start;
    const float length = GetComponent<Motor::SpriteRenderer>()->Sprite->Bounds().Size.y * transform.LocalScale().y;
    // The transform marks the middle of the sprite, so both ends of its path are drawn in by half
    // its length. For a sprite 2 long and a way of 10, the middle travels from 1 to 9.
    const Motor::Vector3 inset = Motor::Normalized(way) * std::min(length / 2, glm::length(way));

    transform.SetPosition(start + inset);
    // The 90 degrees make up for a sprite that points down: for a flight to the right atan2 gives
    // 0, and a turn by 90 points it right.
    transform.SetEulerAngles({0, 0, std::atan2(way.y, way.x) * Motor::RadiansToDegrees + 90});
    Ui::AddAction(*this, Ui::MoveTo(transform, ShotFlightSeconds, end - inset, Ui::Space::World));
}

void ShootTheMoonController::AnimationDone() {
    Object().Destroy();
}
