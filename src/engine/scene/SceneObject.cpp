/*
 * Builds and changes the scene tree and keeps each object's activity in step with it. Ownership
 * lies in the sibling lists: an object is moved by taking its pointer out of the list that
 * GetSiblings names and putting it into another. Changes that can switch objects on or off first
 * update the whole branch and gather the components concerned, and then hand them to Lifecycle in
 * one go, so callbacks meet a finished tree.
 */
#include "engine/scene/SceneObject.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <fmt/core.h>

#include <algorithm>

namespace Motor {
namespace {

template <class Owned>
auto PlaceOf(std::vector<std::unique_ptr<Owned>>& owners, const Owned* wanted) {
    return std::ranges::find(owners, wanted, &std::unique_ptr<Owned>::get);
}

// `wanted` must be in the list, as the place found is used unchecked. The others keep their order.
template <class Owned>
std::unique_ptr<Owned> TakeOut(std::vector<std::unique_ptr<Owned>>& owners, const Owned* wanted) {
    const auto place = PlaceOf(owners, wanted);
    std::unique_ptr<Owned> taken = std::move(*place);
    owners.erase(place);
    return taken;
}

}  // namespace

void SceneObject::Describe(Base::TypeBuilder<SceneObject>& type) {
    type.For(Base::Audience::Console)
        .Field("Name", &SceneObject::Name)
        .Field("Tag", &SceneObject::Tag)
        .Property("Layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("Active", &SceneObject::ActiveSelf, &SceneObject::SetActive);
}

SceneObject::SceneObject(std::string name) : Name(std::move(name)) {}

SceneObject::~SceneObject() {
    Expire();
}

SceneObject& SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    std::unique_ptr<SceneObject> made(new SceneObject(std::move(name)));
    made->parent = parent.Get();
    // Set directly, as there are no children or components yet to be told of it.
    made->activeInHierarchy = !parent || parent->activeInHierarchy;

    auto transform = std::make_unique<Transform>();
    transform->started = true;  // It has no callbacks, so the frame need not look at it.
    made->transform = transform.get();
    made->Attach(std::move(transform));

    Siblings& siblings = made->GetSiblings();
    return *siblings.emplace_back(std::move(made));
}

// Stops below the backstage object, so what is built there has the same path as it will have in
// the scene.
std::string SceneObject::Path() const {
    return parent && !parent->dormant ? parent->Path() + '/' + Name : Name;
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= LayerCount)
        throw Base::RangeError(fmt::format("There is no layer {}; they go from 0 to {}", value, LayerCount - 1));
    layer = value;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) != active)
        RefreshActivity();
}

void SceneObject::RefreshActivity() {
    std::vector<Component*> affected;
    InheritActivity(affected);
    // Whatever has changed in this branch changed the same way as this object, so one test serves
    // for all. If nothing changed, the list is empty.
    if (!activeInHierarchy)
        for (Component* component : affected)
            component->StopAllTasks();
    Lifecycle::Instance().Reconcile(affected);
}

void SceneObject::InheritActivity(std::vector<Component*>& affected) {
    const bool active = activeSelf && !dormant && (!parent || parent->activeInHierarchy);
    // A child's activity depends on its own switch and on this result, so where the result stays
    // the same nothing below can differ. Switching off an object below an inactive parent ends
    // here, with nothing gathered.
    if (std::exchange(activeInHierarchy, active) == active)
        return;
    for (const auto& component : components)
        affected.push_back(component.get());
    for (const auto& child : children)
        child->InheritActivity(affected);
}

void SceneObject::Destroy(float delaySeconds) {
    transform->Destroy(delaySeconds);
}

// Asks the ancestors too, because only the transform of the object that was destroyed carries the
// mark, not those below it.
bool SceneObject::Doomed() const {
    return transform->doomed || (parent && parent->Doomed());
}

void SceneObject::SetParent(const Ref<SceneObject>& newParent, Keep keep) {
    if (newParent == parent)
        return;
    // IsWithin also holds for the object itself, so this refuses both itself and its descendants
    // and keeps the tree free of loops.
    if (newParent && newParent->IsWithin(*this))
        throw Base::ArgumentError(fmt::format("\"{}\" cannot be put below itself", Path()));

    // Read before the move, while the old parent still determines them.
    const Vector3 position = transform->Position();
    const Quaternion rotation = transform->Rotation();
    const Vector3 scale = transform->WorldScale();
    MoveUnder(newParent.Get());
    if (keep == Keep::World) {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        transform->SetWorldScale(scale);
    }
    // Comes last, so that callbacks set off by the new parent's activity find the object already
    // in its final position.
    RefreshActivity();
}

// Detach has to run before `parent` changes, since the parent decides which list is searched.
// Activity is left as it was; a caller whose move may change it must refresh it afterwards.
void SceneObject::MoveUnder(SceneObject* newParent) {
    std::unique_ptr<SceneObject> self = Detach();
    parent = newParent;
    GetSiblings().push_back(std::move(self));
    transform->Invalidate();
}

SceneObject::Siblings& SceneObject::GetSiblings() const {
    if (parent)
        return parent->children;
    return dormant ? Scene::Instance().offStage : Scene::Instance().roots;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    return TakeOut(GetSiblings(), this);
}

int SceneObject::SiblingIndex() const {
    Siblings& siblings = GetSiblings();
    return static_cast<int>(PlaceOf(siblings, this) - siblings.begin());
}

// The index counts the list without this object. In A, B, C, moving A to 1 leaves B, C and gives
// B, A, C; an index of 9 is clamped to 2 and gives B, C, A.
void SceneObject::SetSiblingIndex(int index) {
    std::unique_ptr<SceneObject> self = Detach();
    Siblings& siblings = GetSiblings();
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Lifecycle& lifecycle = Lifecycle::Instance();
    // Refers to the component, not to its slot in the list, so it stays good if a callback in
    // Reconcile attaches more. Owner and creation order are set before that call because OnCreate
    // may run in it.
    Component& attached = *components.emplace_back(std::move(component));
    attached.owner = this;
    attached.creationOrder = lifecycle.NextCreationOrder();
    lifecycle.Reconcile(attached);
    return attached;
}

std::unique_ptr<Component> SceneObject::Detach(const Component& component) {
    return TakeOut(components, &component);
}

bool SceneObject::SendMessage(std::string_view message, Receiver receiver) {
    return Send(message, nullptr, receiver);
}

bool SceneObject::SendMessage(std::string_view message, const Base::Variant& argument, Receiver receiver) {
    return Send(message, &argument, receiver);
}

bool SceneObject::Send(std::string_view message, const Base::Variant* argument, Receiver receiver) {
    const std::string name(message);  // A handler may overwrite the text that `message` views.
    bool received = false;
    // Walks a list of its own, so handlers may attach components meanwhile; those do not get this
    // message. `|=` still calls Deliver after a component has answered.
    for (Component* component : CollectHere(&Component::Is<Component>))
        received |= component->Deliver(name, argument);
    if (!received && receiver == Receiver::Required)
        Log::Error(fmt::format("Nothing on \"{}\" handles the message \"{}\"", Path(), name));
    return received;
}

}  // namespace Motor
