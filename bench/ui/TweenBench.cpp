/*
 * Measures the cost of flying 52 cards by tweens through whole engine frames, beside that of
 * writing positions, scales and rotations in a plain loop. Both benchmarks share the frame time,
 * flight time, easing power and end pose, so the gap between them is what engine, runners and
 * actions add.
 */
#include "Allocations.h"
#include "base/Services.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/numbers/MathUtilities.h"
#include "ui/tweens/Tweens.h"

#include <benchmark/benchmark.h>

namespace Zarel::Ui {
namespace {

constexpr int Cards = 52;
constexpr float Frame = 1.0f / 60;
constexpr float Flight = 0.5f;
constexpr float Power = 4;
const Motor::Vector3 Pile(4, 3, 0);
const Motor::Vector3 Small(0.5f);
const Motor::Quaternion Turned = Motor::FromEuler(0, 0, 90);

/// Whole engine frames, in which each card of a deck flies again and again on a runner of its own.
void StepEasedTweens(benchmark::State& state) {
    const Base::Services services;
    for (int i = 0; i < Cards; ++i) {
        // Stays where it was created, and is where the card flies back to; the constant of the
        // same name is where the outward flight ends.
        Motor::Transform& card = Motor::SceneObject::Create("Card").GetTransform();
        const Motor::Transform& pile = Motor::SceneObject::Create("Pile").GetTransform();
        const auto out = std::make_shared<TransformAction>(card, Flight, Pile, Small, Turned);
        AddAction(card,
                  RepeatForever(EasePolynomial(out, Power) + EasePolynomial(AnimateTo(card, Flight, pile), Power)));
    }
    Motor::Engine& engine = Motor::Engine::Instance();
    // Two frames run before the count begins, so allocations made in them stay out of it.
    engine.Step(Frame);
    engine.Step(Frame);

    const std::size_t before = Bench::Allocations();
    for ([[maybe_unused]] const auto iteration : state)
        engine.Step(Frame);
    const std::size_t allocations = Bench::Allocations() - before;
    // A total, not an average per frame: one allocation in the whole run is enough to fail.
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0)
        state.SkipWithError("Stepping tweens allocated");
}
BENCHMARK(StepEasedTweens);

/// The floor: the same arithmetic and the same writes, with no frame, runner or action around them.
void PlaceCardsByHand(benchmark::State& state) {
    const Base::Services services;
    std::vector<Motor::Transform*> cards;
    for (int i = 0; i < Cards; ++i)
        cards.push_back(&Motor::SceneObject::Create("Card").GetTransform());

    float time = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        // Wraps at the end of a flight: with frames of 1/60 s and a flight of 0.5 s, a round takes
        // about 30 frames.
        time = Motor::Repeat(time + Frame, Flight);
        for (Motor::Transform* card : cards) {
            // The same for all cards in a frame, yet computed per card, so the easing is paid for
            // 52 times.
            const float t = Util::MathUtilities::TweenTime(time / Flight, Power);
            card->SetPosition(Pile * t);
            card->SetLocalScale(Motor::Lerp(Motor::Vector3(1), Small, t));
            card->SetRotation(Motor::Lerp(Motor::Quaternion(), Turned, t));
        }
    }
}
BENCHMARK(PlaceCardsByHand);

}  // namespace
}  // namespace Zarel::Ui
