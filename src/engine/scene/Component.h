#pragma once

#include "base/Delegate.h"
#include "base/Task.h"
#include "base/reflection/Forward.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace Motor {

class SceneObject;
class Transform;

/// One piece of a scene object's behaviour, made by `SceneObject::AddComponent` or from a template. Its constructor
/// runs before it has an object: set-up belongs in `OnCreate`. Main thread only.
class Component : public Base::Trackable {
public:
    static void Describe(Base::TypeBuilder<Component>& type);

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const;
    Transform& GetTransform() const;

    /// The first component of that class or interface on the same object. `SceneObject` has the other look-ups.
    template <class T>
    Ref<T> GetComponent() const {
        return Cast<T>(FindSibling(&Is<T>));
    }

    /// Whether the component is of that class or interface.
    ///
    /// A `dynamic_cast` to an interface walks the whole class tree each time. Its answer depends on the component's
    /// class alone, so it is kept for each class that has been asked of, which the searches below an object repeat
    /// over and over.
    template <class T>
    static bool Is([[maybe_unused]] const Component& component) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return true;
        } else if constexpr (std::is_final_v<T>) {
            return typeid(component) == typeid(T);
        } else {
            // Keyed by the address of the class's record. Were a class to have two records, it would be asked twice.
            thread_local std::unordered_map<const std::type_info*, bool> answers;
            const auto [known, added] = answers.try_emplace(&typeid(component));
            if (added)
                known->second = dynamic_cast<const T*>(&component) != nullptr;
            return known->second;
        }
    }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    /// False for a component whose switch means nothing, such as a transform.
    virtual bool Switchable() const { return true; }

    /// True from `OnEnable` until `OnDisable`.
    bool ActiveAndEnabled() const { return running; }

    /// Rises with every component that is added, over all objects.
    std::uint64_t CreationOrder() const { return creationOrder; }

    /// Removes this component alone at the end of the frame, or of the frame in which the scaled delay is over.
    void Destroy(float delaySeconds = 0);

    /// Whether it, or its object, goes at the end of this frame.
    bool Doomed() const;

    /// Runs the task's first step now and the others as they fall due, and returns it: `Cancel` stops it. It also ends
    /// when this component is destroyed or its object is deactivated, but not when the component is disabled.
    ///
    /// A yielded task that has not started runs as part of this one, with no frame lost at either end; one that has
    /// is waited for.
    Base::Task StartTask(Base::Task task);
    void StopAllTasks();

    /// Calls the message handler of that name, or the action, after the updates of the first frame in which the scaled
    /// delay is over. That also happens on an inactive object.
    void CallLater(std::string message, float delaySeconds);
    void CallLater(Base::Action action, float delaySeconds);
    void CancelCalls(std::string_view message);
    void CancelAllCalls();

    /// Calls this component's handler of that name, if it has one, and says whether it has. An error in it is logged.
    bool Receive(std::string_view message);
    bool Receive(std::string_view message, const Base::Variant& argument);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneObject;
    friend class Scheduler;

    // The engine's callbacks. An error in one is logged and the frame goes on.

    /// Once, when the object is first active, even if this component is disabled. The template's fields are set.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    /// Once, while enabled, before the first update; never inside the call that made the component.
    virtual void Start() {}

    // Each frame while enabled. The engine stops calling those that it finds not overridden.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnGui();

    virtual void OnDisable() {}

    /// Only after `OnCreate`. The other components that go at the same time still exist.
    virtual void OnDestroy() {}

    // While the object is active, even if this component is disabled.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    using Filter = bool (*)(const Component&);

    template <class T>
    static Ref<T> Cast(Component* component) {
        return component ? Ref<T>(dynamic_cast<T*>(component), component->GetLifetime()) : Ref<T>();
    }

    Component* FindSibling(Filter filter) const;
    bool Deliver(std::string_view message, const Base::Variant* argument);

    SceneObject* owner = nullptr;
    std::uint64_t creationOrder = 0;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool doomed = false;
    bool ended = false;
    bool hasStartedTasks = false;
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;
    bool wantsGui = true;
};

}  // namespace Motor
