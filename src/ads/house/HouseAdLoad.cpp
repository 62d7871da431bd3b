/*
 * Keeps the load state of one house ad for an adapter and reports results as notifications. Begin
 * claims a load, the ad's events finish it through Loaded or Failed, and Spend or Reset frees the
 * state for another. Loading and ready are not both true at any time.
 */
#include "ads/house/HouseAdLoad.h"

#include "ads/AdPoint.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/notifications/NotificationCenter.h"

namespace Zarel::Ondrel {
namespace {

std::string ListName(const Base::DictionaryPtr& config, const AdPoint* adPoint) {
    std::string name = Util::DictionaryExtensions::Get<std::string>(config, "adPoint");
    // An empty configured name counts as none; without a point either, the name stays empty.
    if (name.empty() && adPoint)
        name = adPoint->AdPointName();
    return name;
}

}  // namespace

HouseAdLoad::HouseAdLoad(AdAdapter& adapter, const Base::DictionaryPtr& config, AdPoint* adPoint)
    : adapter(adapter), ad(BrisvaleAd::Create(ListName(config, adPoint), true)) {
    ad->AdLoadSucceeded += {&adapter, [this](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs&) { Loaded(); }};
    ad->AdLoadFailed +=
        {&adapter, [this](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs& e) { Failed(e.Error, false); }};
}

HouseAdLoad::~HouseAdLoad() = default;

bool HouseAdLoad::Begin() {
    // Begin marks the state and does not send the request. True tells the caller that the load is
    // now its own to start.
    if (loading || ready)
        return false;
    loading = true;
    return true;
}

void HouseAdLoad::Loaded() {
    loading = false;
    // The state changes before the notification, so an observer that asks Ready() sees true.
    ready = true;
    Post(AdAdapter::AdapterLoadedNotification);
}

void HouseAdLoad::Failed(const std::optional<std::string>& error, bool dontRetry) {
    loading = false;
    ready = false;
    Base::Dictionary info{{AdAdapter::DontRetryKey, dontRetry}};
    // The reason key is left out when there is no error text, so a reader must allow for its
    // absence.
    if (error)
        info[AdAdapter::FailureReasonKey] = *error;
    Util::NotificationCenter::DefaultCenter().PostNotification(AdAdapter::AdapterFailedToLoadNotification, &adapter,
                                                               std::move(info));
}

void HouseAdLoad::Post(const char* notification) const {
    Util::NotificationCenter::DefaultCenter().PostNotificationOnMainThread(notification, &adapter);
}

}  // namespace Zarel::Ondrel
