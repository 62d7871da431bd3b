#pragma once

#include "engine/animation/Track.h"
#include "engine/resources/Asset.h"

namespace Motor {

/// Keyframed states and the transitions between them, from a file (see docs/formats.md).
class AnimationSet : public Asset {
public:
    static void Describe(Base::TypeBuilder<AnimationSet>& type);

    static constexpr std::string_view Extensions[] = {".animation"};
    static std::shared_ptr<AnimationSet> Load(const AssetFile& file);

    struct Event {
        float Time = 0;
        std::string Message;
    };

    struct State {
        std::string Name;
        float Length = 0;
        bool Loop = false;
        std::optional<std::size_t> Next;  ///< Entered at the end. Without it the last values stay.
        std::vector<Track> Tracks;
        std::vector<Event> Events;  ///< In order of time.
    };

    struct Transition {
        std::vector<std::size_t> From;  ///< Empty for any state.
        std::size_t To = 0;
        std::string Trigger;
        std::string If;
        std::string Unless;
        float Blend = 0;
    };

    /// Layers play side by side. Each begins in its first state.
    struct Layer {
        std::vector<State> States;
        std::vector<Transition> Transitions;
    };

    std::vector<Layer> Layers;
};

}  // namespace Motor
