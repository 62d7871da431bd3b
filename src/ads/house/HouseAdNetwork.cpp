/*
 * Creates the ad that a house-ad adapter loads and routes its load results back to that adapter.
 * The caller owns the ad and makes the requests.
 */
#include "ads/house/HouseAdNetwork.h"

#include "ads/AdAdapter.h"
#include "ads/AdPoint.h"
#include "foundation/collections/DictionaryExtensions.h"

namespace Zarel::Ondrel::HouseAdNetwork {

std::unique_ptr<BrisvaleAd> CreateAd(AdAdapter& adapter, const Base::DictionaryPtr& config, const AdPoint* adPoint) {
    std::string name = Util::DictionaryExtensions::Get<std::string>(config, "adPoint");
    // A configured "adPoint" wins; the point's own name is used when that is empty.
    if (name.empty() && adPoint)
        name = adPoint->AdPointName();
    std::unique_ptr<BrisvaleAd> ad = BrisvaleAd::Create(std::move(name), true);
    ad->AdLoadSucceeded +=
        {&adapter, [&adapter](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs&) { adapter.LoadedAd(); }};
    // An absent error becomes an empty variant, which stays distinct from an empty text.
    ad->AdLoadFailed += {&adapter, [&adapter](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs& e) {
                             adapter.FailedToLoadAd(e.Error ? Base::Variant(*e.Error) : Base::Variant(), false);
                         }};
    return ad;
}

}  // namespace Zarel::Ondrel::HouseAdNetwork
