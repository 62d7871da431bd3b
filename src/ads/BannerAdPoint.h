#pragma once

#include "ads/AdPoint.h"

namespace Zarel::Ondrel {

/// A point for banners of at most the given size. Only loading is here: which banner is on screen, and when it is
/// refreshed, belong to the banner networks' side.
class BannerAdPoint final : public AdPoint {
public:
    BannerAdPoint(std::string adPointName, int maxBannerWidth, int maxBannerHeight);

    int MaxBannerWidth() const { return maxBannerWidth; }
    int MaxBannerHeight() const { return maxBannerHeight; }

protected:
    void TellAdapterToLoad(AdAdapter& adapter) override;
    void AskAdapaterToLoadFreshAd() override;

private:
    int maxBannerWidth;
    int maxBannerHeight;
};

}  // namespace Zarel::Ondrel
