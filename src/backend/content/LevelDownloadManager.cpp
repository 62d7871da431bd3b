/*
 * Tells which levels the registered bundles hold and whether a fetch may start, and fetches a
 * level's bundle from the backend or from a local bundle. `LevelDownloadManager` calls these
 * functions for its own level type, and both loaders answer through the delegate that they are
 * given.
 */
#include "backend/content/LevelDownloadManager.h"

#include "backend/content/RemoteBundleManager.h"
#include "base/text/Text.h"
#include "content/PrefabLoader.h"
#include "content/bundles/AssetBundleLoader.h"
#include "engine/resources/bundles/Bundle.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/threading/ThreadingUtil.h"

#include <filesystem>

namespace Zarel::Util::LevelDownloads {

std::string LowerCase(std::string_view text) {
    return Base::ToLowerAscii(text);
}

std::set<std::string> LoadedLevelNames(bool levelsAreScenes) {
    std::set<std::string> names;
    for (const std::string& path : levelsAreScenes ? PrefabLoader::GetScenes() : PrefabLoader::GetPrefabs())
        names.insert(LowerCase(std::filesystem::path(path).stem().string()));
    return names;
}

// The cache is asked before the network, so a cached bundle passes even under `Never`. An uncached
// one under `WifiOnly` passes on a local area network and fails on any other connection.
bool MayDownload(LevelDownloadAllowance allowance, const RemoteContentIdentifier& identifier) {
    return allowance == LevelDownloadAllowance::Always || RemoteBundleManager::Instance().IsCached(identifier) ||
           (allowance == LevelDownloadAllowance::WifiOnly &&
            ApplicationUtils::InternetReachability() == Platform::NetworkReachability::ReachableViaLocalAreaNetwork);
}

void LoadRemote(const RemoteContentIdentifier& identifier, std::shared_ptr<IGetContentDelegate> callback) {
    RemoteBundleManager::Instance().GetContentAsync(identifier, std::move(callback), GetContentTimeout);
}

void LoadLocalDeferredLevel(const std::string& assetBundleName, std::shared_ptr<IGetContentDelegate> callback) {
    // The lambda owns the delegate, so it stays alive until the load reports.
    ThreadingUtil::Instance().RunLater(AssetBundleLoader::LoadAssetBundle(
        assetBundleName, {}, [callback = std::move(callback)](const std::shared_ptr<Motor::Bundle>& bundle) {
            if (bundle)
                callback->ContentRetrieved(bundle, RemoteContentToken(JSONObject{{"contentURL", ""}}));
            else
                callback->ContentNotRetrieved("The bundle could not be loaded");
        }));
}

}  // namespace Zarel::Util::LevelDownloads
