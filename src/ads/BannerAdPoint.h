#pragma once

#include "ads/AdPoint.h"
#include "base/threads/Timer.h"

#include <cstdint>

namespace Zarel::Ondrel {

class BannerAdAdapter;

/// A point for banners of at most the given size. The banner is on screen while the game wants it there and no
/// full-screen ad of any network covers the screen, and while it is, a fresh one is asked for every "refreshInterval"
/// seconds (60 unless the point's "settings" say otherwise; 0 or less never).
///
/// Main thread, but for the refresh countdown's expiry.
class BannerAdPoint final : public AdPoint {
public:
    static constexpr float DefaultRefreshInterval = 60;

    BannerAdPoint(std::string adPointName, int maxBannerWidth, int maxBannerHeight);
    ~BannerAdPoint() override;

    void SetViewOnScreen(bool onScreen);
    /// Whether the game wants the banner shown.
    bool GetViewOnScreen() const { return visible; }
    /// The game may keep banners off the screen for a while, whatever `SetViewOnScreen` said.
    void SetViewAllowedOnScreen(bool allow);
    /// What was last applied: wanted, and allowed.
    bool ViewOnScreen() const { return viewOnScreen; }

    int MaxBannerWidth() const { return maxBannerWidth; }
    int MaxBannerHeight() const { return maxBannerHeight; }
    float RefreshInterval() const { return refreshInterval; }
    bool RefreshScheduled() const { return refreshScheduled; }

    void HandleOnApplicationPauseEvent(bool paused) override;

protected:
    void TellAdapterToLoad(AdAdapter& adapter) override;
    void FinishInitWithData(Base::DictionaryPtr adPointInfo) override;
    void AdReady(AdAdapter& adapter) override;
    void AskAdapaterToLoadFreshAd() override;

private:
    void AnyAdapterWillShowModal();
    void AnyAdapterDidHideModal();
    void UpdateViewOnScreen();
    void RescheduleRefreshTimer();
    void DropRefreshExpiry();
    /// Shows or hides the current banner as the point is: a banner that was just loaded or installed is on screen
    /// only if the point is.
    void ApplyViewTo(BannerAdAdapter& banner) const;

    bool visible = false;
    bool allowViewOnScreen = true;
    bool viewOnScreen = false;
    int adAlignment = 0;
    float refreshInterval = DefaultRefreshInterval;
    int maxBannerWidth;
    int maxBannerHeight;
    bool refreshScheduled = false;
    Base::Timer refreshTimer;
    std::uint64_t refreshGeneration = 0;  ///< Tells a stale expiry from the pending one.
};

}  // namespace Zarel::Ondrel
