#include "ads/BannerAdPoint.h"

#include "ads/AdAdapter.h"

namespace Zarel::Ondrel {

BannerAdPoint::BannerAdPoint(std::string adPointName, int maxBannerWidth, int maxBannerHeight)
    : AdPoint(std::move(adPointName), false), maxBannerWidth(maxBannerWidth), maxBannerHeight(maxBannerHeight) {
    LoadConfigurationIfPresent();
}

void BannerAdPoint::TellAdapterToLoad(AdAdapter& adapter) {
    adapter.EnsureAdLoading(maxBannerWidth, maxBannerHeight);
}

void BannerAdPoint::AskAdapaterToLoadFreshAd() {
    if (auto* const banner = dynamic_cast<BannerAdAdapter*>(LoadingAdapter()))
        banner->DoLoadFreshBannerAd(maxBannerWidth, maxBannerHeight);
}

}  // namespace Zarel::Ondrel
