#pragma once

#include "backend/analytics/AnalyticsAdCategory.h"
#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/Task.h"
#include "base/Variant.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Saving {
class AwardData;
}

namespace Zarel::Ondrel {

/// The kind of a failed load, as a network tells it. Only the networks' own reports use it.
enum class AdLoadFailureType { NotFilled = 0, MiscFail = 1, AdditionalFail = 2 };

/// One ad network as the ad points see it, made from one of a point's network configurations. It loads when asked,
/// gives the network a time-out, and tells of everything else through notifications whose sender is the adapter.
///
/// A network may report from any thread. What it reports changes the adapter, and reaches the observers, on the main
/// thread: at once when it is reported there (a load failure before the report returns), else in the next pump.
class AdAdapter : public Base::Trackable {
public:
    static constexpr char AdapterLoadedNotification[] = "AdapterLoadedNotification";
    /// With `DontRetryKey`, always, and `FailureReasonKey` when there is a reason.
    static constexpr char AdapterFailedToLoadNotification[] = "AdapterFailedToLoadNotification";
    static constexpr char AdapterClickedNotification[] = "AdapterClickedNotification";
    static constexpr char AdapterExpiredNotification[] = "AdapterExpiredNotification";
    /// With the extra reward, which may be none, under `IncentivizedActionExtraRewardKey`.
    static constexpr char IncentivizedActionCompletedNotification[] = "IncentivizedActionCompletedNotification";
    static constexpr char AdapterWillShowModalNotification[] = "AdapterWillShowModalNotification";
    static constexpr char AdapterDidShowModalNotification[] = "AdapterDidShowModalNotification";
    static constexpr char AdapterWillHideModalNotification[] = "AdapterWillHideModalNotification";
    static constexpr char AdapterDidHideModalNotification[] = "AdapterDidHideModalNotification";
    static constexpr char IncentivizedActionExtraRewardKey[] = "reward";
    static constexpr char DontRetryKey[] = "DontRetry";
    static constexpr char FailureReasonKey[] = "FailureReason";

    /// The reason a load that ran out of time gives.
    static constexpr char TimedOutReason[] = "Failed to load an ad in a timely manner.";

    /// Reads the time-outs ("timeout", "disconnectedTimeout") of the configuration, which may be null.
    explicit AdAdapter(const Base::DictionaryPtr& configuration);
    virtual ~AdAdapter();
    AdAdapter(const AdAdapter&) = delete;
    AdAdapter& operator=(const AdAdapter&) = delete;

    bool AdLoading = false;  ///< A load is under way.
    bool AdReady = false;    ///< An ad is loaded and has not been shown, expired or failed.

    virtual float DefaultTimeout() const { return 40; }
    virtual float DefaultDisconnectedTimeout() const { return 3; }
    /// The configuration's "type" that makes this adapter.
    virtual std::string Type() const = 0;
    virtual AnalyticsAdCategory CurrentAdCategory() const = 0;
    virtual bool RequiresNetworkConnection() const { return true; }
    virtual bool ShouldLogAdNotFilled() const { return true; }
    /// What the house ad on show is called and its id; none and 0 for every other network.
    virtual std::optional<std::string> AdContentName() const { return std::nullopt; }
    virtual int AdContentID() const { return 0; }
    virtual std::string ToString() const { return Type(); }

    /// The seconds a load is given while the network is known to be reachable, and while it is not.
    float Timeout() const;
    float DisconnectedTimeout() const;

    /// Starts a load unless one is under way or an ad is ready. Interstitials are given -1 for both sizes.
    void EnsureAdLoading(int maxBannerWidth, int maxBannerHeight);

    // What the network reports.
    virtual void LoadedAd();
    /// `dontRetry` asks the ad point to drop this network until it is configured again. The reason may be none.
    void FailedToLoadAd(Base::Variant error, bool dontRetry, AdLoadFailureType type = AdLoadFailureType::MiscFail);
    void AdClicked();
    void AdExpired();
    void IncentivizedActionCompleted(std::shared_ptr<Saving::AwardData> extraReward);
    virtual void WillShowModalView();
    virtual void DidShowModalView();
    virtual void WillHideModalView();
    virtual void DidHideModalView();

    void ScheduleTimeout();
    void UnscheduleTimeout();

    /// The text under `key` + "Android" when there is one, else under `key`, else the default.
    static std::string GetConfigValue(const Base::DictionaryPtr& config, std::string_view key,
                                      std::string_view defaultValue);

protected:
    /// Hands the load to the network, as the kind of adapter loads.
    virtual void StartLoad(int maxBannerWidth, int maxBannerHeight) = 0;

    void Post(std::string_view name, Base::DictionaryPtr userInfo = {});
    /// Off the main thread, queues the report for it and answers true.
    bool QueuedForMainThread(Base::Action report);

private:
    void TimeoutAdapterLoad();

    std::optional<float> timeout;
    std::optional<float> disconnectedTimeout;
    Base::Task timeoutCallbackReceipt;
};

/// An adapter whose ads are banners. It counts the loads it reports between two requests for a fresh banner, since a
/// banner that has refreshed itself meanwhile need not be loaded again.
class BannerAdAdapter : public AdAdapter {
public:
    using AdAdapter::AdAdapter;

    AnalyticsAdCategory CurrentAdCategory() const override { return AnalyticsAdCategory::Banner; }
    void LoadedAd() override;

    /// A fresh banner, or the one the network refreshed on its own since the last request.
    void DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight);
    void DoUnloadAd();

    virtual void LoadAd(int maxBannerWidth, int maxBannerHeight) = 0;
    virtual void UnloadAd() = 0;
    virtual void LoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) = 0;
    /// Puts the loaded banner on screen.
    virtual void InstallAdToScreen(int adAlignment, int maxBannerWidth, int maxBannerHeight) = 0;
    /// Shows or hides the banner on screen.
    virtual void UpdateViewOnScreen(bool viewOnScreen) = 0;

    int AdRefreshes() const { return adRefreshes; }

private:
    void StartLoad(int maxBannerWidth, int maxBannerHeight) final { LoadAd(maxBannerWidth, maxBannerHeight); }

    int adRefreshes = 0;
};

/// An adapter whose ads fill the screen. The action given with a show runs once the ad has closed; a resume of the
/// application while it waits counts as the close, since some networks never report one after leaving the app.
/// Points that share the adapter may each show an ad before the first closes: a close then runs every action waiting,
/// since a network need not report one close for each.
class InterstitialAdAdapter : public AdAdapter {
public:
    explicit InterstitialAdAdapter(const Base::DictionaryPtr& configuration);

    AnalyticsAdCategory CurrentAdCategory() const override { return AnalyticsAdCategory::Interstitial; }
    void DidHideModalView() override;

    /// Shows the ready ad; without one, runs the action at once.
    void DoShowInterstitial(Base::Action runWhenDone);

    virtual void LoadAd() = 0;
    /// Shows the loaded ad full screen.
    virtual void ShowInterstitial() = 0;

private:
    void StartLoad(int /*maxBannerWidth*/, int /*maxBannerHeight*/) final { LoadAd(); }

    std::vector<Base::Action> runOnClose;
};

}  // namespace Zarel::Ondrel
