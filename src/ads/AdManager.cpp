/*
 * Runs the app's advertising through one published object. Banner and interstitial points are made
 * on first use and kept by name, while the adapters they load through are built by type and
 * cached. An ordinary interstitial request passes a time check, shows what its point has ready and
 * schedules the next load. A rewarded request is stored under its point's name until the point
 * reports a failure or a closed ad, and is then removed and answered. Configuration and pause
 * events are passed on to the points. `Initialize` has to run first, since `Instance` finds
 * nothing before it.
 */
#include "ads/AdManager.h"

#include "ads/AdAdapter.h"
#include "ads/BannerAdPoint.h"
#include "ads/InterstitialAdPoint.h"
#include "ads/bridges/AmazonInterstitialAdapter.h"
#include "ads/house/BrisvaleBannerAdapter.h"
#include "ads/house/BrisvaleInterstitialAdapter.h"
#include "backend/Ondrel.h"
#include "backend/PublishedInstance.h"
#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "backend/links/AdvertisingEvents.h"
#include "base/Errors.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>

namespace Zarel::Ondrel {
namespace {

namespace Dictionaries = Util::DictionaryExtensions;

using Published = PublishedInstance<AdManager>;

float UnscaledNow() {
    return static_cast<float>(Motor::Time::UnscaledNow());
}

Base::DictionaryPtr CurrentAppConfig() {
    const Ondrel* const ondrel = Ondrel::Instance();
    return ondrel ? ondrel->GetConfig(false) : nullptr;
}

/// A whole number under the key; -1 for one that is missing or is no number.
int IntervalSetting(const Base::DictionaryPtr& config, std::string_view key) {
    // The -1 lets `GetInterstitialAdTimeout` tell a missing key, which sends it on to the next
    // one, from a configured 0, which ends its search.
    return Dictionaries::Get<int>(config, key, -1);
}

}  // namespace

// A second call returns at once, so the pause handlers, the configuration observer and the
// advertising links are registered a single time.
void AdManager::Initialize() {
    if (Instance())
        return;
    AdManager& manager = Published::Publish(std::unique_ptr<AdManager>(new AdManager()));
    // The start counts as if an interstitial had just been shown, so the first one waits out the
    // interval too. With a start at 5 and an interval of 60, the time check opens after 65.
    manager.zerothInterstitialDisplayedTime = UnscaledNow();
    Util::Oskarn& hub = Util::Oskarn::Instance();
    hub.OnPause += {&manager, [&manager] { manager.HandleOnApplicationPauseEvent(true); }};
    hub.OnResume += {&manager, [&manager] { manager.HandleOnApplicationPauseEvent(false); }};
    Util::NotificationCenter::DefaultCenter().AddObserver(&manager, &AdManager::AppConfigRefreshed,
                                                          Ondrel::ConfigurationLoadedNotification);
    // Action links of server content may show an interstitial: at once, and without moving the spacing clock.
    AdvertisingEvents::Instance().Interstitials = {
        .IsInterstitialReady = {&manager,
                                [&manager](const std::string& point) { return manager.IsInterstitialReady(point); }},
        .ShowInterstitialNow = {&manager,
                                [&manager](const std::string& point) {
                                    manager.ShowInterstitial(point, nullptr, true, true);
                                }},
        .EnsureInterstitialLoading = {
            &manager, [&manager](const std::string& point) { manager.EnsureInterstitialLoading(point); }}};
    // Makes the backend client read its cached configuration, if it has no live one yet.
    static_cast<void>(CurrentAppConfig());
}

AdManager* AdManager::Instance() {
    return Published::Find();
}

// A rule in `creationRules` brings no factory with it: the two types named there get an adapter
// once `RegisterAdapterType` supplies their factories.
AdManager::AdManager()
    : adapterFactories{{"AmazonInterstitial",
                        [](const Base::DictionaryPtr& config, AdPoint*) {
                            return std::make_unique<AmazonInterstitialAdapter>(config);
                        }},
                       {BrisvaleBannerAdapter::AdapterType,
                        [](const Base::DictionaryPtr& config, AdPoint* point) {
                            return std::make_unique<BrisvaleBannerAdapter>(config, point);
                        }},
                       {BrisvaleInterstitialAdapter::AdapterType,
                        [](const Base::DictionaryPtr& config, AdPoint* point) {
                            return std::make_unique<BrisvaleInterstitialAdapter>(config, point);
                        }}},
      creationRules{{"AdMobInterstitial", CreationRule::OnePerAdPoint},
                    {"TapjoyInterstitial", CreationRule::OnePerAdPoint}} {}

AdManager::~AdManager() {
    Util::NotificationCenter::DefaultCenter().RemoveObserver(this);
}

// Adapters built earlier stay in `loadedAdapters`, where `GetAdapter` looks first, so a late
// replacement does not reach them.
void AdManager::RegisterAdapterType(std::string type, AdapterFactory factory) {
    adapterFactories[std::move(type)] = std::move(factory);
}

// The sizes count just for the call that makes the point; a later call with other sizes gets the
// existing point unchanged.
BannerAdPoint& AdManager::GetBannerAdPoint(const std::string& adPointName, int maxBannerWidth, int maxBannerHeight) {
    if (const auto found = bannerPoints.find(adPointName); found != bannerPoints.end())
        return *found->second;
    auto made = std::make_unique<BannerAdPoint>(adPointName, maxBannerWidth, maxBannerHeight);
    return *bannerPoints.emplace(adPointName, std::move(made)).first->second;
}

void AdManager::EnsureInterstitialLoading(const std::string& adPointName) {
    GetOrCreateInterstitialAdPoint(adPointName, false);
}

void AdManager::EnsureIncentivizedInterstitialLoading(const std::string& adPointName) {
    GetOrCreateInterstitialAdPoint(adPointName, true);
}

// The pointer stays good while further points are added, because the map holds each point through
// a `unique_ptr` and nothing here erases one. `ShowInterstitial` relies on that when it keeps a
// reference for a later reload.
InterstitialAdPoint* AdManager::FindInterstitialPoint(const std::string& adPointName) const {
    const auto found = interstitialPoints.find(adPointName);
    return found != interstitialPoints.end() ? found->second.get() : nullptr;
}

// An existing point is asked to load again, whereas a new one is returned without that request.
// The kind is checked before the request, so a refused call leaves the point as it was.
InterstitialAdPoint& AdManager::GetOrCreateInterstitialAdPoint(const std::string& adPointName, bool incentivized) {
    InterstitialAdPoint* point = FindInterstitialPoint(adPointName);
    if (!point) {
        auto made = std::make_unique<InterstitialAdPoint>(adPointName, incentivized);
        return *interstitialPoints.emplace(adPointName, std::move(made)).first->second;
    }
    if (point->Incentivized != incentivized) {
        throw Base::InvalidOperationError(
            "Ad point " + adPointName + " earlier initialized as " + (incentivized ? "a non-" : "an ") +
            "incentivized ad point is being used as " + (incentivized ? "an " : "a non-") +
            "incentivized ad point. This is not supported or allowed.");
    }
    point->RequestInterstitialAd();
    return *point;
}

bool AdManager::IsInterstitialReady(const std::string& adPointName) const {
    const InterstitialAdPoint* const point = FindInterstitialPoint(adPointName);
    return point && point->IsInterstitialAdReady();
}

// The point is fetched before the time check, so even a call that comes too early makes the point
// or asks it to load.
void AdManager::ShowInterstitial(const std::string& adPointName, Base::Action runWhenDone, bool /*forceDisplay*/,
                                 bool skipTimer) {
    InterstitialAdPoint& point = GetOrCreateInterstitialAdPoint(adPointName, false);
    const Base::DictionaryPtr appConfig = GetConfigForAdPoint(adPointName);
    const int interval = GetInterstitialAdTimeout(appConfig);
    const float now = UnscaledNow();
    // The later of the two times counts, and the gap must exceed the interval. With a last display
    // at 100 and an interval of 60, a call at 160 is refused and one at 161 passes.
    const bool capOpen =
        now - std::max(lastInterstitialDisplayedTime, zerothInterstitialDisplayedTime) > static_cast<float>(interval);
    if (!capOpen && !skipTimer) {
        // The point has not been given the action on this path, so it would be lost if it did not
        // run here.
        if (runWhenDone)
            runWhenDone();
        return;
    }
    if (!point.ShowInterstitialAd(std::move(runWhenDone)))
        return;
    // A display that skipped the time check leaves the clock alone, so it does not push back the
    // next timed one.
    if (!skipTimer) {
        zerothInterstitialDisplayedTime = 0;
        lastInterstitialDisplayedTime = now;
    }
    Motor::Preferences::SetInt(HasReceivedAdBeforeKey, 1);
    // The interval is read again because a timed display has just switched the choice to
    // `timeInterval`. The reload comes 60 seconds before that interval ends, but no sooner than 10
    // seconds from now: 300 gives 240, and 60 gives 10.
    const int next = GetInterstitialAdTimeout(appConfig);
    Util::ThreadingUtil::Instance().RunLater({&point, [&point] { point.RequestInterstitialAd(); }},
                                             static_cast<float>(std::max(next - 60, 10)));
}

std::optional<InterstitialAdPointStatus> AdManager::GetAdPointStatus(const std::string& adPointName) const {
    const InterstitialAdPoint* const point = FindInterstitialPoint(adPointName);
    return point ? std::optional(point->GetStatus()) : std::nullopt;
}

// Stores the request under the point's name, then shows a ready ad at once or leaves that to
// `AdDidReceiveAd` when the point has loaded one. A name holds one request at a time, so a new one
// cancels the one before it.
void AdManager::LoadAndShowIncentivizedInterstitial(Saving::CurrencyType currency, const std::string& adPoint,
                                                    IncentivizedAdCallback callback) {
    if (!callback)
        return;
    // A name in use by an ordinary point is refused before anything is stored or cancelled.
    if (const InterstitialAdPoint* const existing = FindInterstitialPoint(adPoint); existing && !existing->Incentivized)
        GetOrCreateInterstitialAdPoint(adPoint, true);
    Analytics::ZarelAnalyticsEvents::StartIncentivizedAd(currency, adPoint);
    // The new request is in place before the one it replaces hears of it, so that a caller who asks again from that
    // callback replaces this one in turn rather than being overwritten.
    const std::uint64_t request = ++requestsStarted;
    // A new name gets an empty entry, whose empty callback is not called below. The reference must
    // not be used once `earlier` has run, since that callback can erase the entry.
    IncentivizedAdInfo& slot = incentivizedAdCallbacks[adPoint];
    const IncentivizedAdCallback earlier = std::move(slot.Callback);
    slot = IncentivizedAdInfo{.AdPointName = adPoint, .Callback = std::move(callback)};
    if (earlier)
        earlier(IncentivizedAdResult::Canceled, nullptr);
    // That callback may have asked again, or cancelled this request; then nothing is left to do here.
    if (request != requestsStarted || !incentivizedAdCallbacks.contains(adPoint))
        return;
    InterstitialAdPoint& point = GetOrCreateInterstitialAdPoint(adPoint, true);
    if (point.IsInterstitialAdReady()) {
        // Looked up afresh, because a failure reported while the point was being made or asked to
        // load has already removed the request.
        if (const auto pending = incentivizedAdCallbacks.find(adPoint); pending != incentivizedAdCallbacks.end())
            ShowIncentivizedAd(point, pending->second);
    } else if (!point.HasConfigurations() && !point.LoadingAdapter()) {
        // A point that has nothing to load would otherwise leave the request waiting for ever.
        AdFailedToLoadAd(point);
    }
}

void AdManager::CancelLoadAndShowIncentivizedInterstitial(const std::string& adPoint) {
    const auto pending = incentivizedAdCallbacks.find(adPoint);
    if (pending == incentivizedAdCallbacks.end() || pending->second.Displayed)
        return;
    // The entry goes before the callback runs, so a callback that asks for the same point again
    // stores a request that is not erased here.
    const IncentivizedAdCallback callback = std::move(pending->second.Callback);
    incentivizedAdCallbacks.erase(pending);
    callback(IncentivizedAdResult::Canceled, nullptr);
}

// Builds the adapter from the first configuration of that type and stops there. `GetAdapter`
// caches it, so a shared type is already built when a point first asks for it.
void AdManager::ForceLoadAdapter(const std::string& type) {
    const Base::DictionaryPtr points = Dictionaries::GetChildDictionary(CurrentAppConfig(), {"adPoints"});
    for (const auto& [name, entry] : *points) {
        const Base::DictionaryPtr configs = Dictionaries::GetChildDictionary(entry.AsDictionary(), {"configs"});
        for (const auto& [id, value] : *configs) {
            const Base::DictionaryPtr config = value.AsDictionary();
            if (config && Dictionaries::Get<std::string>(config, "type") == type) {
                GetAdapter(nullptr, type, config);
                return;
            }
        }
    }
}

// `config` and `adPoint` matter to the factory just when the adapter is built; later calls get the
// cached one. For a point `Level`, `TapjoyInterstitial` is cached under `Level`, while
// `AmazonInterstitial` is cached under the empty key and so shared between points.
AdAdapter* AdManager::GetAdapter(AdPoint* adPoint, const std::string& type, const Base::DictionaryPtr& config) {
    // A forced load has no point to key a per-point adapter by; it makes the one that "" names.
    const std::string key =
        GetCreationRule(type) == CreationRule::OnePerAdPoint && adPoint ? adPoint->AdPointName() : std::string();
    if (const auto table = loadedAdapters.find(type); table != loadedAdapters.end())
        if (const auto found = table->second.find(key); found != table->second.end())
            return found->second.get();
    const auto factory = adapterFactories.find(type);
    if (factory == adapterFactories.end())
        return nullptr;
    std::unique_ptr<AdAdapter> adapter = factory->second(config, adPoint);
    if (!adapter)
        return nullptr;
    // Stored only once it exists, so a type whose factory gave nothing is tried again on the next
    // call.
    return (loadedAdapters[type][key] = std::move(adapter)).get();
}

AdManager::CreationRule AdManager::GetCreationRule(const std::string& type) const {
    return Dictionaries::Get(creationRules, type, CreationRule::OnlyOne);
}

Base::DictionaryPtr AdManager::GetConfigForAdPoint(const std::string& adPointName) const {
    const Base::DictionaryPtr config = CurrentAppConfig();
    if (!config)
        return nullptr;
    return Dictionaries::GetChildDictionary(config, {"adPoints", adPointName, "app"});
}

// Chooses `timeInterval` after a timed display in this run, `startAppTimeInterval` if the
// preference records an earlier ad, and `firstTimeInterval` before any. A missing key falls back
// to the next more general one.
int AdManager::GetInterstitialAdTimeout(const Base::DictionaryPtr& configForAdPoint) const {
    Base::DictionaryPtr effective = configForAdPoint;
    if (const Base::DictionaryPtr config = CurrentAppConfig()) {
        const Base::DictionaryPtr defaults = Dictionaries::GetChildDictionary(config, {"app", "adInfo"});
        effective = std::make_shared<Base::Dictionary>(
            configForAdPoint ? Dictionaries::MergeDictionary(*defaults, *configForAdPoint) : *defaults);
    }
    if (!effective)
        return DefaultInterstitialInterval;
    int interval = -1;
    if (lastInterstitialDisplayedTime != 0) {
        interval = IntervalSetting(effective, "timeInterval");
    } else if (Motor::Preferences::GetInt(HasReceivedAdBeforeKey) != 0) {
        interval = IntervalSetting(effective, "startAppTimeInterval");
        if (interval == -1)
            interval = IntervalSetting(effective, "timeInterval");
    } else {
        for (const char* key : {"firstTimeInterval", "startAppTimeInterval", "timeInterval"}) {
            // The search ends at the first value other than -1, even an unusable one: a
            // `firstTimeInterval` of 0 is not passed over for `timeInterval` but ends as the
            // default of 60.
            interval = IntervalSetting(effective, key);
            if (interval != -1)
                break;
        }
    }
    return interval > 0 ? interval : DefaultInterstitialInterval;
}

// `AdPoint::AdReady` reports its ads here. An ordinary point just keeps its ad for
// `ShowInterstitial`, and the `Displayed` test keeps a second loaded ad from being shown for the
// same request.
void AdManager::AdDidReceiveAd(AdPoint& adPoint) {
    const auto pending = incentivizedAdCallbacks.find(adPoint.AdPointName());
    if (pending == incentivizedAdCallbacks.end() || pending->second.Displayed)
        return;
    // The point itself, which may still be starting and not yet be among the points.
    auto* const point = dynamic_cast<InterstitialAdPoint*>(&adPoint);
    if (!point || !point->Incentivized)
        return;
    ShowIncentivizedAd(*point, pending->second);
}

void AdManager::ShowIncentivizedAd(InterstitialAdPoint& point, IncentivizedAdInfo& request) {
    // Set before the show, so whatever the show sets off finds the request beyond cancelling.
    // Afterwards the code goes by the point's name, as the entry behind `request` may be gone by
    // then.
    request.Displayed = true;
    // A ready ad that cannot fill the screen (a banner network configured for the point) would leave the request
    // waiting for ever, since it can no longer be cancelled.
    if (!point.ShowInterstitialAd(nullptr))
        DoIncentivizedAdCallback(point.AdPointName(), IncentivizedAdResult::ContentUnavailable);
}

void AdManager::AdFailedToLoadAd(AdPoint& adPoint) {
    DoIncentivizedAdCallback(adPoint.AdPointName(), IncentivizedAdResult::ContentUnavailable);
}

// The completion has to be reported before the ad closes, or the request ends as `NotCompleted`.
void AdManager::AdDidHideModal(AdPoint& adPoint) {
    const auto pending = incentivizedAdCallbacks.find(adPoint.AdPointName());
    if (pending == incentivizedAdCallbacks.end())
        return;
    DoIncentivizedAdCallback(adPoint.AdPointName(), pending->second.Completed ? IncentivizedAdResult::Completed
                                                                              : IncentivizedAdResult::NotCompleted);
}

// Records the reward without answering yet; the callback waits for `AdDidHideModal`, so it comes
// after the ad has closed.
void AdManager::AdDidCompleteIncentivizedAction(AdPoint& adPoint, std::shared_ptr<Saving::AwardData> extraReward) {
    const auto pending = incentivizedAdCallbacks.find(adPoint.AdPointName());
    if (pending == incentivizedAdCallbacks.end())
        return;
    pending->second.ExtraReward = std::move(extraReward);
    pending->second.Completed = true;
}

// The entry is removed at once and just the call is put off. A second outcome for the same ad
// therefore finds nothing, and a new request for the name can be stored before the callback runs.
bool AdManager::DoIncentivizedAdCallback(const std::string& adPoint, IncentivizedAdResult result) {
    const auto pending = incentivizedAdCallbacks.find(adPoint);
    if (pending == incentivizedAdCallbacks.end())
        return false;
    IncentivizedAdInfo request = std::move(pending->second);
    incentivizedAdCallbacks.erase(pending);
    // Never inside the network's own notification.
    Util::ThreadingUtil::Instance().RunLater([callback = std::move(request.Callback),
                                              reward = std::move(request.ExtraReward),
                                              result] { callback(result, reward); });
    return true;
}

// Points made before the configuration arrived get their chance to read it here.
void AdManager::AppConfigRefreshed(const Util::Notification& /*note*/) {
    for (const auto& [name, point] : bannerPoints)
        point->AppConfigRefreshed();
    for (const auto& [name, point] : interstitialPoints)
        point->AppConfigRefreshed();
}

// Lets a point stop a waiting retry on pause and start it anew on resume.
void AdManager::HandleOnApplicationPauseEvent(bool paused) {
    for (const auto& [name, point] : bannerPoints)
        point->HandleOnApplicationPauseEvent(paused);
    for (const auto& [name, point] : interstitialPoints)
        point->HandleOnApplicationPauseEvent(paused);
}

}  // namespace Zarel::Ondrel
