#pragma once

#include "engine/animation/AnimationSet.h"
#include "engine/scene/Component.h"

#include <set>

namespace Motor {

class LayerPlayer;

/// Plays an animation set on its object and those below, after each frame's updates. A clip's events go to the object
/// as named messages. While disabled or inactive it stands still, and keeps its place and its parameters.
class Animator final : public Component {
public:
    static void Describe(Base::TypeBuilder<Animator>& type);

    Animator();
    ~Animator() override;

    /// Without one the parameters are still kept. Another set starts from its first states.
    std::shared_ptr<AnimationSet> Animations;
    float Speed = 1;

    bool GetBool(std::string_view name) const { return bools.contains(name); }
    void SetBool(std::string_view name, bool value);

    /// A trigger stays set until a transition has used it.
    bool TriggerPending(std::string_view name) const { return triggers.contains(name); }
    void SetTrigger(std::string_view name) { triggers.emplace(name); }

    /// Whether any layer is in the state of that name.
    bool InState(std::string_view name) const;

    /// For the engine.
    void Advance(float seconds);

private:
    void OnEnable() override;
    void OnDisable() override;

    void Restart();
    void TakeTransitions();
    bool Allows(const AnimationSet::Transition& transition, std::size_t from) const;

    std::set<std::string, std::less<>> bools;  ///< Those that are true.
    std::set<std::string, std::less<>> triggers;
    std::shared_ptr<AnimationSet> playing;
    std::vector<LayerPlayer> players;
};

}  // namespace Motor
