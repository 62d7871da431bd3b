#pragma once

#include "ads/InterstitialAdPointStatus.h"
#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/Variant.h"
#include "saving/economy/CurrencyType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Saving {
class AwardData;
}

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Ondrel {

class AdAdapter;
class AdPoint;
class BannerAdPoint;
class InterstitialAdPoint;

enum class IncentivizedAdResult { Canceled = 0, ContentUnavailable = 1, NotCompleted = 2, Completed = 3 };

/// The game's one front to advertising. It owns the ad points, which the app configuration's "adPoints" describe,
/// makes the adapters they roll over between (shared by all points, or one per point, as the type's rule says), keeps
/// interstitials apart in time, and runs rewarded ads to a single outcome for each request.
///
/// Made once the backend client is published, and lives as long as it. Main thread.
class AdManager : public Base::Trackable {
public:
    enum class CreationRule { OnlyOne = 0, OnePerAdPoint = 1 };

    using IncentivizedAdCallback = Base::Delegate<void(IncentivizedAdResult, std::shared_ptr<Saving::AwardData>)>;
    /// Makes an adapter of one type from its configuration, for the ad point that asks (none for a forced load).
    using AdapterFactory = std::function<std::unique_ptr<AdAdapter>(const Base::DictionaryPtr& config, AdPoint*)>;

    static constexpr char HasReceivedAdBeforeKey[] = "hasReceivedAdBefore";
    static constexpr int LastBuildNumber = 574;
    static constexpr int DefaultInterstitialInterval = 60;

    struct IncentivizedAdInfo {
        std::string AdPointName;
        IncentivizedAdCallback Callback;
        bool Displayed = false;
        bool Completed = false;
        std::shared_ptr<Saving::AwardData> ExtraReward;
    };

    /// Makes the manager, unless there is one.
    static void Initialize();
    /// None before `Initialize`.
    static AdManager* Instance();

    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    /// Where the adapters of one type come from; a type without a factory has no adapter. The networks that this app
    /// carries are known from the start; another may be added, or one replaced, before its first use.
    void RegisterAdapterType(std::string type, AdapterFactory factory);

    /// The point of that name, made with the given sizes unless it exists.
    BannerAdPoint& GetBannerAdPoint(const std::string& adPointName, int maxBannerWidth, int maxBannerHeight);
    void EnsureInterstitialLoading(const std::string& adPointName);
    void EnsureIncentivizedInterstitialLoading(const std::string& adPointName);
    /// Raises `InvalidOperationError` for a name that is in use by a point of the other kind.
    InterstitialAdPoint& GetOrCreateInterstitialAdPoint(const std::string& adPointName, bool incentivized);
    bool IsInterstitialReady(const std::string& adPointName) const;
    /// Shows an interstitial if the time since the last one allows it, or `skipTimer` says so. When none is shown,
    /// `runWhenDone` runs all the same: at once if the time did not allow it, else in a later frame.
    void ShowInterstitial(const std::string& adPointName, Base::Action runWhenDone, bool forceDisplay = false,
                          bool skipTimer = false);

    /// What the interstitial point of that name is doing; none when there is no such point, and none is made.
    std::optional<InterstitialAdPointStatus> GetAdPointStatus(const std::string& adPointName) const;

    /// Ends in exactly one call of the callback: `Canceled` at once, any other outcome a frame later.
    void LoadAndShowIncentivizedInterstitial(Saving::CurrencyType currency, const std::string& adPoint,
                                             IncentivizedAdCallback callback);
    /// Cancels a request whose ad has not been asked to show.
    void CancelLoadAndShowIncentivizedInterstitial(const std::string& adPoint);

    void ForceLoadAdapter(const std::string& type);
    /// The type's adapter for the point, made when first asked for; none when the type has no adapter.
    AdAdapter* GetAdapter(AdPoint* adPoint, const std::string& type, const Base::DictionaryPtr& config);
    CreationRule GetCreationRule(const std::string& type) const;
    /// The point's "app" overrides (empty when missing), or null without an app configuration.
    Base::DictionaryPtr GetConfigForAdPoint(const std::string& adPointName) const;
    /// The seconds to keep between interstitials.
    int GetInterstitialAdTimeout(const Base::DictionaryPtr& configForAdPoint) const;

    static int GetLastBuildNumber() { return LastBuildNumber; }
    static bool ShouldLoadSampleAds() { return false; }
    static bool IsAnyNetworkHandlingTouches() { return false; }

    // What the ad points tell the manager.
    void AdDidReceiveAd(AdPoint& adPoint);
    void AdFailedToLoadAd(AdPoint& adPoint);
    void AdDidHideModal(AdPoint& adPoint);
    void AdDidCompleteIncentivizedAction(AdPoint& adPoint, std::shared_ptr<Saving::AwardData> extraReward);
    /// Removes the pending request and calls it back in the next frame; false when none is pending.
    bool DoIncentivizedAdCallback(const std::string& adPoint, IncentivizedAdResult result);

private:
    AdManager();

    void AppConfigRefreshed(const Util::Notification& note);
    void HandleOnApplicationPauseEvent(bool paused);
    InterstitialAdPoint* FindInterstitialPoint(const std::string& adPointName) const;
    /// Marks the request as shown and shows the point's ready ad; one that cannot be shown ends the request.
    void ShowIncentivizedAd(InterstitialAdPoint& point, IncentivizedAdInfo& request);

    /// The adapters before the points that watch them, so that the points go first.
    std::map<std::string, std::map<std::string, std::unique_ptr<AdAdapter>>> loadedAdapters;
    std::map<std::string, std::unique_ptr<BannerAdPoint>> bannerPoints;
    std::map<std::string, std::unique_ptr<InterstitialAdPoint>> interstitialPoints;
    std::map<std::string, AdapterFactory> adapterFactories;
    float zerothInterstitialDisplayedTime = 0;
    float lastInterstitialDisplayedTime = 0;
    std::map<std::string, CreationRule> creationRules;
    std::map<std::string, IncentivizedAdInfo> incentivizedAdCallbacks;
    std::uint64_t requestsStarted = 0;  ///< Tells whether a callback asked for another rewarded ad.
};

}  // namespace Zarel::Ondrel
