#include "game/table/HeartParticles.h"

#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "ui/tweens/Tweens.h"

#include <cmath>

namespace Ui = Zarel::Ui;
using Motor::Random::Range;

namespace {

constexpr float NearestHeart = 0.2f;

/// The ring's area grows about as the number of hearts does.
float HeartSpread(int count) {
    return 0.2f * std::sqrt(static_cast<float>(count));
}

Ui::ActionPtr ShowHeart(Motor::SceneObject& heart, float lifetime) {
    return Ui::Do({&heart, [&heart] { heart.SetActive(true); }}) + Ui::Fade(heart, lifetime / 3, 0, 1);
}

Base::Action DestroyHeart(Motor::SceneObject& heart) {
    return {&heart, [&heart] { heart.Destroy(); }};
}

}  // namespace

Ui::ActionPtr HeartParticles::Gather(int count) const {
    const auto hearts = Ui::Together();
    for (int made = 0; made < count; ++made) {
        const float duration = Range(0.25f, 0.75f);
        Motor::SceneObject& heart = Scatter(HeartSpread(count));
        Motor::Transform& transform = heart.GetTransform();
        hearts->And(ShowHeart(heart, duration));
        hearts->And(Ui::MoveTo(transform, duration, {}, Ui::Space::Local) + DestroyHeart(heart));
        hearts->And(Ui::ScaleTo(transform, duration, Motor::Vector3(Range(0.25f, 0.5f))));
    }
    return hearts;
}

Ui::ActionPtr HeartParticles::Burst(int count) const {
    const auto hearts = Ui::Together();
    for (int made = 0; made < count; ++made) {
        const float duration = Range(0.67f, 1.25f);
        Motor::SceneObject& heart = Scatter(HeartSpread(count) / 3);
        Motor::Transform& transform = heart.GetTransform();
        transform.SetLocalScale(Motor::Vector3(Range(0.25f, 1.0f)));
        const Motor::Vector3 outwards = transform.LocalPosition() * Range(1.25f, 2.0f);
        hearts->And(ShowHeart(heart, duration));
        hearts->And(Ui::EaseOut(Ui::MoveBy(transform, duration, outwards, Ui::Space::Local)) +
                    Ui::FadeTo(heart, 0.125f, 0) + DestroyHeart(heart));
    }
    return hearts;
}

Motor::SceneObject& HeartParticles::Scatter(float spread) const {
    Motor::SceneObject& heart = Motor::Instantiate(Heart, Container);
    const float direction = Range(AngleMin, AngleMax) * Motor::DegreesToRadians;
    const float radius = Range(NearestHeart, NearestHeart + spread);
    heart.GetTransform().SetLocalPosition({radius * std::cos(direction), radius * std::sin(direction), 0});
    heart.SetActive(false);
    return heart;
}
