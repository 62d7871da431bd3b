/*
 * Links the buttons of a house ad's template to the ad behind it. Messages arrive by the names
 * registered in Describe and go on to the ad for as long as the reference still finds it.
 */
#include "ads/house/BrisvaleAdDisplayer.h"

#include "ads/house/BrisvaleAd.h"
#include "backend/links/AdvertisingEvents.h"
#include "base/Reflection.h"

namespace Zarel::Ondrel {

void BrisvaleAdDisplayer::Describe(Base::TypeBuilder<BrisvaleAdDisplayer>& type) {
    using Self = BrisvaleAdDisplayer;
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("PerformCustomAction", &Self::PerformCustomAction).Message("Close", &Self::Close);
}

void BrisvaleAdDisplayer::SetBrisvaleAd(BrisvaleAd* ad) {
    Ad = ad;
}

void BrisvaleAdDisplayer::PerformCustomAction(const std::string& action) {
    if (BrisvaleAd* const ad = Ad.Get())
        ad->OnAdClicked(action);
    // Asked again: a handler of the click may have let the ad go.
    AdvertisingEvents::Instance().ActivateAdvertisingAction(Ad.Get(), action);
}

void BrisvaleAdDisplayer::Close() {
    // With the ad gone this does nothing, whereas a click still runs its link, with a null ad.
    if (BrisvaleAd* const ad = Ad.Get())
        ad->CloseAd();
}

}  // namespace Zarel::Ondrel
