#pragma once

#include "base/Delegate.h"
#include "base/Task.h"
#include "engine/resources/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Motor {
class Bundle;
}

/// Finds assets by name: in the registered bundles by the name's last part, first registered first, and then among the
/// built-in resources by the whole name. What cannot be loaded is logged and comes out as null. Requests for the same
/// name and class share one load. Main thread only.
namespace Zarel::Util::PrefabLoader {

template <class T>
using LoadCallback = Base::Delegate<void(const std::shared_ptr<T>&)>;

void AddAssetBundle(std::shared_ptr<Motor::Bundle> bundle);
void RemoveAssetBundle(const std::shared_ptr<Motor::Bundle>& bundle);

/// The paths of the scenes in the registered bundles.
std::vector<std::string> GetScenes();
/// The paths of the templates in those that hold no scene.
std::vector<std::string> GetPrefabs();

/// The forms that the typed ones below come down to.
Base::Task LoadFrameTask(std::string name, Motor::AssetKind kind, LoadCallback<Motor::Asset> callback,
                         bool asynchronous);
std::shared_ptr<Motor::Asset> LoadObject(std::string name, Motor::AssetKind kind);
void StartLoad(Base::Task load);

/// A load for the caller to run. An asynchronous one answers in a later frame, and any other in its first step, unless
/// it has joined a load under way.
template <class T>
Base::Task LoadFrameTask(std::string name, LoadCallback<T> callback, bool asynchronous) {
    const auto answer = [callback](const std::shared_ptr<Motor::Asset>& asset) {
        if (callback)
            callback(std::static_pointer_cast<T>(asset));
    };
    return LoadFrameTask(std::move(name), Motor::AssetKind::Of<T>(), answer, asynchronous);
}

/// Starts that load at once.
template <class T>
void LoadObject(std::string name, LoadCallback<T> callback, bool asynchronous) {
    StartLoad(LoadFrameTask<T>(std::move(name), std::move(callback), asynchronous));
}

void Load(std::string name, LoadCallback<Motor::Template> callback, bool asynchronous);

/// Also null while an asynchronous load of the same asset is under way.
template <class T>
std::shared_ptr<T> LoadObject(std::string name) {
    return std::static_pointer_cast<T>(LoadObject(std::move(name), Motor::AssetKind::Of<T>()));
}

/// A component of the template's root, for reading.
template <class T>
Motor::Ref<T> GetPrefabComponent(std::string name) {
    const auto prefab = LoadObject<Motor::Template>(std::move(name));
    return prefab ? prefab->Prototype().GetComponent<T>() : nullptr;
}

}  // namespace Zarel::Util::PrefabLoader
