#pragma once

#include "backend/analytics/AnalyticsAdCategory.h"
#include "base/Random.h"
#include "base/Ref.h"
#include "base/Variant.h"
#include "base/threads/Timer.h"

#include <optional>
#include <string>
#include <vector>

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Ondrel {

class AdAdapter;

/// A named place where ads appear. The app configuration lists the networks it may use ("adPoints"/name/"configs");
/// the point asks them in turn, in order of frequency or drawn by it, and moves on to the next when one fails or times
/// out. When all have failed it either waits and tries them all again, each wait twice the last (10 s up to 15
/// minutes), or tells the ad manager that nothing could be loaded.
///
/// A subclass reads the configuration at the end of its own constructor, by `LoadConfigurationIfPresent`, so that its
/// own set-up is in place before the first load starts. Main thread, but for the retry timer's expiry.
class AdPoint : public Base::Trackable {
public:
    using Configuration = Base::DictionaryPtr;

    virtual ~AdPoint();
    AdPoint(const AdPoint&) = delete;
    AdPoint& operator=(const AdPoint&) = delete;

    const std::string& AdPointName() const { return adPointName; }
    /// The house ad on show, when a house-ad network holds the point's ad: its content name and its id.
    std::optional<std::string> AdContentName() const;
    int AdContentID() const;
    virtual AnalyticsAdCategory CurrentAdCategory() const;

    /// Retries after all networks have failed, instead of telling the ad manager.
    bool RetryAdsAutomatically = true;

    /// Reads the configuration, unless the point found it before.
    void AppConfigRefreshed();
    /// Starts a new pass over the networks in a later frame, unless a network is loading or a pass is queued already.
    void RequestFreshAd();
    /// Pausing stops the retry wait and remembers it; resuming waits 10 s from then.
    virtual void HandleOnApplicationPauseEvent(bool paused);

    /// The point's entry under "adPoints" (empty when missing), or null without an app configuration.
    Base::DictionaryPtr GetConfigDict() const;
    /// The first configuration of the adapter's type.
    Configuration ConfigForAdapter(const AdAdapter& adapter) const;

    AdAdapter* CurrentAdapter() const { return currentAdapter; }
    AdAdapter* LoadingAdapter() const { return loadingAdapter; }
    /// All configurations, in the order they are tried; null until the point is configured.
    const std::vector<Configuration>* Configurations() const { return configured ? &configurations : nullptr; }
    bool HasConfigurations() const { return configured && !configurations.empty(); }
    /// Those still to be tried in this round.
    const std::vector<Configuration>& ValidConfigurations() const { return validConfigurations; }
    bool WaitingForRollover() const { return waitingForRollover; }

protected:
    AdPoint(std::string adPointName, bool defaultWeightsAreOrder);

    /// For the end of a subclass's constructor.
    void LoadConfigurationIfPresent();

    virtual void TellAdapterToLoad(AdAdapter& adapter) = 0;
    virtual void FinishInitWithData(Base::DictionaryPtr adPointInfo);
    virtual void AdReady(AdAdapter& adapter);
    virtual void AdapterAdClicked(const Util::Notification& /*note*/) {}
    virtual void AdapterAdIncentivizedActionCompleted(const Util::Notification& note);
    virtual void AdapterWillShowModal(const Util::Notification& /*note*/) {}
    virtual void AdapterDidShowModal(const Util::Notification& /*note*/) {}
    virtual void AdapterWillHideModal(const Util::Notification& /*note*/) {}
    virtual void AdapterDidHideModal(const Util::Notification& note);
    virtual void AskAdapaterToLoadFreshAd() {}

    void RolloverAds();

private:
    void FinishLoading();
    void ResetValidConfigurations();
    Configuration NextConfig();
    Configuration NextConfigIgnoringFrequency();
    Configuration NextRandomConfigBasedOnFrequency();
    /// One step of a rollover; false when it has come to rest.
    bool TryNextAdapter();
    void LoadWhenReachable();
    void RetryRolloverAdsAfterDelay();
    void CancelWaitingForRollover();
    void RolloverDelayElapsed();
    void DropConfiguration(const Configuration& config);

    void ObserveLoading(AdAdapter& adapter);
    void ForgetLoading(AdAdapter& adapter);
    void ObserveUse(AdAdapter& adapter);
    void ForgetAll(AdAdapter& adapter);
    void AdapterLoadedAd(const Util::Notification& note);
    void AdapterAdExpired() {}
    void AdapterFailedToLoadAd(const Util::Notification& note);

    AdAdapter* currentAdapter = nullptr;
    AdAdapter* loadingAdapter = nullptr;
    Configuration loadingConfig;  ///< What the loading adapter was made from.
    std::string adPointName;
    bool configured = false;
    std::vector<Configuration> configurations;
    bool weightsAreOrder = false;
    std::vector<Configuration> validConfigurations;
    bool waitingForRollover = false;
    float lastRolloverDelay = 0;
    Base::Timer rolloverAdsTimer;
    Base::Random random;
    bool finishedLoading = false;
    bool defaultWeightsAreOrder;

    bool rollingOver = false;           ///< A rollover is on the stack; a nested one only asks it to go on.
    bool rolloverAgain = false;         ///< The rollover on the stack goes on with the next network.
    bool rolloverQueued = false;        ///< A requested pass waits for its frame.
    std::uint64_t timerGeneration = 0;  ///< Tells a stale expiry from the pending one.
};

}  // namespace Zarel::Ondrel
