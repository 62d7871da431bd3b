/*
 * Moves every active and enabled animator on once per frame. The frame system walks the roster and
 * calls `Advance`, which rebuilds the layer players if the set was swapped, takes at most one
 * transition per layer, moves the layers on and then sends the messages of the events they passed.
 * Enabling and disabling only join and leave the roster, so the players and parameters outlast
 * both.
 */
#include "engine/animation/Animator.h"

#include "base/Reflection.h"
#include "engine/animation/LayerPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Roster.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Motor {
namespace {

struct AnimationSystem final : FrameSystem {
    void OnPublished() { Engine::Instance().Add(*this); }

    void Animate() override {
        // A message sent by one animator may enable or disable others, so the loop runs over a
        // snapshot and tests each one again when its turn comes.
        for (const Ref<Animator>& animator : Roster<Animator>::Snapshot()) {
            if (animator->ActiveAndEnabled() && !animator->Doomed())
                Log::Guard([&] { animator->Advance(Time::Delta()); });
        }
    }
};

}  // namespace

void Animator::Describe(Base::TypeBuilder<Animator>& type) {
    using enum Base::Audience;
    type.Extends<Component>().Constructible(Templates);
    type.For(Templates | Console).Field("Animations", &Animator::Animations).Field("Speed", &Animator::Speed);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetBool(std::string_view name, bool value) {
    if (value)
        bools.emplace(name);
    else
        bools.erase(std::string(name));
}

// False for every name until the first `Advance` has built the players. A newly assigned set
// counts only from the next `Advance`.
bool Animator::InState(std::string_view name) const {
    return std::ranges::any_of(players, [&](const LayerPlayer& player) { return player.State().Name == name; });
}

void Animator::Advance(float seconds) {
    if (playing != Animations)
        Restart();
    TakeTransitions();

    std::vector<std::string> due;
    // A negative speed holds the layers still; time never runs backwards. Messages are only
    // gathered here and sent after the loop, so that a receiver finds all layers in their new
    // states.
    for (LayerPlayer& player : players)
        player.Advance(std::max(0.0f, seconds * Speed), due);
    for (const std::string& message : due)
        Object().SendMessage(message, Receiver::Required);
}

void Animator::OnEnable() {
    Base::Services::Get<AnimationSystem>();
    Roster<Animator>::Join(*this);
}

void Animator::OnDisable() {
    Roster<Animator>::Leave(*this);
}

void Animator::Restart() {
    // The players refer to layers inside the set that `playing` keeps alive, so they go before it
    // is replaced.
    players.clear();
    playing = Animations;
    if (!playing)
        return;
    for (const AnimationSet::Layer& layer : playing->Layers)
        players.emplace_back(layer, Object());
}

void Animator::TakeTransitions() {
    // Triggers are used up only at the end, so that one can move several layers.
    std::vector<std::string> used;
    for (LayerPlayer& player : players) {
        const auto& ways = player.Layer().Transitions;
        // The first transition in the set's order that is allowed wins, and later ones wait for
        // another frame.
        const auto way = std::ranges::find_if(ways, [&](const auto& one) { return Allows(one, player.StateIndex()); });
        if (way != ways.end()) {
            player.Enter(way->To, way->Blend);
            used.push_back(way->Trigger);
        }
    }
    // Two layers may have used the same trigger; erasing it a second time does nothing.
    for (const std::string& trigger : used)
        triggers.erase(trigger);
}

bool Animator::Allows(const AnimationSet::Transition& transition, std::size_t from) const {
    if (!transition.From.empty() && std::ranges::count(transition.From, from) == 0)
        return false;
    // Without a trigger to use up, a state would begin anew in every frame.
    const bool set = transition.Trigger.empty() ? transition.To != from : TriggerPending(transition.Trigger);
    return set && (transition.If.empty() || GetBool(transition.If)) && !GetBool(transition.Unless);
}

}  // namespace Motor
