/*
 * Decides when the callbacks of components run and when components are freed. `Reconcile` compares
 * a component's switch and its object's activity with its running state, and queues it for
 * `RunStarts`, which gives it a turn in each of the three phases that `Run` goes through. `Doom`
 * merely notes a component; `DestroyDoomed` later says farewell and frees it. Callbacks run inside
 * `Log::Guard`, so an error in one does not keep the next from its turn.
 */
#include "engine/scene/Lifecycle.h"

#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace Motor {
namespace {

// The transform stands in for its object, so dooming it means dooming the object.
bool StandsForObject(const Component& component) {
    return &component == &component.GetTransform();
}

}  // namespace

// The tag is read when the turn is made. Turns already in a phase keep their place if the tag
// changes later.
Lifecycle::Turn::Turn(Component& component)
    : AfterMainCamera(component.Object().Tag != SceneObject::MainCameraTag), CreationOrder(component.CreationOrder()),
      Taker(&component) {}

Lifecycle& Lifecycle::Instance() {
    return Base::Services::Get<Lifecycle>();
}

void Lifecycle::SortByTurn(std::span<Component*> components) {
    std::ranges::sort(components, {}, [](Component* component) { return Turn(*component); });
}

void Lifecycle::CreateIfDue(Component& component) {
    if (component.created || component.ended || !component.Object().ActiveInHierarchy())
        return;
    // Set before the call, so that a callback which leads back here does not create the component
    // twice.
    component.created = true;
    Log::Guard([&] { component.OnCreate(); });
}

void Lifecycle::Reconcile(std::span<Component*> components) {
    SortByTurn(components);
    // All are created before any is enabled, so an `OnEnable` can rely on the others of the batch
    // that were due.
    for (Component* component : components)
        CreateIfDue(*component);
    for (Component* component : components)
        Reconcile(*component);
}

void Lifecycle::Reconcile(Component& component) {
    CreateIfDue(component);
    const bool shouldRun = component.enabled && component.Object().ActiveInHierarchy();
    // The state changes before the callback runs, so calling this again with nothing changed has
    // no effect.
    if (component.ended || std::exchange(component.running, shouldRun) == shouldRun)
        return;
    // A component switched off and on again before its start is queued twice; `RunStarts` skips
    // the second entry because `started` is set by then.
    if (shouldRun && !component.started)
        pendingStarts.push_back(&component);
    Log::Guard([&] { shouldRun ? component.OnEnable() : component.OnDisable(); });
}

void Lifecycle::RunStarts() {
    while (!pendingStarts.empty()) {
        // The queue is emptied first, since a `Start` may enable further components. Those land in
        // the new queue and are started by the next round of the loop.
        std::vector<Component*> batch = std::exchange(pendingStarts, {});
        SortByTurn(batch);
        // Checked again here because an earlier `Start` of the batch may have disabled or doomed
        // this one. If it was only disabled, enabling it queues it anew.
        for (Component* component : batch)
            if (component->running && !component->started && !component->Doomed())
                Start(*component);
    }
}

void Lifecycle::Start(Component& component) {
    component.started = true;
    const Turn turn(component);
    // Inserted in order, so a component that starts late still takes its turn by age. This changes
    // the lists that `Run` walks, so it must not happen during a phase; enabling a component there
    // only queues it.
    for (Phase* phase : {&updates, &lateUpdates, &guis})
        phase->Turns.insert(std::ranges::upper_bound(phase->Turns, turn), turn);
    Log::Guard([&] { component.Start(); });
}

void Lifecycle::Run(Phase& phase) {
    bool someDeclined = false;
    for (const Turn& turn : phase.Turns) {
        Component& component = *turn.Taker;
        // A disabled component keeps its turn and resumes when enabled. Testing `doomed` first
        // spares the look-up in frames where nothing is leaving.
        if (!component.running || (!doomed.empty() && component.Doomed()))
            continue;
        Log::Guard([&] { (component.*phase.Callback)(); });
        someDeclined |= !(component.*phase.Wanted);
    }
    // Removal waits until the loop is over, as it would upset the iteration.
    if (someDeclined)
        std::erase_if(phase.Turns, [&](const Turn& turn) { return !(turn.Taker->*phase.Wanted); });
}

void Lifecycle::Doom(Component& component) {
    // Dooming a component twice adds it once.
    if (!std::exchange(component.doomed, true))
        doomed.emplace_back(component);
}

void Lifecycle::DestroyDoomed() {
    while (!doomed.empty()) {
        // An `OnDestroy` may doom others; they gather in the emptied list and are handled by the
        // next round.
        const std::vector<Ref<Component>> batch = std::exchange(doomed, {});
        std::vector<Component*> leaving;

        // A farewell may add to a tree that is leaving, so look again until nothing new turns up.
        for (std::size_t told = 0;; told = leaving.size()) {
            for (const Ref<Component>& component : batch)
                if (component)
                    Gather(*component, leaving);
            if (told == leaving.size())
                break;
            // Only the newcomers are told. If the first look finds three components and the second
            // one more, the second farewell starts at index 3.
            SayFarewell(std::span(leaving).subspan(told));
        }
        Free(leaving);
    }
}

void Lifecycle::Gather(Component& doomedOne, std::vector<Component*>& leaving) {
    std::vector<Component*> found;
    if (StandsForObject(doomedOne))
        doomedOne.Object().CollectBelow(&Component::Is<Component>, Inactive::Include, found);
    else
        found.push_back(&doomedOne);

    // `ended` marks what has been gathered, so a component doomed both by itself and with its
    // object is listed once, as are those found again on a later look.
    for (Component* component : found)
        if (!std::exchange(component->ended, true))
            leaving.push_back(component);
}

void Lifecycle::SayFarewell(std::span<Component* const> leaving) {
    // Every component in the span is disabled before any gets its `OnDestroy`. Tasks are stopped
    // last, which also catches those started during the farewell.
    for (Component* component : leaving)
        if (std::exchange(component->running, false))
            Log::Guard([&] { component->OnDisable(); });
    for (Component* component : leaving)
        if (component->created)
            Log::Guard([&] { component->OnDestroy(); });
    for (Component* component : leaving)
        component->StopAllTasks();
}

void Lifecycle::Free(std::span<Component* const> leaving) {
    // The queue and the phases hold plain pointers, which would dangle once the components are
    // freed.
    std::erase_if(pendingStarts, [](const Component* component) { return component->ended; });
    for (Phase* phase : {&updates, &lateUpdates, &guis})
        std::erase_if(phase->Turns, [](const Turn& turn) { return turn.Taker->ended; });

    for (Component* component : leaving)
        component->Expire();

    // The objects go last, so that a component's destructor still has one.
    std::vector<Ref<SceneObject>> objects;
    for (Component* component : leaving) {
        // A transform is not detached by itself; it goes with its object below.
        if (StandsForObject(*component))
            objects.emplace_back(component->Object());
        else
            component->Object().Detach(*component);
    }
    // Detaching an object can take those below it along, which leaves their references empty.
    for (const Ref<SceneObject>& object : objects)
        if (object)
            object->Detach();
}

// The list is made before any callback runs, so a listener may add components without disturbing
// the loop. Its plain pointers last because `Doom` only marks components, and freeing waits for
// `DestroyDoomed`.
std::vector<Component*> Lifecycle::Listeners() {
    std::vector<Component*> listeners;
    for (const Ref<Component>& component : Scene::Instance().FindComponents<Component>())
        if (component->created && !component->ended)
            listeners.push_back(component.Get());
    SortByTurn(listeners);
    return listeners;
}

void Lifecycle::TellPause(bool paused) {
    for (Component* listener : Listeners())
        Log::Guard([&] { listener->OnPause(paused); });
}

void Lifecycle::TellFocus(bool focused) {
    for (Component* listener : Listeners())
        Log::Guard([&] { listener->OnFocus(focused); });
}

void Lifecycle::TellQuit() {
    for (Component* listener : Listeners())
        Log::Guard([&] { listener->OnQuit(); });
}

}  // namespace Motor
