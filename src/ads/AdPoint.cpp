/*
 * Finds an ad for one named point by trying its configured networks in turn. Once the app
 * configuration is there, the point's entries become a list sorted by frequency, and a pass takes
 * candidates from a second list that shrinks as they are tried. An adapter is first
 * `loadingAdapter`; when it has an ad it becomes `currentAdapter` and `AdManager` is told, while a
 * failure moves on to the next candidate. When none is left, the point waits for a growing delay
 * and starts over, or reports the failure, as `RetryAdsAutomatically` says.
 */
#include "ads/AdPoint.h"

#include "ads/AdAdapter.h"
#include "ads/AdManager.h"
#include "backend/Ondrel.h"
#include "base/Reflection.h"
#include "base/ScopeExit.h"
#include "content/ReachabilityChecker.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/threading/ThreadingUtil.h"
#include "saving/awards/AwardData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fmt/format.h>

namespace Zarel::Ondrel {
namespace {

namespace Dictionaries = Util::DictionaryExtensions;

// An entry without a frequency gets this weight and stays a candidate, whereas one with an
// explicit 0 is left out.
constexpr int DefaultFrequency = 100;
constexpr float FirstRetryDelay = 10;
constexpr float LongestRetryDelay = 900;

int Frequency(const AdPoint::Configuration& config) {
    return Dictionaries::Get<int>(config, "frequency", DefaultFrequency);
}

Util::NotificationCenter& Center() {
    return Util::NotificationCenter::DefaultCenter();
}

// `ForgetAll` walks this list to undo `ObserveUse`, so the two have to name the same
// notifications. One missing here would still reach the point after it has moved on to another
// adapter.
constexpr std::array UseNotifications{
    AdAdapter::AdapterClickedNotification,
    AdAdapter::AdapterExpiredNotification,
    AdAdapter::IncentivizedActionCompletedNotification,
    AdAdapter::AdapterWillShowModalNotification,
    AdAdapter::AdapterDidShowModalNotification,
    AdAdapter::AdapterWillHideModalNotification,
    AdAdapter::AdapterDidHideModalNotification,
};

}  // namespace

AdPoint::AdPoint(std::string adPointName, bool defaultWeightsAreOrder)
    : adPointName(std::move(adPointName)), defaultWeightsAreOrder(defaultWeightsAreOrder) {}

// Stopping the timer does not recall an expiry already queued for the main thread; the lifetime
// test in `RetryRolloverAdsAfterDelay` drops that one.
AdPoint::~AdPoint() {
    rolloverAdsTimer.Stop();
    Center().RemoveObserver(this);
}

void AdPoint::LoadConfigurationIfPresent() {
    const Ondrel* const ondrel = Ondrel::Instance();
    if (ondrel && ondrel->GetConfig(false))
        FinishLoading();
}

std::optional<std::string> AdPoint::AdContentName() const {
    return currentAdapter ? currentAdapter->AdContentName() : std::nullopt;
}

int AdPoint::AdContentID() const {
    return currentAdapter ? currentAdapter->AdContentID() : 0;
}

AnalyticsAdCategory AdPoint::CurrentAdCategory() const {
    return currentAdapter ? currentAdapter->CurrentAdCategory() : AnalyticsAdCategory::Banner;
}

// The configuration is taken once. `finishedLoading` is set even when there is no entry for this
// point, so later refreshes change nothing here.
void AdPoint::AppConfigRefreshed() {
    if (!finishedLoading)
        FinishLoading();
}

Base::DictionaryPtr AdPoint::GetConfigDict() const {
    const Ondrel* const ondrel = Ondrel::Instance();
    const Base::DictionaryPtr config = ondrel ? ondrel->GetConfig(false) : nullptr;
    if (!config)
        return nullptr;
    return Dictionaries::GetChildDictionary(config, {"adPoints", adPointName});
}

AdPoint::Configuration AdPoint::ConfigForAdapter(const AdAdapter& adapter) const {
    const std::string type = adapter.Type();
    const auto found = std::ranges::find_if(configurations, [&](const Configuration& config) {
        return Dictionaries::Get<std::string>(config, "type") == type;
    });
    return found != configurations.end() ? *found : nullptr;
}

// Without an app configuration `finishedLoading` stays as it was, so the next `AppConfigRefreshed`
// tries again.
void AdPoint::FinishLoading() {
    const Ondrel* const ondrel = Ondrel::Instance();
    const Base::DictionaryPtr config = ondrel ? ondrel->GetConfig(false) : nullptr;
    if (!config)
        return;
    finishedLoading = true;
    const Base::Variant* adPoints = config->Find("adPoints");
    const Base::DictionaryPtr points = adPoints ? adPoints->AsDictionary() : nullptr;
    const Base::Variant* entry = points ? points->Find(adPointName) : nullptr;
    if (Base::DictionaryPtr info = entry ? entry->AsDictionary() : nullptr)
        FinishInitWithData(std::move(info));
    else
        Ondrel::LogVerbose("No configuration found for " + adPointName);
}

void AdPoint::FinishInitWithData(Base::DictionaryPtr adPointInfo) {
    if (!adPointInfo)
        adPointInfo = std::make_shared<Base::Dictionary>();
    configured = true;
    configurations.clear();
    const Base::Variant* configs = adPointInfo->Find("configs");
    if (configs && !configs->AsDictionary() && !configs->IsNone())
        Ondrel::LogWarning("The ad point " + adPointName + " has configurations that are not a dictionary");
    if (const Base::DictionaryPtr byID = configs ? configs->AsDictionary() : nullptr) {
        for (const auto& [id, value] : *byID) {
            Base::DictionaryPtr config = value.AsDictionary();
            // `TryNextAdapter` picks the adapter by this type, so an entry without one could not
            // be tried.
            if (!config || !config->Find("type") || !config->Find("type")->IsText()) {
                Ondrel::LogWarning("The ad configuration " + id + " of " + adPointName + " has no type; it is skipped");
                continue;
            }
            (*config)["QMDatabaseID"] = id;
            configurations.push_back(std::move(config));
        }
    }
    // Highest frequency first, which is the order of trial when `weightsAreOrder` holds. Entries
    // with 50, no frequency and 80 are sorted as 100, 80 and 50; equal ones keep the dictionary's
    // order.
    std::ranges::stable_sort(configurations, std::greater{}, Frequency);
    weightsAreOrder = Dictionaries::Get<bool>(Dictionaries::GetChildDictionary(adPointInfo, {"settings"}),
                                              "weightsAreOrder", defaultWeightsAreOrder);

    // A pass would abandon the load under way. The new entries become candidates at the next
    // `ResetValidConfigurations`; until then a failure goes on with the old ones.
    if (loadingAdapter) {
        Ondrel::LogVerbose("Not rolling over ads because unsafe to do so while an adapter is still loading an ad");
    } else if (!currentAdapter && RetryAdsAutomatically) {
        Ondrel::LogVerbose("Rolling over ads because a new configuration was loaded.");
        // The waiting retry is called off, or its expiry would start another pass and abandon the
        // load begun here.
        CancelWaitingForRollover();
        ResetValidConfigurations();
        RolloverAds();
    }
}

// Refills the candidates for a new pass. Leaving out zero and negative frequencies keeps the sum
// in `NextRandomConfigBasedOnFrequency` above zero, which its remainder needs.
void AdPoint::ResetValidConfigurations() {
    validConfigurations.clear();
    std::ranges::copy_if(configurations, std::back_inserter(validConfigurations),
                         [](const Configuration& config) { return Frequency(config) > 0; });
}

// Both ways remove the entry they return, so a pass tries an entry once and ends with null.
AdPoint::Configuration AdPoint::NextConfig() {
    return weightsAreOrder ? NextConfigIgnoringFrequency() : NextRandomConfigBasedOnFrequency();
}

AdPoint::Configuration AdPoint::NextConfigIgnoringFrequency() {
    if (validConfigurations.empty())
        return nullptr;
    Configuration next = validConfigurations.front();
    validConfigurations.erase(validConfigurations.begin());
    return next;
}

AdPoint::Configuration AdPoint::NextRandomConfigBasedOnFrequency() {
    if (validConfigurations.empty())
        return nullptr;
    // The frequencies come from the server, so their sum is taken in 64 bits; each is positive and 32 bits at most.
    std::uint64_t total = 0;
    for (const Configuration& config : validConfigurations)
        total += static_cast<std::uint64_t>(Frequency(config));
    // Each configuration owns as many of the draws as its frequency: the first whose running total passes the draw.
    // The remainder's bias is below one in four billion.
    const std::uint64_t draw = random() % total;
    std::uint64_t runningTotal = 0;
    // With frequencies 60, 30 and 10 the total is 100. A draw of 75 is not passed by 60 but is by
    // 90, so the second entry is chosen; it owns the draws 60 to 89.
    auto chosen = std::ranges::find_if(validConfigurations, [&](const Configuration& config) {
        runningTotal += static_cast<std::uint64_t>(Frequency(config));
        return runningTotal > draw;
    });
    if (chosen == validConfigurations.end())
        chosen = std::prev(validConfigurations.end());
    Configuration next = *chosen;
    validConfigurations.erase(chosen);
    return next;
}

void AdPoint::RolloverAds() {
    // An adapter may fail while it is told to load, which asks for the next network from inside this one; that only
    // sets the flag, so that the networks are walked here rather than one stack frame deeper each.
    if (rollingOver) {
        rolloverAgain = true;
        return;
    }
    rollingOver = true;
    // A network or a callback that raises ends this pass, not every later one.
    const Base::ScopeExit settled([this] { rollingOver = false; });
    // `rolloverAgain` is cleared before the walk, so a failure reported during it is kept. If an
    // adapter fails inside its own load call, the inner loop ends on false, and the outer one
    // comes round to give that adapter up and try the next.
    do {
        rolloverAgain = false;
        while (TryNextAdapter()) {
        }
    } while (rolloverAgain);
}

// True means that the candidate had no adapter and the next should be tried now. False ends the
// walk: an adapter has been settled on, or nothing is left to try.
bool AdPoint::TryNextAdapter() {
    // The unfinished load is given up together with its observers, so a late answer to it does not
    // reach this point.
    if (loadingAdapter) {
        ForgetLoading(*loadingAdapter);
        loadingAdapter = nullptr;
        loadingConfig = nullptr;
    }
    // With no entries at all a timed retry would have nothing to try, so none is started.
    if (configurations.empty()) {
        Ondrel::LogVerbose("Not refreshing ad because no configuration is loaded for " + adPointName);
        if (!RetryAdsAutomatically)
            AdManager::Instance()->AdFailedToLoadAd(*this);
        return false;
    }
    Configuration config = NextConfig();
    if (!config) {
        Ondrel::LogVerbose("Exhausted all available ad networks");
        if (RetryAdsAutomatically)
            RetryRolloverAdsAfterDelay();
        else
            AdManager::Instance()->AdFailedToLoadAd(*this);
        return false;
    }
    const std::string type = Dictionaries::Get<std::string>(config, "type");
    Ondrel::LogVerbose("Rollover ads for ad point " + adPointName + ". Trying adapter of type: " + type);
    AdAdapter* const adapter = AdManager::Instance()->GetAdapter(this, type, config);
    if (!adapter) {
        Ondrel::LogVerbose("Failed to get adapter for type " + type + ". Skipping.");
        // Dropped from the full list too, so that later passes do not come back to an entry
        // without an adapter.
        DropConfiguration(config);
        return true;
    }
    // Set before the adapter is used, because `AdReady` and the failure handler compare the sender
    // with it, and an answer can come from inside the load call.
    loadingAdapter = adapter;
    loadingConfig = config;
    // A shared adapter may already hold an ad when this point reaches it. A banner is still asked
    // for a fresh one; another kind is taken as it is, without a load.
    if (adapter->AdReady) {
        if (dynamic_cast<BannerAdAdapter*>(adapter)) {
            ObserveLoading(*adapter);
            AskAdapaterToLoadFreshAd();
        } else {
            AdReady(*adapter);
        }
        return false;
    }
    // Observing comes before loading, or an answer given inside the load call would be missed.
    ObserveLoading(*adapter);
    LoadWhenReachable();
    return false;
}

void AdPoint::LoadWhenReachable() {
    if (Util::ApplicationUtils::InternetReachability() == Platform::NetworkReachability::NotReachable) {
        // The adapter then gives the network its short time-out.
        TellAdapterToLoad(*loadingAdapter);
        return;
    }
    // Whatever the answer, the adapter's time-out then fits what is known of the network.
    Util::ReachabilityChecker::Instance().CheckNow({this, [this](bool /*reachable*/) {
                                                        // The load may have been given up by the time the
                                                        // answer comes, so the member is read again rather
                                                        // than captured.
                                                        if (loadingAdapter)
                                                            TellAdapterToLoad(*loadingAdapter);
                                                    }});
}

// Entries are compared by pointer, not by content. `config` must not refer to an element of either
// list, since erasing shifts the elements while they are still being compared with it.
void AdPoint::DropConfiguration(const Configuration& config) {
    std::erase(configurations, config);
    std::erase(validConfigurations, config);
}

void AdPoint::AdReady(AdAdapter& adapter) {
    if (&adapter != loadingAdapter)
        return;
    lastRolloverDelay = 0;
    // The old adapter is released before the new one is observed. When both are the same object,
    // the other order would remove the observers just added.
    if (currentAdapter)
        ForgetAll(*currentAdapter);
    ForgetLoading(adapter);
    currentAdapter = &adapter;
    ObserveUse(adapter);
    loadingAdapter = nullptr;
    loadingConfig = nullptr;
    Ondrel::LogVerbose("Ad ready for ad point " + adPointName + ". Current adapter type: " + adapter.Type());
    // Comes last because `AdManager` may show the ad at once, and whatever calls back into this
    // point then has to find the load settled.
    AdManager::Instance()->AdDidReceiveAd(*this);
}

void AdPoint::AdapterLoadedAd(const Util::Notification& note) {
    if (AdAdapter* const adapter = note.Sender.As<AdAdapter>())
        AdReady(*adapter);
}

void AdPoint::AdapterFailedToLoadAd(const Util::Notification& note) {
    AdAdapter* const adapter = note.Sender.As<AdAdapter>();
    const Base::Variant* reason = note.UserInfo ? note.UserInfo->Find(AdAdapter::FailureReasonKey) : nullptr;
    Ondrel::LogVerbose(fmt::format("Scheduling rollover because {} failed to load an ad. (Reason: {})",
                                   adapter ? adapter->ToString() : "an adapter",
                                   reason ? reason->ToString() : "Not specified"));
    // The configuration being tried is the one to drop: an adapter's type need not be the configuration's.
    if (note.UserInfo && adapter && adapter == loadingAdapter && loadingConfig &&
        Dictionaries::Get<bool>(note.UserInfo, AdAdapter::DontRetryKey))
        DropConfiguration(loadingConfig);
    // Unless it was dropped above, the failed entry stays in `configurations` and gets another try
    // after the next refill.
    RolloverAds();
}

void AdPoint::AdapterAdIncentivizedActionCompleted(const Util::Notification& note) {
    std::shared_ptr<Saving::AwardData> reward;
    const Base::Variant* value =
        note.UserInfo ? note.UserInfo->Find(AdAdapter::IncentivizedActionExtraRewardKey) : nullptr;
    // The award shares ownership with the object that carried it, so it outlives the notification.
    // A missing or unsuitable reward goes on as null, and the completion still counts.
    if (const Base::ObjectRef object = value ? value->AsObject() : Base::ObjectRef())
        if (Saving::AwardData* const award = object.As<Saving::AwardData>())
            reward = std::shared_ptr<Saving::AwardData>(object.Owner(), award);
    AdManager::Instance()->AdDidCompleteIncentivizedAction(*this, std::move(reward));
}

void AdPoint::AdapterDidHideModal(const Util::Notification& /*note*/) {
    AdManager::Instance()->AdDidHideModal(*this);
}

void AdPoint::RequestFreshAd() {
    if (loadingAdapter) {
        Ondrel::LogVerbose("Already refreshing ad! Currently loading adapter = " + loadingAdapter->ToString());
        return;
    }
    // A second request before the queued pass has run would only abandon the load that the first one began.
    if (rolloverQueued)
        return;
    Ondrel::LogVerbose("Scheduling rollover because fresh ad was requested");
    ResetValidConfigurations();
    rolloverQueued = true;
    Util::ThreadingUtil::Instance().RunOnMotorMainThread({this, [this] {
                                                              // Cleared before the pass, so that a request made
                                                              // during it can queue another.
                                                              rolloverQueued = false;
                                                              RolloverAds();
                                                          }});
}

void AdPoint::RetryRolloverAdsAfterDelay() {
    // The delay doubles with each exhausted pass: 10, 20, 40, 80, 160, 320, 640, then 900 from
    // there on. `AdReady` sets it back to the start.
    const float delay = std::min(std::max(FirstRetryDelay, 2 * lastRolloverDelay), LongestRetryDelay);
    lastRolloverDelay = delay;
    if (waitingForRollover)
        CancelWaitingForRollover();
    const std::uint64_t generation = ++timerGeneration;
    // The expiry comes on the timers' thread and only hands over to the main one, where a stale expiry is dropped.
    rolloverAdsTimer.Start(Base::TimeSpan::FromSeconds(delay), [this, generation, lifetime = GetLifetime()] {
        Ondrel::LogVerbose("Rollover delay timer fired");
        Util::ThreadingUtil::Instance().RunOnMotorMainThread([this, generation, lifetime] {
            // The lifetime is tested first, since reading `timerGeneration` needs a living point.
            if (!lifetime.expired() && generation == timerGeneration)
                RolloverDelayElapsed();
        });
    });
    waitingForRollover = true;
    Ondrel::LogVerbose(fmt::format("Waiting {} seconds before retrying ads.", delay));
}

void AdPoint::RolloverDelayElapsed() {
    waitingForRollover = false;
    // The pass before the wait used up the candidates, so without this the new one would end at
    // once.
    ResetValidConfigurations();
    RolloverAds();
}

void AdPoint::CancelWaitingForRollover() {
    rolloverAdsTimer.Stop();
    // Makes an expiry already handed to the main thread count as stale, which stopping the timer
    // alone cannot do.
    ++timerGeneration;
    waitingForRollover = false;
}

void AdPoint::HandleOnApplicationPauseEvent(bool paused) {
    if (!waitingForRollover)
        return;
    if (paused) {
        Ondrel::LogVerbose("Cancelling roll over waiting timer");
        CancelWaitingForRollover();
        // Set again because the cancel has just cleared it; the flag is how the resume knows that
        // a retry was pending.
        waitingForRollover = true;
    } else {
        // Twice 5 is 10, so the wait restarts at the first delay even if it had grown to 900
        // before the pause.
        lastRolloverDelay = 5;
        RetryRolloverAdsAfterDelay();
    }
}

void AdPoint::ObserveLoading(AdAdapter& adapter) {
    Center().AddObserver(this, &AdPoint::AdapterLoadedAd, AdAdapter::AdapterLoadedNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterFailedToLoadAd, AdAdapter::AdapterFailedToLoadNotification, &adapter);
}

void AdPoint::ForgetLoading(AdAdapter& adapter) {
    Center().RemoveObserver(this, AdAdapter::AdapterLoadedNotification, &adapter);
    Center().RemoveObserver(this, AdAdapter::AdapterFailedToLoadNotification, &adapter);
}

// Clicks, closings and rewards are followed for the adapter in use, not for one that is still
// loading its first ad.
void AdPoint::ObserveUse(AdAdapter& adapter) {
    Center().AddObserver(this, &AdPoint::AdapterAdClicked, AdAdapter::AdapterClickedNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterAdExpired, AdAdapter::AdapterExpiredNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterAdIncentivizedActionCompleted,
                         AdAdapter::IncentivizedActionCompletedNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterWillShowModal, AdAdapter::AdapterWillShowModalNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterDidShowModal, AdAdapter::AdapterDidShowModalNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterWillHideModal, AdAdapter::AdapterWillHideModalNotification, &adapter);
    Center().AddObserver(this, &AdPoint::AdapterDidHideModal, AdAdapter::AdapterDidHideModalNotification, &adapter);
}

// The loading observers go as well, since the current adapter may at the same time be loading its
// next ad.
void AdPoint::ForgetAll(AdAdapter& adapter) {
    ForgetLoading(adapter);
    for (const char* name : UseNotifications)
        Center().RemoveObserver(this, name, &adapter);
}

}  // namespace Zarel::Ondrel
