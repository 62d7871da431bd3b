#include "ads/bridges/AmazonInterstitialAdapter.h"

#include "ads/bridges/NetworkFailures.h"

namespace Zarel::Ondrel {

void AmazonInterstitialAdapter::InterstitialFailedToLoadAd(const std::string& errorMessage) {
    FailedToLoadAd(errorMessage, false, FailureTypeOf(errorMessage));
}

void AmazonInterstitialAdapter::InterstitialAdDismissed(const std::string& /*message*/) {
    WillHideModalView();
    DidHideModalView();
}

}  // namespace Zarel::Ondrel
