#pragma once

#include "base/Delegate.h"
#include "engine/resources/bundles/BundleManifest.h"
#include "engine/resources/bundles/BundleRequest.h"

/// Loads the bundles that ship in the assets' folder "Bundles", each once, and registers them with `PrefabLoader`. A
/// bundle's full name is its name, and a point and its variant if it has one. Failures are logged and give null; a
/// later request tries again. Main thread only.
namespace Zarel::Util::AssetBundleLoader {

using Callback = Base::Delegate<void(const std::shared_ptr<Motor::Bundle>&)>;
using ManifestList = std::vector<std::shared_ptr<Motor::BundleManifest>>;

inline constexpr std::string_view AssetBundleLocalFolder = "local/";    ///< Loaded at start-up.
inline constexpr std::string_view AssetBundleManualFolder = "manual/";  ///< Loaded on request.
inline constexpr std::string_view AssetBundleLocalScenes = "local/scenes";

float DefaultAssetBundleScale();
void SetDefaultAssetBundleScale(float scale);
/// Chooses the smallest built scale at which art drawn for that screen height is not enlarged; 10 if there is none.
void SetDesignResolution(int designResolution);
/// The scale in per cent: "150", "133_3".
std::string GetScaleVariant();

/// Reads the manifests, unless that has been done.
Base::Task LoadAssetBundleManifest();
/// None until they have been read. Those that could not be are left out.
const std::optional<ManifestList>& GetAssetBundleManifests();
/// All zeros unless a manifest lists the full name.
Motor::ContentHash GetAssetBundleHash(std::string_view assetBundleName);

/// Requests for a bundle that is on its way share that load, and get null if its task is stopped. The name may also be
/// an http or https address.
Base::Task LoadAssetBundle(std::string name, std::string variant = {}, Callback callback = {});
Base::Task LoadScaledAssetBundle(std::string name, Callback callback = {});

std::shared_ptr<Motor::Bundle> GetAssetBundle(std::string_view name, std::string_view variant = {});
std::shared_ptr<Motor::Bundle> GetScaledAssetBundle(std::string_view name);
/// The load under way for that full name, or else for its variant at the current scale.
std::shared_ptr<Motor::BundleRequest> GetLoadingAssetBundle(std::string_view name);

std::string AssetBundleRootURL();
std::string GetAssetBundleURL(std::string_view name, std::string_view variant = {});

/// Once the manifests have been read, forgets them and unloads every bundle.
void Reset();

}  // namespace Zarel::Util::AssetBundleLoader
