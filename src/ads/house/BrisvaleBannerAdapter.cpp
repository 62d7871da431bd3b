#include "ads/house/BrisvaleBannerAdapter.h"

#include "base/Services.h"

namespace Zarel::Ondrel {

BrisvaleBannerAdapter::Placement& BrisvaleBannerAdapter::Layers() {
    return Base::Services::Get<Placement>();
}

void BrisvaleBannerAdapter::SetLayers(std::string sortingLayerName, int layer) {
    Layers() = {.SortingLayerName = std::move(sortingLayerName), .Layer = layer};
}

BrisvaleBannerAdapter::BrisvaleBannerAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint)
    : load(*this, config, adPoint) {
    // After the load's own handler, which tells the points; a refreshed ad then takes the old one's place at once.
    Ad().AdLoadSucceeded += {this, [this](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs&) { AdLoaded(); }};
}

void BrisvaleBannerAdapter::EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) {
    if (load.Begin())
        LoadAd(maxBannerWidth, maxBannerHeight);
}

void BrisvaleBannerAdapter::DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) {
    load.Reset();
    load.Begin();
    LoadFreshBannerAd(maxBannerWidth, maxBannerHeight);
}

void BrisvaleBannerAdapter::LoadAd(int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    Ad().RequestAd();
}

void BrisvaleBannerAdapter::LoadFreshBannerAd(int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    Ad().RequestAd();
}

void BrisvaleBannerAdapter::UnloadAd() {
    installed = false;
    Ad().UnloadAd();
}

void BrisvaleBannerAdapter::InstallAdToScreen(int /*adAlignment*/, int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    installed = true;
    onScreen = true;
    ShowBanner();
}

void BrisvaleBannerAdapter::UpdateViewOnScreen(bool viewOnScreen) {
    onScreen = viewOnScreen;
    if (viewOnScreen)
        ShowBanner();
    else
        Ad().Hide();
}

void BrisvaleBannerAdapter::AdLoaded() {
    if (installed)
        UpdateViewOnScreen(onScreen);
}

void BrisvaleBannerAdapter::ShowBanner() {
    const Placement& layers = Layers();
    Ad().Show({0, 0}, 0, layers.SortingLayerName, layers.Layer, nullptr);
}

}  // namespace Zarel::Ondrel
