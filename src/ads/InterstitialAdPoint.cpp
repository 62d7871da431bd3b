/*
 * Loads full-screen ads on request and shows the one that is ready. Showing sets a flag that lasts
 * until the adapter's modal is reported hidden; a request arriving in between is only noted, and
 * the hide handler carries it out. The rest reports the point's state and its ad category.
 */
#include "ads/InterstitialAdPoint.h"

#include "ads/AdAdapter.h"
#include "backend/Ondrel.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>

namespace Zarel::Ondrel {

InterstitialAdPoint::InterstitialAdPoint(std::string adPointName, bool incentivized)
    : AdPoint(std::move(adPointName), incentivized), Incentivized(incentivized) {
    // The configuration at hand starts the first load whatever the kind; from then on a rewarded point leaves it to
    // the next request to try again.
    LoadConfigurationIfPresent();
    RetryAdsAutomatically = !incentivized;
}

void InterstitialAdPoint::RequestInterstitialAd() {
    // Several requests during one ad merge into a single load after it closes.
    if (isShowingInterstitial) {
        loadNewInterstitialWhenDone = true;
        return;
    }
    loadNewInterstitialWhenDone = false;
    if (!IsInterstitialAdReady())
        RequestFreshAd();
}

bool InterstitialAdPoint::IsInterstitialAdReady() const {
    return CurrentAdapter() && CurrentAdapter()->AdReady;
}

bool InterstitialAdPoint::ShowInterstitialAd(Base::Action runWhenDone) {
    auto* const adapter = dynamic_cast<InterstitialAdAdapter*>(CurrentAdapter());
    // The cast also gives null without a current adapter, so that case, an adapter of another kind
    // and an ad not yet ready all end here.
    if (!adapter || !adapter->AdReady) {
        if (runWhenDone)
            Util::ThreadingUtil::Instance().RunOnMotorMainThread(std::move(runWhenDone));
        return false;
    }
    // Set before the adapter is called, so that a request made from within that call is already
    // deferred.
    isShowingInterstitial = true;
    Ondrel::LogVerbose("Displaying interstitial ad of type " + adapter->Type());
    adapter->DoShowInterstitial(std::move(runWhenDone));
    return true;
}

namespace {

std::vector<std::string> TypesOf(const std::vector<AdPoint::Configuration>& configurations) {
    std::vector<std::string> types;
    std::ranges::transform(configurations, std::back_inserter(types), [](const AdPoint::Configuration& config) {
        return Util::DictionaryExtensions::Get<std::string>(config, "type", "<unknown>");
    });
    return types;
}

std::optional<std::string> TypeOf(const AdAdapter* adapter) {
    return adapter ? std::optional(adapter->Type()) : std::nullopt;
}

}  // namespace

// Before the point is configured, Configurations() is null and the list is left empty, just as for
// a point with no networks.
InterstitialAdPointStatus InterstitialAdPoint::GetStatus() const {
    const std::vector<Configuration>* const all = Configurations();
    return {.AdPointName = AdPointName(),
            .Incentivized = Incentivized,
            .CurrentAdAdapter = TypeOf(CurrentAdapter()),
            .LoadingAdAdapter = TypeOf(LoadingAdapter()),
            .HasAd = IsInterstitialAdReady(),
            .Configurations = all ? TypesOf(*all) : std::vector<std::string>(),
            .ValidConfigurations = TypesOf(ValidConfigurations())};
}

AnalyticsAdCategory InterstitialAdPoint::CurrentAdCategory() const {
    return Incentivized ? AnalyticsAdCategory::Incentivized : AdPoint::CurrentAdCategory();
}

void InterstitialAdPoint::TellAdapterToLoad(AdAdapter& adapter) {
    adapter.EnsureAdLoading(-1, -1);
}

void InterstitialAdPoint::AdapterDidHideModal(const Util::Notification& note) {
    AdPoint::AdapterDidHideModal(note);
    // Must be cleared before the noted request runs; otherwise RequestInterstitialAd would take
    // its deferring branch again and load nothing.
    isShowingInterstitial = false;
    if (loadNewInterstitialWhenDone) {
        RequestInterstitialAd();
        loadNewInterstitialWhenDone = false;
    }
}

}  // namespace Zarel::Ondrel
