#pragma once

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationSet.h"

namespace Motor {

/// Plays one layer of an animation set. A property that the next state does not animate returns to the value it had.
class LayerPlayer {
public:
    /// Both must outlive this.
    LayerPlayer(const AnimationSet::Layer& layer, SceneObject& root);

    const AnimationSet::Layer& Layer() const { return layer; }
    std::size_t StateIndex() const { return stateIndex; }
    const AnimationSet::State& State() const { return layer.States[stateIndex]; }

    void Enter(std::size_t state, float blendSeconds = 0);
    /// Moves on and sets the properties. The messages of the events that it passes are added to `due`.
    void Advance(float seconds, std::vector<std::string>& due);

private:
    struct Binding {
        const Track::Target* Target;
        AnimatedProperty Property;
        Track::Value Rest;
        Vector4 BlendStart{};
        const Track* Course = nullptr;  ///< Null on the way back to rest.
    };

    void Bind(const Track& track);
    void CollectEvents(std::vector<std::string>& due);
    void Apply();

    const AnimationSet::Layer& layer;
    SceneObject& root;
    std::vector<Binding> bindings;
    std::size_t stateIndex = 0;
    std::size_t nextEvent = 0;
    float time = 0;
    float blendLength = 0;
    float blendLeft = 0;
    bool settled = false;  ///< Nothing is written any more, so that others may move the properties.
};

}  // namespace Motor
