/*
 * Answers requests for assets by name and class. The public functions wrap a request in a
 * `PrefabLoadTask`, `PrefabLoadPerformer` runs it, and `Find` searches the registered bundles
 * before the built-in resources. `AddAssetBundle` and `RemoveAssetBundle` maintain the shared
 * `Registry` that this search reads, so a bundle must be registered before a load runs if its
 * assets are to be found. A failed search still calls back, with null.
 */
#include "content/PrefabLoader.h"

#include "base/Services.h"
#include "base/text/Format.h"
#include "content/bundles/ContentNames.h"
#include "engine/resources/Resources.h"
#include "engine/resources/bundles/Bundle.h"
#include "foundation/threading/MultiCallbackTaskPerformer.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>

namespace Zarel::Util::PrefabLoader {
namespace {

using AssetPtr = std::shared_ptr<Motor::Asset>;

// A bundle sits in one list at most, chosen by whether it has scene paths, and only once. The
// order of `AssetBundles` matters: if two bundles hold the same name, the one added earlier wins.
struct Registry {
    static Registry& Instance() { return Base::Services::Get<Registry>(); }

    std::vector<std::shared_ptr<Motor::Bundle>> AssetBundles;
    std::vector<std::shared_ptr<Motor::Bundle>> SceneBundles;
};

// The key by which requests are joined. A blocking request can therefore join an asynchronous one,
// and is then answered at that one's pace.
struct PrefabLoadTask {
    std::string AssetName;
    Motor::AssetKind TypeToLoad;
    bool Asynchronous;  ///< Makes no difference to equality.

    const std::string& ToString() const { return AssetName; }
    bool operator==(const PrefabLoadTask& other) const {
        return AssetName == other.AssetName && TypeToLoad.Type == other.TypeToLoad.Type;
    }

    // Draws on the same two fields as `operator==`, because equal tasks must have equal hashes.
    struct Hash {
        std::size_t operator()(const PrefabLoadTask& task) const {
            return std::hash<std::string>()(task.AssetName) ^ task.TypeToLoad.Type.hash_code();
        }
    };
};

AssetPtr FindInBundles(const std::string& rootName, const Motor::AssetKind& kind) {
    for (const auto& bundle : Registry::Instance().AssetBundles) {
        // The `try` is inside the loop so that a bundle that throws is logged and the search goes
        // on with the next.
        try {
            if (AssetPtr asset = bundle->Load(rootName, kind))
                return asset;
        } catch (const std::exception& error) {
            Motor::Log::Error(Base::Format("NullReferenceException trying to load asset \"{0}\" from bundle {1}",
                                           rootName, bundle->Name()));
            Motor::Log::Exception(error);
        }
    }
    return nullptr;
}

AssetPtr Find(const std::string& name, const Motor::AssetKind& kind) {
    if (LeavesItsFolder(name))
        return nullptr;
    // "ui/Panel" is looked up as "Panel". Without a slash `rfind` gives `npos`, and adding 1 wraps
    // to 0, which keeps the whole name.
    AssetPtr asset = FindInBundles(name.substr(name.rfind('/') + 1), kind);
    if (!asset)
        Motor::Log::Guard([&] { asset = Motor::Resources::Store().Load(name, kind); });
    return asset;
}

class PrefabLoadPerformer : public MultiCallbackTaskPerformer<PrefabLoadTask, AssetPtr, PrefabLoadTask::Hash> {
    Base::Task DoPerformTask(PrefabLoadTask task, ResultCallback loadedCallback) override {
        // Only an asynchronous load may yield here: `LoadObject` reads its result as soon as it
        // has started the load.
        if (task.Asynchronous)
            co_yield Base::NextFrame{};
        const AssetPtr asset = Find(task.AssetName, task.TypeToLoad);
        if (!asset)
            Motor::Log::Assertion(Base::Format(
                "Unable to load a game object named \"{0}\" from any asset bundle or resources.", task.AssetName));
        // Runs for null too, as the callers would otherwise never learn that the load has ended.
        loadedCallback(asset);
    }
};

}  // namespace

void AddAssetBundle(std::shared_ptr<Motor::Bundle> bundle) {
    if (!bundle) {
        Motor::Log::Warning("Null asset bundles cannot be added to PrefabLoader");
        return;
    }
    Registry& registry = Registry::Instance();
    auto& bundles = bundle->ScenePaths().empty() ? registry.AssetBundles : registry.SceneBundles;
    if (std::ranges::find(bundles, bundle) == bundles.end())
        bundles.push_back(std::move(bundle));
}

void RemoveAssetBundle(const std::shared_ptr<Motor::Bundle>& bundle) {
    // Erasing from both lists spares a check of the bundle's kind. A bundle that was never added
    // changes nothing.
    std::erase(Registry::Instance().AssetBundles, bundle);
    std::erase(Registry::Instance().SceneBundles, bundle);
}

std::vector<std::string> GetScenes() {
    std::vector<std::string> scenes;
    for (const auto& bundle : Registry::Instance().SceneBundles)
        std::ranges::move(bundle->ScenePaths(), std::back_inserter(scenes));
    return scenes;
}

std::vector<std::string> GetPrefabs() {
    // Compares the end of the path exactly, case included, and with the first extension only.
    const auto isTemplate = [](const std::string& path) { return path.ends_with(Motor::Template::Extensions[0]); };
    std::vector<std::string> prefabs;
    for (const auto& bundle : Registry::Instance().AssetBundles)
        std::ranges::copy_if(bundle->AssetPaths(), std::back_inserter(prefabs), isTemplate);
    return prefabs;
}

Base::Task LoadFrameTask(std::string name, Motor::AssetKind kind, LoadCallback<Motor::Asset> callback,
                         bool asynchronous) {
    return Base::Services::Get<PrefabLoadPerformer>().PerformTask({std::move(name), kind, asynchronous},
                                                                  std::move(callback));
}

AssetPtr LoadObject(std::string name, Motor::AssetKind kind) {
    // Not a local: a load that was joined answers after this call has returned.
    const auto result = std::make_shared<AssetPtr>();
    // With `false` a load of its own fills `result` during `StartLoad`. If it joined another,
    // `result` is still null at the return.
    StartLoad(LoadFrameTask(
        std::move(name), kind, [result](const AssetPtr& asset) { *result = asset; }, false));
    return *result;
}

void StartLoad(Base::Task load) {
    ThreadingUtil::Instance().RunLater(std::move(load));
}

void Load(std::string name, LoadCallback<Motor::Template> callback, bool asynchronous) {
    LoadObject<Motor::Template>(std::move(name), std::move(callback), asynchronous);
}

}  // namespace Zarel::Util::PrefabLoader
