/*
 * Brings in the bundle manifests and then loads the local bundles one after another, in a task
 * that yields on each load. Start skips this when the manifests are already there, and
 * FinishedLoading is told which of the two cases it was. StartLoad and LoadLocalAssetBundles are
 * virtual, so a subclass can put steps around them and keep the rest.
 */
#include "content/startup/LoadMainAssets.h"

#include "base/Reflection.h"
#include "content/bundles/AssetBundleLoader.h"

#include <algorithm>

namespace Zarel::Util {
namespace {

struct ListedBundle {
    std::string Name;
    bool HasVariants;

    bool operator==(const ListedBundle&) const = default;
};

/// Those that have variants come first, each once under its base name.
std::vector<ListedBundle> ListBundles(const AssetBundleLoader::ManifestList& manifests) {
    std::vector<std::string> variants;
    for (const auto& manifest : manifests)
        std::ranges::copy(manifest->AllBundlesWithVariant(), std::back_inserter(variants));

    std::vector<ListedBundle> bundles;
    // The text after the last dot is the variant, so "local/ui.hd" and "local/ui.sd" both give
    // "local/ui", which is added once.
    for (const std::string& variant : variants)
        if (ListedBundle base{variant.substr(0, variant.rfind('.')), true}; std::ranges::count(bundles, base) == 0)
            bundles.push_back(std::move(base));
    // Full variant names are left out here, because their base names are already in the list.
    for (const auto& manifest : manifests)
        for (const std::string& name : manifest->AllBundles())
            if (std::ranges::count(variants, name) == 0)
                bundles.push_back({name, false});
    return bundles;
}

}  // namespace

void LoadMainAssets::Describe(Base::TypeBuilder<LoadMainAssets>& type) {
    type.Extends<Component>().Constructible(Base::Audience::Templates);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("DesignResolution", &LoadMainAssets::DesignResolution);
}

void LoadMainAssets::Start() {
    if (AssetBundleLoader::GetAssetBundleManifests())
        FinishedLoading(true);
    else
        StartTask(StartLoad());
}

Base::Task LoadMainAssets::StartLoad() {
    AssetBundleLoader::SetDesignResolution(DesignResolution);
    const Base::Task load = LoadLocalAssetBundles();
    co_yield load;
    FinishedLoading(false);
}

Base::Task LoadMainAssets::LoadLocalAssetBundles() {
    const Base::Task readManifests = AssetBundleLoader::LoadAssetBundleManifest();
    co_yield readManifests;
    // If there are still no manifests, no bundle is loaded, yet StartLoad goes on to
    // FinishedLoading(false).
    const auto& manifests = AssetBundleLoader::GetAssetBundleManifests();
    if (!manifests)
        co_return;

    for (const ListedBundle& bundle : ListBundles(*manifests)) {
        // Set before the folder test, so LoadingBundle also passes through names that are then
        // skipped.
        loadingBundle = bundle.Name;
        if (!bundle.Name.starts_with(AssetBundleLoader::AssetBundleLocalFolder))
            continue;
        const Base::Task load = bundle.HasVariants ? AssetBundleLoader::LoadScaledAssetBundle(bundle.Name)
                                                   : AssetBundleLoader::LoadAssetBundle(bundle.Name);
        co_yield load;
    }
}

}  // namespace Zarel::Util
