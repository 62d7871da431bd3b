/*
 * Keeps the root objects and swaps them when another scene is asked for. Load only notes the wish;
 * LoadIfAsked takes it up, and Replace builds the new objects inactive below the backstage object,
 * has Lifecycle free the old roots, and only then moves the arrivals among the roots and wakes
 * them. The look-ups go through SceneObject's own searches, but test each root's switch here,
 * because those searches do not test the object they start from.
 */
#include "engine/scene/Scene.h"

#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneFile.h"
#include "engine/scene/Lifecycle.h"

#include <utility>

namespace Motor {

struct Scene::PendingLoad : Base::Operation {
    bool IsDone() const override { return Done; }

    std::string SceneName;
    bool Done = false;
};

Scene& Scene::Instance() {
    return Base::Services::Get<Scene>();
}

// Requests made before the swap share one operation: after Load("A") and Load("B") both callers
// hold the same pointer, and B is loaded.
std::shared_ptr<Base::Operation> Scene::Load(std::string sceneName) {
    if (!pendingLoad)
        pendingLoad = std::make_shared<PendingLoad>();
    pendingLoad->SceneName = std::move(sceneName);
    return pendingLoad;
}

void Scene::LoadIfAsked() {
    // Taken out before the swap, so that a Load from a callback inside Replace becomes a request
    // of its own.
    if (const auto load = std::exchange(pendingLoad, nullptr)) {
        Log::Guard([&] { Replace(load->SceneName); });
        // Set after a failed swap too, so that nobody waits forever; done does not mean shown.
        load->Done = true;
    }
}

void Scene::Replace(const std::string& sceneName) {
    // Built first, so that a broken file costs nothing of what is on the screen.
    const std::shared_ptr<SceneFile> file = SceneFile::Find(sceneName);
    // The screens that the scene names but does not show are read once its first frame is on the screen.
    SceneObject& crate = [&]() -> SceneObject& {
        const Template::PutOff later;
        return file->Instantiate(Backstage());
    }();
    crate.Destroy();

    // The arrivals leave the crate before the doomed are freed, since a doomed parent takes its
    // children along. They stay below the inactive backstage, so their activity needs no refresh
    // yet.
    const std::vector<Ref<SceneObject>> arrivals = crate.Children();
    for (const Ref<SceneObject>& arrival : arrivals)
        arrival->MoveUnder(&Backstage());
    for (const auto& root : roots)
        if (!root->survivesSceneLoads)
            root->Destroy();
    Lifecycle::Instance().DestroyDoomed();

    name = file->Name;
    announced = false;

    // All are in place before the first is created, so that they can find each other.
    std::vector<Component*> awakened;
    for (const Ref<SceneObject>& arrival : arrivals) {
        arrival->MoveUnder(nullptr);
        arrival->InheritActivity(awakened);
    }
    Lifecycle::Instance().Reconcile(awakened);
}

void Scene::AnnounceIfNew() {
    if (!std::exchange(announced, true))
        Log::Info("Showing scene " + name);
}

SceneObject& Scene::Backstage() {
    if (offStage.empty()) {
        SceneObject& backstage = SceneObject::Create("Backstage");
        // Create has put the object among the roots, and Detach looks there only while `dormant`
        // is unset. The flag must therefore come after this line.
        offStage.push_back(backstage.Detach());
        backstage.dormant = true;
        backstage.RefreshActivity();
    }
    return *offStage.front();
}

void Scene::OnShutdown() {
    // A farewell may make new objects, and theirs may again; there has to be an end.
    constexpr int MaxRounds = 8;
    for (int round = 0; round < MaxRounds; ++round) {
        for (const SceneObject::Siblings* objects : {&roots, &offStage})
            for (const auto& object : *objects)
                object->Destroy();
        Lifecycle::Instance().DestroyDoomed();
    }
}

std::vector<Ref<SceneObject>> Scene::Roots() const {
    std::vector<Ref<SceneObject>> snapshot;
    for (const auto& root : roots)
        snapshot.emplace_back(*root);
    return snapshot;
}

Ref<SceneObject> Scene::Find(std::string_view path) const {
    // For "Table/Hand" this is "Table", and the rest, "/Hand", goes to the object's own Find,
    // which takes the empty first part as itself. If the rest leads nowhere or to an inactive
    // object, the next "Table" is tried.
    const std::string_view first = path.substr(0, path.find('/'));
    for (SceneObject* object : ActiveObjects())
        if (object->Name == first)
            if (auto found = object->Find(path.substr(first.size())); found && found->ActiveInHierarchy())
                return found;
    return nullptr;
}

std::vector<Ref<SceneObject>> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> tagged;
    for (SceneObject* object : ActiveObjects())
        if (object->Tag == tag)
            tagged.emplace_back(object);
    return tagged;
}

Component* Scene::FindFirst(Component::Filter filter) const {
    for (const auto& root : roots)
        if (root->activeSelf)
            if (Component* found = root->FindBelow(filter, Inactive::Skip))
                return found;
    return nullptr;
}

std::vector<Component*> Scene::Collect(Component::Filter filter, Inactive inactive) const {
    std::vector<Component*> found;
    for (const auto& root : roots)
        if (root->activeSelf || inactive == Inactive::Include)
            root->CollectBelow(filter, inactive, found);
    return found;
}

std::vector<SceneObject*> Scene::ActiveObjects() const {
    // Matches an object's own transform and nothing else, so each object is listed once.
    const auto isTransform = [](const Component& component) { return &component == &component.GetTransform(); };
    std::vector<SceneObject*> objects;
    for (const Component* transform : Collect(isTransform, Inactive::Skip))
        objects.push_back(&transform->Object());
    return objects;
}

}  // namespace Motor
