#pragma once

#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace Motor {

/// Makes the components' callbacks, each at its moment and in order. The engine's own business.
///
/// Components are freed in `DestroyDoomed` and nowhere else, which is what makes plain pointers safe here whatever
/// a callback does.
class Lifecycle {
public:
    static Lifecycle& Instance();

    std::uint64_t NextCreationOrder() { return ++componentsMade; }

    /// Creates, enables or disables each as its switches now demand. All are created before any is enabled.
    void Reconcile(std::span<Component*> components);
    void Reconcile(Component& component);

    /// A transform stands for its object.
    void Doom(Component& component);

    void RunStarts();
    void RunUpdates() { Run(updates); }
    void RunLateUpdates() { Run(lateUpdates); }
    void RunGui() { Run(guis); }
    void DestroyDoomed();

    void TellPause(bool paused);
    void TellFocus(bool focused);
    void TellQuit();

private:
    /// The place of a component in every phase.
    struct Turn {
        explicit Turn(Component& component);
        auto operator<=>(const Turn&) const = default;

        bool AfterMainCamera;
        std::uint64_t CreationOrder;
        Component* Taker;
    };

    /// The started components that override a per-frame callback, or have not yet shown that they don't.
    struct Phase {
        void (Component::*Callback)();
        bool Component::*Wanted;
        std::vector<Turn> Turns;
    };

    static void SortByTurn(std::span<Component*> components);
    static void CreateIfDue(Component& component);
    static std::vector<Component*> Listeners();
    static void Gather(Component& doomedOne, std::vector<Component*>& leaving);
    static void SayFarewell(std::span<Component* const> leaving);

    void Start(Component& component);
    void Run(Phase& phase);
    void Free(std::span<Component* const> leaving);

    std::uint64_t componentsMade = 0;
    std::vector<Component*> pendingStarts;
    std::vector<Ref<Component>> doomed;
    Phase updates{&Component::Update, &Component::wantsUpdate};
    Phase lateUpdates{&Component::LateUpdate, &Component::wantsLateUpdate};
    Phase guis{&Component::OnGui, &Component::wantsGui};
};

}  // namespace Motor
