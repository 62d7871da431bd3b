// The operations of SceneObject that only read the tree.

#include "base/Errors.h"
#include "engine/scene/SceneObject.h"

#include <fmt/core.h>

#include <algorithm>

namespace Motor {

// Climbs from here to the root, so the cost grows with the depth and not with the size of the
// tree.
bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw Base::RangeError(fmt::format("\"{}\" has no child {}", Path(), index));
    return *children[static_cast<std::size_t>(index)];
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children)
        snapshot.emplace_back(*child);
    return snapshot;
}

std::vector<Ref<SceneObject>> SceneObject::Subtree() {
    std::vector<Ref<SceneObject>> objects{this};
    for (const auto& child : children)
        std::ranges::move(child->Subtree(), std::back_inserter(objects));
    return objects;
}

// Takes one part of the path and leaves the rest to the object it leads to: "Hand/Card" looks up
// "Hand" here and "Card" there.
Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);

    SceneObject* next = nullptr;
    // An empty part stays here, so "/Hand" and "Hand/" both lead to "Hand". ".." on a root gives
    // null, which ends the look-up. Of children with the same name only the first is followed,
    // even if the rest of the path exists only below the second.
    if (first.empty() || first == ".")
        next = this;
    else if (first == "..")
        next = parent;
    else if (const auto child = std::ranges::find(children, first, &SceneObject::Name); child != children.end())
        next = child->get();

    // The test for `npos` also ends the recursion: `npos + 1` wraps to 0 and would pass the whole
    // path on again.
    return next && slash != path.npos ? next->Find(path.substr(slash + 1)) : next;
}

Component* SceneObject::FindHere(Filter filter) const {
    for (const auto& component : components)
        if (filter(*component))
            return component.get();
    return nullptr;
}

// Does not test this object's own switch, so callers that care must do so first. A child that is
// switched off hides its whole branch, including descendants whose own switch is on.
Component* SceneObject::FindBelow(Filter filter, Inactive inactive) const {
    if (Component* found = FindHere(filter))
        return found;
    for (const auto& child : children)
        if (child->activeSelf || inactive == Inactive::Include)
            if (Component* found = child->FindBelow(filter, inactive))
                return found;
    return nullptr;
}

Component* SceneObject::FindAbove(Filter filter) const {
    Component* found = FindHere(filter);
    return found || !parent ? found : parent->FindAbove(filter);
}

std::vector<Component*> SceneObject::CollectHere(Filter filter) const {
    std::vector<Component*> found;
    for (const auto& component : components)
        if (filter(*component))
            found.push_back(component.get());
    return found;
}

// Appends to `found` without clearing it, so one list can gather several branches. The order is
// that of FindBelow, which would return the first component added here.
void SceneObject::CollectBelow(Filter filter, Inactive inactive, std::vector<Component*>& found) const {
    for (const auto& component : components)
        if (filter(*component))
            found.push_back(component.get());
    for (const auto& child : children)
        if (child->activeSelf || inactive == Inactive::Include)
            child->CollectBelow(filter, inactive, found);
}

}  // namespace Motor
