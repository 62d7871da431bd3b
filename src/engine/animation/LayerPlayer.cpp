/*
 * Plays a layer through a list of bindings, one for each distinct target, which remember the value
 * at rest and the track that now drives it. Entering a state points the bindings at its tracks,
 * and those left without one are led back to rest and dropped. Each advance moves the time,
 * gathers events, follows states that have ended and writes the values, until the layer has
 * settled.
 */
#include "engine/animation/LayerPlayer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Motor {

LayerPlayer::LayerPlayer(const AnimationSet::Layer& layer, SceneObject& root) : layer(layer), root(root) {
    Enter(0);
}

void LayerPlayer::Enter(std::size_t state, float blendSeconds) {
    stateIndex = state;
    nextEvent = 0;
    time = 0;
    blendLength = blendLeft = blendSeconds;
    settled = false;
    // All courses are cleared before the new tracks are bound, so what is still null afterwards is
    // what the new state does not animate.
    for (Binding& binding : bindings)
        binding.Course = nullptr;
    for (const Track& track : State().Tracks)
        Log::Guard([&] { Bind(track); });
    // Read from the property itself, so a blend that is cut off by another continues from the
    // value on display.
    for (Binding& binding : bindings)
        binding.BlendStart = binding.Property.Read().Numbers;
}

void LayerPlayer::Advance(float seconds, std::vector<std::string>& due) {
    if (settled)
        return;
    time += seconds;
    blendLeft = std::max(0.0f, blendLeft - seconds);
    CollectEvents(due);

    // The count stops a ring of states without length.
    for (std::size_t hops = 0; State().Next && time >= State().Length && hops < layer.States.size(); ++hops) {
        // Taken before `Enter` sets the time to zero. With a length of 1 and a time of 1.25, the
        // next state begins at 0.25.
        const float over = time - State().Length;
        Enter(*State().Next);
        time = over;
        CollectEvents(due);
    }
    if (State().Loop && time >= State().Length) {
        // With a length of 2, a time of 4.5 becomes 0.5, and the events up to 0.5 are due again.
        time = std::fmod(time, State().Length);
        nextEvent = 0;
        CollectEvents(due);
    }
    Apply();
    // Judged after `Apply`, so that the final values are written once before writing stops.
    settled = time >= State().Length && !State().Next && blendLeft == 0;
}

void LayerPlayer::Bind(const Track& track) {
    // Targets are compared by content, so tracks of different states share one binding and its
    // first rest value.
    auto known = std::ranges::find_if(bindings, [&](const Binding& other) { return *other.Target == track.Moves; });
    if (known == bindings.end()) {
        const AnimatedProperty property(root, track.Moves);
        known = bindings.insert(bindings.end(), {&track.Moves, property, property.Read()});
    }
    known->Course = &track;
}

void LayerPlayer::CollectEvents(std::vector<std::string>& due) {
    for (const auto& events = State().Events; nextEvent < events.size() && events[nextEvent].Time <= time; ++nextEvent)
        due.push_back(events[nextEvent].Message);
}

void LayerPlayer::Apply() {
    std::erase_if(bindings, [this](const Binding& binding) {
        Track::Value value = binding.Course ? binding.Course->At(time) : binding.Rest;
        if (binding.Course && binding.Course->Relative)
            value.Numbers += binding.Rest.Numbers;
        // The share of the old value shrinks: with 0.1 left of 0.5 seconds it is 0.2. Time left
        // implies a length above zero, so the division holds.
        if (blendLeft > 0)
            value.Numbers = Lerp(value.Numbers, binding.BlendStart, blendLeft / blendLength);
        const bool written = Log::Guard([&] { binding.Property.Write(value); });
        // A binding goes once its write has failed or its rest value is fully restored.
        return !written || (!binding.Course && blendLeft == 0);
    });
}

}  // namespace Motor
