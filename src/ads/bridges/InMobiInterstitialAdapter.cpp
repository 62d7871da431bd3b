#include "ads/bridges/InMobiInterstitialAdapter.h"

#include "ads/bridges/NetworkFailures.h"

namespace Zarel::Ondrel {

void InMobiInterstitialAdapter::onInterstitialFailedEvent(const std::string& error) {
    FailedToLoadAd(error, false, FailureTypeOf(error));
}

void InMobiInterstitialAdapter::onDismissInterstitialScreenEvent() {
    WillHideModalView();
    DidHideModalView();
}

}  // namespace Zarel::Ondrel
