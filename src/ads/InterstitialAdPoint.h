#pragma once

#include "ads/AdPoint.h"
#include "ads/InterstitialAdPointStatus.h"
#include "base/Delegate.h"

namespace Zarel::Ondrel {

/// A point that keeps one full-screen ad loaded and shows it when asked. A rewarded ("incentivized") point tries its
/// networks in order and never retries by itself: the ad manager hears when it could load nothing.
class InterstitialAdPoint final : public AdPoint {
public:
    InterstitialAdPoint(std::string adPointName, bool incentivized);

    const bool Incentivized;

    /// While an ad is on screen, remembers to load the next once it closes; otherwise loads unless an ad is ready.
    void RequestInterstitialAd();
    bool IsInterstitialAdReady() const;
    /// False when no ad is ready; the action then runs in a later frame all the same.
    bool ShowInterstitialAd(Base::Action runWhenDone);

    InterstitialAdPointStatus GetStatus() const;

    AnalyticsAdCategory CurrentAdCategory() const override;

protected:
    void TellAdapterToLoad(AdAdapter& adapter) override;
    void AdapterDidHideModal(const Util::Notification& note) override;

private:
    bool isShowingInterstitial = false;
    bool loadNewInterstitialWhenDone = false;
};

}  // namespace Zarel::Ondrel
