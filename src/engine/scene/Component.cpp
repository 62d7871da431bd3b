/*
 * Holds what components do on their own behalf, most of it passed on. `Lifecycle` decides when
 * callbacks run and when the component goes, while `Scheduler` keeps its tasks and delayed calls.
 * Messages by name are looked up through reflection in `Deliver`.
 */
#include "engine/scene/Component.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/TypeName.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"

#include <fmt/core.h>

namespace Motor {

using Base::Audience;

void Component::Describe(Base::TypeBuilder<Component>& type) {
    type.For(Audience::Templates | Audience::Console).Property("Enabled", &Component::Enabled, &Component::SetEnabled);
}

Component::~Component() = default;

SceneObject& Component::Object() const {
    // `owner` is still null while the constructor runs, so a call from there ends here.
    if (!owner)
        throw Base::NullError(Base::TypeName(typeid(*this)) + " is on no object; make it with AddComponent");
    return *owner;
}

Transform& Component::GetTransform() const {
    return Object().GetTransform();
}

Component* Component::FindSibling(Filter filter) const {
    return Object().FindHere(filter);
}

void Component::SetEnabled(bool value) {
    // Before `OnCreate` only the flag changes; `Lifecycle` reads it once the object is first
    // active. Setting the same value again calls nothing.
    if (std::exchange(enabled, value) != value && created)
        Lifecycle::Instance().Reconcile(*this);
}

// Dooming a transform takes its whole object along, with everything below it.
void Component::Destroy(float delaySeconds) {
    // The wait is the transform's, out of reach of this component's `CancelAllCalls`.
    if (delaySeconds > 0)
        GetTransform().CallLater({this, [this] { Destroy(); }}, delaySeconds);
    else
        Lifecycle::Instance().Doom(*this);
}

bool Component::Doomed() const {
    return doomed || Object().Doomed();
}

Base::Task Component::StartTask(Base::Task task) {
    // Set first, because the task's first step runs at once and may itself call `StopAllTasks`,
    // which does nothing without the flag.
    hasStartedTasks = true;
    Scheduler::Instance().StartTask(*this, task);
    return task;
}

void Component::StopAllTasks() {
    if (std::exchange(hasStartedTasks, false))
        Scheduler::Instance().StopTasks(*this);
}

void Component::CallLater(std::string message, float delaySeconds) {
    // The action keeps its own copy of the name, as the original is moved into the scheduler
    // below.
    const auto deliver = [this, message] {
        if (!Receive(message))
            Log::Error(
                fmt::format("{} has no handler for the delayed call \"{}\"", Base::TypeName(typeid(*this)), message));
    };
    Scheduler::Instance().CallLater(*this, std::move(message), deliver, delaySeconds);
}

void Component::CallLater(Base::Action action, float delaySeconds) {
    Scheduler::Instance().CallLater(*this, {}, std::move(action), delaySeconds);
}

void Component::CancelCalls(std::string_view message) {
    Scheduler::Instance().CancelCalls(*this, message);
}

void Component::CancelAllCalls() {
    Scheduler::Instance().CancelCalls(*this, std::nullopt);
}

bool Component::Receive(std::string_view message) {
    return Deliver(message, nullptr);
}

bool Component::Receive(std::string_view message, const Base::Variant& argument) {
    return Deliver(message, &argument);
}

bool Component::Deliver(std::string_view message, const Base::Variant* argument) {
    const auto self = Base::ObjectRef::To(*this);
    const Base::Method* handler = self.GetType().FindMethod(message, Audience::Messages);
    if (!handler)
        return false;
    // A handler without parameters is still called, and the argument is dropped.
    const bool passArgument = argument && !handler->Parameters.empty();
    Log::Guard([&] { handler->Invoke(self, {argument, passArgument ? 1u : 0u}); });
    // True even if the handler raised an error, which `Log::Guard` has logged.
    return true;
}

// Reached only in classes that do not override it. The cleared flag makes `Lifecycle::Run` drop
// the component from this phase after one call; the two below work alike.
void Component::Update() {
    wantsUpdate = false;
}

void Component::LateUpdate() {
    wantsLateUpdate = false;
}

void Component::OnGui() {
    wantsGui = false;
}

}  // namespace Motor
