/*
 * Shows, hides and refreshes a banner. Calls from the game and notifications about full-screen ads
 * change two flags, which UpdateViewOnScreen combines into the state applied to the current
 * adapter. The refresh countdown depends on that state and on the configured interval, so it is
 * set up anew when the state changes, when the loading adapter delivers a banner and when the
 * application resumes. A counter tells which countdown still holds.
 */
#include "ads/BannerAdPoint.h"

#include "ads/AdAdapter.h"
#include "backend/Ondrel.h"
#include "base/Reflection.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"

#include <fmt/format.h>

namespace Zarel::Ondrel {
namespace {

namespace Dictionaries = Util::DictionaryExtensions;

}  // namespace

BannerAdPoint::BannerAdPoint(std::string adPointName, int maxBannerWidth, int maxBannerHeight)
    : AdPoint(std::move(adPointName), false), maxBannerWidth(maxBannerWidth), maxBannerHeight(maxBannerHeight) {
    // Every network's full-screen ads, not only this point's: any of them covers the banner.
    Util::NotificationCenter& center = Util::NotificationCenter::DefaultCenter();
    center.AddObserver(this, &BannerAdPoint::AnyAdapterWillShowModal, AdAdapter::AdapterWillShowModalNotification);
    center.AddObserver(this, &BannerAdPoint::AnyAdapterDidHideModal, AdAdapter::AdapterDidHideModalNotification);
    LoadConfigurationIfPresent();
}

// An expiry already handed to the main thread can outlast this stop; the lifetime check in its
// callback covers that case.
BannerAdPoint::~BannerAdPoint() {
    refreshTimer.Stop();
}

void BannerAdPoint::SetViewOnScreen(bool onScreen) {
    visible = onScreen;
    UpdateViewOnScreen();
}

void BannerAdPoint::SetViewAllowedOnScreen(bool allow) {
    allowViewOnScreen = allow;
    UpdateViewOnScreen();
}

void BannerAdPoint::AnyAdapterWillShowModal() {
    allowViewOnScreen = false;
    UpdateViewOnScreen();
}

void BannerAdPoint::AnyAdapterDidHideModal() {
    allowViewOnScreen = true;
    UpdateViewOnScreen();
}

// Acts only when the combined state changes. With visible true, a full-screen ad turns
// viewOnScreen from true to false and hides the banner; a second such notification computes false
// again and returns, leaving banner and countdown alone.
void BannerAdPoint::UpdateViewOnScreen() {
    const bool on = visible && allowViewOnScreen;
    if (on == viewOnScreen)
        return;
    viewOnScreen = on;
    auto* const banner = dynamic_cast<BannerAdAdapter*>(CurrentAdapter());
    if (banner)
        banner->UpdateViewOnScreen(on);
    // A banner coming back on screen is renewed without waiting for the countdown; with no current
    // banner, nothing is requested here.
    if (on && banner)
        RequestFreshAd();
    RescheduleRefreshTimer();
}

void BannerAdPoint::RescheduleRefreshTimer() {
    // Dropping the old countdown comes before the checks below, so that hiding the banner ends it
    // too.
    if (refreshScheduled)
        DropRefreshExpiry();
    if (refreshInterval <= 0 || !viewOnScreen || !allowViewOnScreen)
        return;
    Ondrel::LogVerbose(fmt::format("Scheduling autorefresh in {} seconds", refreshInterval));
    refreshScheduled = true;
    const std::uint64_t generation = refreshGeneration;
    // The expiry comes on the timers' thread and only hands over to the main one, where a stale expiry is dropped.
    refreshTimer.Start(Base::TimeSpan::FromSeconds(refreshInterval), [this, generation, lifetime = GetLifetime()] {
        Ondrel::LogVerbose("Refresh timer fired");
        Util::ThreadingUtil::Instance().RunOnMotorMainThread([this, generation, lifetime] {
            // The lifetime has to be tested first, since refreshGeneration must not be read from a
            // destroyed point.
            if (!lifetime.expired() && generation == refreshGeneration)
                RequestFreshAd();
        });
    });
}

// Stopping the timer does not recall an expiry already queued for the main thread, so the counter
// moves on as well: a callback that captured 4 then finds 5 and does nothing.
void BannerAdPoint::DropRefreshExpiry() {
    refreshTimer.Stop();
    ++refreshGeneration;
}

void BannerAdPoint::HandleOnApplicationPauseEvent(bool paused) {
    if (!paused) {
        // Resuming starts a whole interval, not the remainder: paused 50 seconds into 60, the
        // point waits another 60.
        RescheduleRefreshTimer();
    } else if (refreshScheduled) {
        Ondrel::LogVerbose("Canceling refresh timer.");
        refreshScheduled = false;
        DropRefreshExpiry();
    }
    AdPoint::HandleOnApplicationPauseEvent(paused);
}

void BannerAdPoint::FinishInitWithData(Base::DictionaryPtr adPointInfo) {
    // Any number will do, and anything else leaves the default.
    refreshInterval = Dictionaries::Get<float>(Dictionaries::GetChildDictionary(adPointInfo, {"settings"}),
                                               "refreshInterval", DefaultRefreshInterval);
    // The move gives adPointInfo away, so the settings have to be read before it.
    AdPoint::FinishInitWithData(std::move(adPointInfo));
}

void BannerAdPoint::TellAdapterToLoad(AdAdapter& adapter) {
    adapter.EnsureAdLoading(maxBannerWidth, maxBannerHeight);
}

void BannerAdPoint::AskAdapaterToLoadFreshAd() {
    if (auto* const banner = dynamic_cast<BannerAdAdapter*>(LoadingAdapter()))
        banner->DoLoadFreshBannerAd(maxBannerWidth, maxBannerHeight);
}

void BannerAdPoint::AdReady(AdAdapter& adapter) {
    auto* const banner = dynamic_cast<BannerAdAdapter*>(&adapter);
    if (!banner) {
        // A configuration mistake; taking the ad all the same keeps the point from waiting for ever.
        Ondrel::LogWarning("The banner ad point " + AdPointName() + " was given an ad by " + adapter.ToString() +
                           ", which is no banner network");
        AdPoint::AdReady(adapter);
        return;
    }
    Ondrel::LogVerbose("Adapter reports banner ad ready: " + adapter.ToString());
    if (&adapter != LoadingAdapter()) {
        Ondrel::LogVerbose("Current ad refreshed itself while trying to load a different ad. Refreshed ad = " +
                           adapter.ToString());
        if (&adapter == CurrentAdapter())
            ApplyViewTo(*banner);
        return;
    }
    // An adapter that is already current keeps its installed banner. Only a different one has the
    // old banner unloaded first and its own installed.
    if (&adapter != CurrentAdapter()) {
        if (auto* const current = dynamic_cast<BannerAdAdapter*>(CurrentAdapter()))
            current->DoUnloadAd();
        banner->InstallAdToScreen(adAlignment, maxBannerWidth, maxBannerHeight);
    }
    AdPoint::AdReady(adapter);
    RescheduleRefreshTimer();
    ApplyViewTo(*banner);
}

void BannerAdPoint::ApplyViewTo(BannerAdAdapter& banner) const {
    banner.UpdateViewOnScreen(viewOnScreen);
}

}  // namespace Zarel::Ondrel
