#pragma once

#include "backend/analytics/AnalyticsAdCategory.h"
#include "base/Delegate.h"
#include "base/Ref.h"

#include <string>

namespace Zarel::Ondrel {

/// One ad network as the ad points see it: it loads when asked and tells of everything else through notifications
/// whose sender is the adapter. Only what the ad points and the ad manager use is here; the networks fill it in.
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

    virtual ~AdAdapter() = default;

    /// The configuration's "type" that makes this adapter.
    virtual std::string Type() const = 0;
    virtual AnalyticsAdCategory CurrentAdCategory() const = 0;
    /// An ad is loaded and has not been shown, expired or failed.
    virtual bool AdReady() const = 0;
    /// Starts a load unless one is under way or an ad is ready. Interstitials are given -1 for both sizes.
    virtual void EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) = 0;

    virtual std::string ToString() const { return Type(); }
};

/// An adapter whose ads fill the screen.
class InterstitialAdAdapter : public AdAdapter {
public:
    AnalyticsAdCategory CurrentAdCategory() const override { return AnalyticsAdCategory::Interstitial; }
    /// Shows the ready ad and runs the action once it has closed; without an ad, runs the action at once.
    virtual void DoShowInterstitial(Base::Action runWhenDone) = 0;
};

/// An adapter whose ads are banners.
class BannerAdAdapter : public AdAdapter {
public:
    AnalyticsAdCategory CurrentAdCategory() const override { return AnalyticsAdCategory::Banner; }
    virtual void DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) = 0;
};

}  // namespace Zarel::Ondrel
