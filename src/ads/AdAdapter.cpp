/*
 * Takes an ad from request to close. EnsureAdLoading marks the load, starts a time-out and calls
 * the network; LoadedAd or FailedToLoadAd ends the load, the latter also when time runs out. These
 * two and AdExpired move themselves to the main thread before they touch the flags, which have no
 * lock. Banners add a count of loads to this, interstitials a list of actions that wait for the
 * close.
 */
#include "ads/AdAdapter.h"

#include "backend/Ondrel.h"
#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "base/Reflection.h"
#include "content/ReachabilityChecker.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/threading/ThreadingUtil.h"
#include "saving/awards/AwardData.h"

#include <fmt/format.h>

namespace Zarel::Ondrel {
namespace {

namespace Dictionaries = Util::DictionaryExtensions;

// Both sources must agree. Otherwise ScheduleTimeout uses the disconnected time-out.
bool NetworkKnownReachable() {
    return Util::ApplicationUtils::InternetReachability() != Platform::NetworkReachability::NotReachable &&
           Util::ReachabilityChecker::Instance().IsReachable == true;
}

}  // namespace

AdAdapter::AdAdapter(const Base::DictionaryPtr& configuration)
    : timeout(Dictionaries::TryGetValue<float>(configuration, "timeout")),
      disconnectedTimeout(Dictionaries::TryGetValue<float>(configuration, "disconnectedTimeout")) {}

AdAdapter::~AdAdapter() = default;

// A configured value below 1 is ignored: 0.5 gives DefaultTimeout(), while 1 is used as it is.
float AdAdapter::Timeout() const {
    return timeout && *timeout >= 1 ? *timeout : DefaultTimeout();
}

// There is no lower limit here, so a configured 0 stays 0; just a missing value gives the default.
float AdAdapter::DisconnectedTimeout() const {
    return disconnectedTimeout.value_or(DefaultDisconnectedTimeout());
}

void AdAdapter::EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) {
    if (AdLoading || AdReady)
        return;
    // Set before StartLoad, since a network may report before that call returns, and a later
    // assignment would overwrite the outcome.
    AdLoading = true;
    Analytics::ZarelAnalyticsEvents::AdRequested(Type());
    try {
        // Also ahead of StartLoad, so that a load which ends inside it finds a time-out to cancel.
        ScheduleTimeout();
        StartLoad(maxBannerWidth, maxBannerHeight);
    } catch (const std::exception& error) {
        Ondrel::LogError("Exception thrown while trying to load ad " + Type() + ". " + error.what());
        // An exception takes the same path as a reported failure. Without this the adapter would
        // stay loading until the time-out fired.
        FailedToLoadAd(std::string(error.what()), false);
    }
}

void AdAdapter::ScheduleTimeout() {
    const float delay = NetworkKnownReachable() ? Timeout() : DisconnectedTimeout();
    timeoutCallbackReceipt = Util::ThreadingUtil::Instance().RunLater({this, [this] { TimeoutAdapterLoad(); }}, delay);
}

void AdAdapter::UnscheduleTimeout() {
    // The member is emptied before the cancel runs, so a second call finds no receipt and does
    // nothing.
    if (timeoutCallbackReceipt)
        Util::ThreadingUtil::Instance().CancelRunLater(std::exchange(timeoutCallbackReceipt, {}));
}

void AdAdapter::TimeoutAdapterLoad() {
    // The callback is running now; with the receipt cleared, FailedToLoadAd does not try to cancel
    // it.
    timeoutCallbackReceipt = {};
    Ondrel::LogVerbose("QMAdAdapter: timeoutTimer fired for " + Type());
    if (AdReady)
        return;
    // The connected time-out is named also when the shorter one applied.
    Ondrel::LogVerbose(fmt::format(
        "QMAdAdapter: {} couldn't load an ad within {} seconds. Giving the next adapter a turn.", Type(), Timeout()));
    FailedToLoadAd(std::string(TimedOutReason), false);
}

void AdAdapter::LoadedAd() {
    if (QueuedForMainThread({this, [this] { LoadedAd(); }}))
        return;
    UnscheduleTimeout();
    AdLoading = false;
    AdReady = true;
    // Posted after the flags are set, so that observers find the ad ready.
    Post(AdapterLoadedNotification);
}

void AdAdapter::FailedToLoadAd(Base::Variant error, bool dontRetry, AdLoadFailureType type) {
    // The lambda holds its own copy of the error, since this call returns before the queued one
    // runs.
    if (QueuedForMainThread({this, [this, error, dontRetry, type] { FailedToLoadAd(error, dontRetry, type); }}))
        return;
    UnscheduleTimeout();
    AdLoading = false;
    AdReady = false;
    Base::Dictionary info{{DontRetryKey, dontRetry}};
    if (!error.IsNone())
        info[FailureReasonKey] = std::move(error);
    Util::NotificationCenter::DefaultCenter().PostNotification(AdapterFailedToLoadNotification, this, std::move(info));
}

// No flag changes here, so the report is not requeued; Post brings the notification to the main
// thread.
void AdAdapter::AdClicked() {
    Post(AdapterClickedNotification);
}

void AdAdapter::AdExpired() {
    if (QueuedForMainThread({this, [this] { AdExpired(); }}))
        return;
    AdReady = false;
    Post(AdapterExpiredNotification);
}

void AdAdapter::IncentivizedActionCompleted(std::shared_ptr<Saving::AwardData> extraReward) {
    Base::Variant reward;
    // Without an extra reward the key is still present, with an empty value.
    if (extraReward)
        reward = Base::ObjectRef::To(*extraReward, extraReward);
    Post(IncentivizedActionCompletedNotification,
         std::make_shared<Base::Dictionary>(Base::Dictionary{{IncentivizedActionExtraRewardKey, std::move(reward)}}));
}

void AdAdapter::WillShowModalView() {
    Post(AdapterWillShowModalNotification);
}

void AdAdapter::DidShowModalView() {
    Post(AdapterDidShowModalNotification);
}

void AdAdapter::WillHideModalView() {
    Post(AdapterWillHideModalNotification);
}

void AdAdapter::DidHideModalView() {
    Post(AdapterDidHideModalNotification);
}

void AdAdapter::Post(std::string_view name, Base::DictionaryPtr userInfo) {
    Util::NotificationCenter::DefaultCenter().PostNotificationOnMainThread(name, this, std::move(userInfo));
}

bool AdAdapter::QueuedForMainThread(Base::Action report) {
    Util::ThreadingUtil& threading = Util::ThreadingUtil::Instance();
    if (threading.IsMainThread())
        return false;
    threading.RunOnMotorMainThread(std::move(report));
    return true;
}

std::string AdAdapter::GetConfigValue(const Base::DictionaryPtr& config, std::string_view key,
                                      std::string_view defaultValue) {
    if (config) {
        // For the key "id", "idAndroid" is tried before "id". The first entry found ends the
        // search, even if its text is empty, and one that is not text is converted.
        for (const std::string& name : {std::string(key) + "Android", std::string(key)}) {
            if (const Base::Variant* value = config->Find(name)) {
                const std::string* text = value->AsText();
                return text ? *text : value->ToString();
            }
        }
    }
    return std::string(defaultValue);
}

void BannerAdAdapter::LoadedAd() {
    if (QueuedForMainThread({this, [this] { LoadedAd(); }}))
        return;
    // Counted after the thread check, so a load reported from another thread counts once and not
    // again when the queued call runs.
    ++adRefreshes;
    AdAdapter::LoadedAd();
}

void BannerAdAdapter::DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) {
    // One counted load is merely the answer to the last request, so 0 or 1 asks the network again
    // and 2 or more does not.
    if (adRefreshes < 2) {
        adRefreshes = 0;
        LoadFreshBannerAd(maxBannerWidth, maxBannerHeight);
        return;
    }
    // Two loads since the last request: the network has refreshed the banner on its own, and that is the fresh one.
    Ondrel::LogVerbose("Skipping reload of ad (" + ToString() +
                       ") because it has already refreshed itself since the last refresh request");
    // The reset comes first because LoadedAd counts the reused banner: the count ends at 1, and
    // one more refresh by the network makes it 2.
    adRefreshes = 0;
    LoadedAd();
}

void BannerAdAdapter::DoUnloadAd() {
    AdReady = false;
    adRefreshes = 0;
    UnloadAd();
}

InterstitialAdAdapter::InterstitialAdAdapter(const Base::DictionaryPtr& configuration) : AdAdapter(configuration) {
    // A resume with nothing waiting is ignored, so one that follows a handled close does not
    // report it again.
    Util::Oskarn::Instance().OnResume += {this, [this] {
                                              if (!runOnClose.empty())
                                                  DidHideModalView();
                                          }};
}

void InterstitialAdAdapter::DoShowInterstitial(Base::Action runWhenDone) {
    if (!AdReady) {
        if (runWhenDone)
            runWhenDone();
        return;
    }
    // Cleared before the show, so the same ad is not shown twice and EnsureAdLoading can fetch the
    // next.
    AdReady = false;
    // Stored before ShowInterstitial, as a close reported from within that call would otherwise
    // miss the action.
    if (runWhenDone)
        runOnClose.push_back(std::move(runWhenDone));
    ShowInterstitial();
}

void InterstitialAdAdapter::DidHideModalView() {
    if (QueuedForMainThread({this, [this] { DidHideModalView(); }}))
        return;
    // The list is emptied before its actions are passed on, so a repeated close runs none of them
    // twice, and a show that one of them starts adds to a new list.
    for (Base::Action& action : std::exchange(runOnClose, {}))
        Util::ThreadingUtil::Instance().RunOnMotorMainThread(std::move(action));
    AdAdapter::DidHideModalView();
}

}  // namespace Zarel::Ondrel
