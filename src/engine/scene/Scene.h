#pragma once

#include "engine/scene/SceneObject.h"

namespace Motor {

/// All the scene objects there are: those of the loaded scene, and those that survived from earlier ones.
class Scene {
public:
    static Scene& Instance();

    /// Empty until a scene has been loaded.
    const std::string& Name() const { return name; }

    /// Replaces the scene before the next frame by the one of that name in a loaded bundle, or else by the resource
    /// "scenes/<name>". The last request wins. If the scene is missing or broken that is logged, and the old one stays.
    std::shared_ptr<Base::Operation> Load(std::string sceneName);

    std::vector<Ref<SceneObject>> Roots() const;

    /// The first active object of that name, depth first. The name may go on as a path: "Table/Hand".
    Ref<SceneObject> Find(std::string_view path) const;

    /// Active objects only.
    std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) const;

    /// Components of active objects, enabled or not.
    template <class T>
    Ref<T> FindComponent() const {
        return Component::Cast<T>(FindFirst(&Component::Is<T>));
    }

    template <class T>
    std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) const {
        return SceneObject::CastAll<T>(Collect(&Component::Is<T>, inactive));
    }

    /// An object outside the scene that is never active: what is put below it can be built or read without running.
    SceneObject& Backstage();

    /// Destroys every object while the other services still exist.
    void OnShutdown();

private:
    friend class Engine;
    friend class SceneObject;

    struct PendingLoad;

    void LoadIfAsked();
    void Replace(const std::string& sceneName);
    void AnnounceIfNew();

    Component* FindFirst(Component::Filter filter) const;
    std::vector<Component*> Collect(Component::Filter filter, Inactive inactive) const;
    std::vector<SceneObject*> ActiveObjects() const;

    std::string name;
    SceneObject::Siblings roots;
    SceneObject::Siblings offStage;  ///< Holds the backstage object alone.
    std::shared_ptr<PendingLoad> pendingLoad;
    bool announced = true;
};

}  // namespace Motor
