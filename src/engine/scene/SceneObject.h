#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <vector>

namespace Motor {

/// Whether a look-up enters inactive objects.
enum class Inactive { Skip, Include };

/// Whether a message that nobody handles is logged as an error.
enum class Receiver { Optional, Required };

/// A node of the scene tree. Its parent owns it (the scene owns the roots), and it owns its components; everyone else
/// holds a `Ref`. Nothing is freed before the end of a frame, so a plain reference is good for the call it is used in.
/// Main thread only.
class SceneObject final : public Base::Trackable {
public:
    static void Describe(Base::TypeBuilder<SceneObject>& type);

    static constexpr int LayerCount = 32;

    /// Marks the UI camera's object. Its components go first in every phase of the frame.
    static constexpr std::string_view MainCameraTag = "MainCamera";

    /// A new, active object: the last child of `parent`, at its origin, or else a root of the scene.
    static SceneObject& Create(std::string name = {}, const Ref<SceneObject>& parent = nullptr);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string Name;
    std::string Tag;

    /// The names from the root down to here: "Table/Hand/Card".
    std::string Path() const;

    /// Raises `RangeError` outside 0 to 31.
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform; }

    /// Removes the object and all below it at the end of the frame, or of the frame in which the scaled delay is over.
    void Destroy(float delaySeconds = 0);
    bool Doomed() const;

    /// Spares the object, while it is a root, when another scene is loaded.
    void SurviveSceneLoads() { survivesSceneLoads = true; }
    bool SurvivesSceneLoads() const { return survivesSceneLoads; }

    // The tree.

    Ref<SceneObject> Parent() const { return parent; }

    /// Becomes the last child, or with no parent the last root. Raises `ArgumentError` for a parent below itself.
    void SetParent(const Ref<SceneObject>& newParent, Keep keep = Keep::World);

    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const;

    /// A snapshot, so the tree may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;

    /// This object and all below it, depth first, inactive ones included.
    std::vector<Ref<SceneObject>> Subtree();

    /// The descendant at a path of names, active or not: "Hand/Card". ".." goes up, and "." stays.
    Ref<SceneObject> Find(std::string_view path);

    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Components. `T` may be a class, a base class or an interface. Look-ups go in the order of the components, and
    // depth first from this object.

    /// On an active object the component's `OnCreate` and `OnEnable` run inside this call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    Ref<T> GetComponent() const {
        return Component::Cast<T>(FindHere(&Component::Is<T>));
    }

    template <class T>
    T& GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    template <class T = Component>
    std::vector<Ref<T>> GetComponents() const {
        return CastAll<T>(CollectHere(&Component::Is<T>));
    }

    /// This object is always searched; `Inactive::Skip` leaves out the descendants that are switched off.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return Component::Cast<T>(FindBelow(&Component::Is<T>, inactive));
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Component*> found;
        CollectBelow(&Component::Is<T>, inactive, found);
        return CastAll<T>(found);
    }

    /// On this object or its nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        return Component::Cast<T>(FindAbove(&Component::Is<T>));
    }

    /// Calls the handler of that name (see `TypeBuilder::Message`) on each component in order, enabled or not, and says
    /// whether there was any. A handler without parameters also takes a message with an argument. Only
    /// components whose class has been added to the `Base::TypeRegistry` are sure to be heard.
    bool SendMessage(std::string_view message, Receiver receiver = Receiver::Optional);
    bool SendMessage(std::string_view message, const Base::Variant& argument, Receiver receiver = Receiver::Optional);

private:
    friend class Component;
    friend class Lifecycle;
    friend class Scene;
    friend class Transform;

    using Filter = Component::Filter;
    using Siblings = std::vector<std::unique_ptr<SceneObject>>;

    explicit SceneObject(std::string name);

    template <class T>
    static std::vector<Ref<T>> CastAll(const std::vector<Component*>& found) {
        std::vector<Ref<T>> cast;
        cast.reserve(found.size());
        for (Component* component : found)
            cast.push_back(Component::Cast<T>(component));
        return cast;
    }

    Component* FindHere(Filter filter) const;
    Component* FindBelow(Filter filter, Inactive inactive) const;
    Component* FindAbove(Filter filter) const;
    std::vector<Component*> CollectHere(Filter filter) const;
    void CollectBelow(Filter filter, Inactive inactive, std::vector<Component*>& found) const;

    bool Send(std::string_view message, const Base::Variant* argument, Receiver receiver);
    void MoveUnder(SceneObject* newParent);
    Siblings& GetSiblings() const;
    std::unique_ptr<SceneObject> Detach();
    std::unique_ptr<Component> Detach(const Component& component);
    void RefreshActivity();
    void InheritActivity(std::vector<Component*>& affected);

    SceneObject* parent = nullptr;
    Siblings children;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transform = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool survivesSceneLoads = false;
    bool dormant = false;  ///< Set on `Scene::Backstage` alone.
};

}  // namespace Motor
