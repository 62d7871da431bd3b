/*
 * Loads bundles and keeps track of them by full name in one shared `LoaderState`.
 * `LoadAssetBundle` answers from the loaded ones if it can; otherwise `Obtain` makes sure that the
 * manifests are read, then joins a load under way or runs `Fetch`, which registers the result. The
 * manifests come first because they supply the hashes for cached downloads and because nothing
 * loads without one. Errors don't travel through the tasks: each caller looks the bundle up
 * afterwards and finds null if it failed.
 */
#include "content/bundles/AssetBundleLoader.h"

#include "base/ScopeExit.h"
#include "base/Services.h"
#include "base/text/Format.h"
#include "base/text/Url.h"
#include "content/PrefabLoader.h"
#include "content/bundles/AssetBundleBuildInfo.h"
#include "content/bundles/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "foundation/collections/DictionaryExtensions.h"

#include <cmath>

namespace Zarel::Util::AssetBundleLoader {
namespace {

using Base::Format;
using DictionaryExtensions::Get;
using Motor::BundleRequest;

constexpr float ScaleBeyondAll = 10;

// A full name is in `LoadingBundles` only while its `Fetch` runs. `Manifests` tells "not read"
// (none) from "read, but nothing found" (an empty list).
struct LoaderState {
    std::map<std::string, std::shared_ptr<Motor::Bundle>> LoadedBundles;
    std::map<std::string, std::shared_ptr<BundleRequest>> LoadingBundles;
    std::optional<ManifestList> Manifests;
    bool ReadingManifests = false;
    float Scale = 1;
};

LoaderState& State() {
    return Base::Services::Get<LoaderState>();
}

std::string FullName(std::string_view name, std::string_view variant) {
    return variant.empty() ? std::string(name) : Format("{0}.{1}", name, variant);
}

bool IsAddress(std::string_view text) {
    return Base::Contains(text, "://");
}

std::string BundleFolder() {
    return Motor::Application::Instance().Directories().Assets / "Bundles";
}

// Takes the name without its variant, as the compression settings are keyed that way. A bundle
// missing from them is downloaded through the cache, and one listed with another compression is
// opened straight from its file, unless an address is involved.
bool NeedsDownloadCache(std::string_view name) {
    return IsAddress(name) || IsAddress(BundleFolder()) ||
           Get(AssetBundleBuildInfo::Instance().AssetBundleCompressionSettings, name, AssetBundleCompression::LZMA) ==
               AssetBundleCompression::LZMA;
}

// A shipped name is turned into an address below the bundle folder and may be read from a file. An
// address from the caller is used as it stands, without file access.
std::shared_ptr<BundleRequest> Download(const std::string& fullName) {
    const bool shipped = !IsAddress(fullName);
    return BundleRequest::Download({shipped ? GetAssetBundleURL(fullName) : fullName, GetAssetBundleHash(fullName)},
                                   {.AllowFile = shipped});
}

void ReportMissingFile(const std::string& fullName) {
    Motor::Log::Assertion(Format("Failed to load asset bundle \"{0}\" from .../Bundles/{0}.", fullName));
}

/// Null if there is none to take.
std::shared_ptr<Motor::BundleManifest> TakeManifest(const BundleRequest& request, int index) {
    if (!request.Result()) {
        Motor::Log::Assertion(Format("Unable to load manifest asset bundle from Bundles{0}", index));
        return nullptr;
    }
    std::shared_ptr<Motor::BundleManifest> manifest;
    Motor::Log::Guard([&] { manifest = request.Result()->Load<Motor::BundleManifest>("AssetBundleManifest"); });
    if (!manifest)
        Motor::Log::Assertion(Format("Unable to load manifest from Bundles{0}", index));
    // `false` because the manifest just taken from the bundle is still to be used, unlike in
    // `Reset`, which passes `true`.
    request.Result()->Unload(false);
    return manifest;
}

Base::Task Fetch(std::string name, std::string fullName) {
    const bool download = NeedsDownloadCache(name);
    const auto request = download ? Download(fullName) : BundleRequest::FromFile(BundleFolder() + '/' + fullName);
    LoaderState& state = State();
    state.LoadingBundles[fullName] = request;
    // Also runs if the task is destroyed while it waits. Without it the entry would stay, and
    // those waiting in `Obtain` would never finish.
    const Base::ScopeExit release([&] { state.LoadingBundles.erase(fullName); });
    co_yield request;

    if (request->Result()) {
        // There is no yield between here and the release of the entry, so waiting tasks find the
        // bundle loaded as soon as they see the entry gone.
        PrefabLoader::AddAssetBundle(request->Result());
        state.LoadedBundles[fullName] = request->Result();
    } else if (download) {
        Motor::Log::Assertion(Format("Failed to load asset bundle \"{0}\" with error {1}", fullName, request->Error()));
    } else {
        ReportMissingFile(fullName);
    }
}

/// Ends with the bundle among the loaded ones, if it can be had.
Base::Task Obtain(std::string name, std::string fullName) {
    const Base::Task readManifests = LoadAssetBundleManifest();
    co_yield readManifests;

    const LoaderState& state = State();
    // Covers both a reading that was stopped and one that yielded no manifest. With a
    // `BundleManifestCount` of 0 the list is empty, so each load of a new bundle ends here.
    if (!state.Manifests || state.Manifests->empty()) {
        Motor::Log::Assertion(Format("Trying to load asset bundle \"{0}\" but no manifest was found.", name));
    } else if (LeavesItsFolder(fullName) && !Base::IsHttpUrl(fullName)) {
        ReportMissingFile(fullName);
    } else if (const auto underWay = Get(state.LoadingBundles, fullName)) {
        // Compares the request itself and not just the name, so a newer load under the same name
        // doesn't prolong the wait.
        while (Get(state.LoadingBundles, fullName) == underWay)
            co_yield Base::NextFrame{};
    } else if (!state.LoadedBundles.contains(fullName)) {
        const Base::Task fetch = Fetch(name, fullName);
        co_yield fetch;
    }
}

}  // namespace

float DefaultAssetBundleScale() {
    return State().Scale;
}

void SetDefaultAssetBundleScale(float scale) {
    State().Scale = scale;
}

void SetDesignResolution(int designResolution) {
    // The casts keep the fraction: a height of 1080 and a design for 720 need 1.5. From built
    // scales of 1 and 2 the loop then picks 2; with 1 alone, nothing fits.
    const float needed = static_cast<float>(Motor::Screen::Height()) / static_cast<float>(designResolution);
    std::optional<float> best;
    for (const float scale : AssetBundleBuildInfo::Instance().BundleScales)
        if (scale >= needed && (!best || scale < *best))
            best = scale;
    SetDefaultAssetBundleScale(best.value_or(ScaleBeyondAll));
}

std::string GetScaleVariant() {
    const float percent = DefaultAssetBundleScale() * 100;
    const std::string digits = Base::FormatNumber(percent);
    // A whole percentage is returned before any trimming, so 1.5 gives "150" with its zero intact.
    // Otherwise the decimal point becomes "_", as a point already separates name and variant.
    return percent == std::trunc(percent) ? digits : Base::Replace(Base::TrimEnd(digits, ".0"), ".", "_");
}

Base::Task LoadAssetBundleManifest() {
    LoaderState& state = State();
    if (state.Manifests || state.ReadingManifests) {
        // Ends at once if the manifests are there. If the task that reads them is stopped, this
        // wait ends too, with `Manifests` still none.
        while (state.ReadingManifests)
            co_yield Base::NextFrame{};
        co_return;
    }
    state.ReadingManifests = true;
    const Base::ScopeExit release([&state] { state.ReadingManifests = false; });

    ManifestList manifests;
    for (int index = 0; index < AssetBundleBuildInfo::Instance().BundleManifestCount; ++index) {
        // Past the cache, as there is no hash yet by which to tell a stale copy.
        const auto request = BundleRequest::Download({.Url = GetAssetBundleURL(Format("Bundles{0}", index))},
                                                     {.Cached = false, .AllowFile = true});
        co_yield request;
        if (auto manifest = TakeManifest(*request, index))
            manifests.push_back(std::move(manifest));
    }
    // Set only after the last manifest, so nobody sees a partial list.
    state.Manifests = std::move(manifests);
}

const std::optional<ManifestList>& GetAssetBundleManifests() {
    return State().Manifests;
}

// The first manifest with a valid hash wins. Before the manifests are read, no name has a hash.
Motor::ContentHash GetAssetBundleHash(std::string_view assetBundleName) {
    for (const auto& manifest : State().Manifests.value_or(ManifestList()))
        if (const Motor::ContentHash hash = manifest->HashOf(assetBundleName); hash.IsValid())
            return hash;
    return {};
}

// The second lookup runs however `Obtain` ended, so the callback is called with null after a
// failure.
Base::Task LoadAssetBundle(std::string name, std::string variant, Callback callback) {
    if (!GetAssetBundle(name, variant)) {
        const Base::Task obtain = Obtain(name, FullName(name, variant));
        co_yield obtain;
    }
    if (callback)
        callback(GetAssetBundle(name, variant));
}

// The variant is fixed when the load begins; a later change of scale doesn't affect it.
Base::Task LoadScaledAssetBundle(std::string name, Callback callback) {
    const Base::Task load = LoadAssetBundle(name, GetScaleVariant(), callback);
    co_yield load;
}

std::shared_ptr<Motor::Bundle> GetAssetBundle(std::string_view name, std::string_view variant) {
    return Get(State().LoadedBundles, FullName(name, variant));
}

std::shared_ptr<Motor::Bundle> GetScaledAssetBundle(std::string_view name) {
    return GetAssetBundle(name, GetScaleVariant());
}

// At a scale of 1.5, "ui" finds a load of "ui" first and one of "ui.150" only if there is none.
std::shared_ptr<BundleRequest> GetLoadingAssetBundle(std::string_view name) {
    const auto& loading = State().LoadingBundles;
    return Get(loading, std::string(name), Get(loading, FullName(name, GetScaleVariant())));
}

std::string AssetBundleRootURL() {
    const std::string folder = BundleFolder();
    return IsAddress(folder) ? folder : "file://" + folder;
}

// "ui" with the variant "150" gives the root address followed by "/ui.150".
std::string GetAssetBundleURL(std::string_view name, std::string_view variant) {
    return AssetBundleRootURL() + '/' + FullName(name, variant);
}

void Reset() {
    if (!std::exchange(State().Manifests, std::nullopt))
        return;
    // The map is emptied before the loop, and each bundle leaves `PrefabLoader` before it is
    // unloaded, so neither still lists a bundle whose contents are gone.
    for (const auto& [name, bundle] : std::exchange(State().LoadedBundles, {})) {
        PrefabLoader::RemoveAssetBundle(bundle);
        bundle->Unload(true);
    }
}

}  // namespace Zarel::Util::AssetBundleLoader
