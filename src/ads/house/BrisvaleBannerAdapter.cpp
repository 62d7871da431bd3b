/*
 * Drives one house ad through the banner interface. Both kinds of load become the same request,
 * and the result returns through the handlers that CreateAd attached. Installing the banner and
 * bringing it into view both show the ad with the shared placement.
 */
#include "ads/house/BrisvaleBannerAdapter.h"

#include "ads/house/HouseAdNetwork.h"
#include "base/Services.h"

namespace Zarel::Ondrel {
const BrisvaleBannerAdapter::Placement& BrisvaleBannerAdapter::Layers() {
    return Base::Services::Get<Placement>();
}

void BrisvaleBannerAdapter::SetLayers(std::string sortingLayerName, int layer) {
    // The whole placement is replaced, so a call with an empty name also clears a sorting layer
    // set earlier.
    Base::Services::Get<Placement>() = {
        .SortingLayerName = sortingLayerName.empty() ? std::nullopt : std::optional(std::move(sortingLayerName)),
        .Layer = layer};
}

// The base is constructed before the ad, so CreateAd can already attach handlers for this adapter.
BrisvaleBannerAdapter::BrisvaleBannerAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint)
    : BannerAdAdapter(config), ad(HouseAdNetwork::CreateAd(*this, config, adPoint)) {}

BrisvaleBannerAdapter::~BrisvaleBannerAdapter() = default;

void BrisvaleBannerAdapter::LoadAd(int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    ad->RequestAd();
}

void BrisvaleBannerAdapter::LoadFreshBannerAd(int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    ad->RequestAd();
}

void BrisvaleBannerAdapter::UnloadAd() {
    ad->UnloadAd();
}

void BrisvaleBannerAdapter::InstallAdToScreen(int /*adAlignment*/, int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    ShowBanner();
}

void BrisvaleBannerAdapter::UpdateViewOnScreen(bool viewOnScreen) {
    if (viewOnScreen)
        ShowBanner();
    else
        ad->Hide();
}

void BrisvaleBannerAdapter::ShowBanner() {
    // The placement is read at each showing, so a later SetLayers takes effect the next time the
    // banner is shown.
    const Placement& layers = Layers();
    ad->Show({0, 0}, 0, layers.SortingLayerName, layers.Layer, nullptr);
}

}  // namespace Zarel::Ondrel
