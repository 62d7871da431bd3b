#include "ads/house/BrisvaleInterstitialAdapter.h"

#include "base/Services.h"
#include "foundation/threading/ThreadingUtil.h"

namespace Zarel::Ondrel {
namespace {

BrisvaleInterstitialAdapter::Placement& SharedPlacement() {
    return Base::Services::Get<BrisvaleInterstitialAdapter::Placement>();
}

}  // namespace

const BrisvaleInterstitialAdapter::Placement& BrisvaleInterstitialAdapter::Layers() {
    return SharedPlacement();
}

void BrisvaleInterstitialAdapter::SetupAdPoint(std::string sortingLayerName, int layer,
                                               Motor::Ref<Motor::SceneObject> parent) {
    SharedPlacement() = {
        .SortingLayerName = std::move(sortingLayerName), .Layer = layer, .AdParent = std::move(parent)};
}

BrisvaleInterstitialAdapter::BrisvaleInterstitialAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint)
    : load(*this, config, adPoint) {
    BrisvaleAd& ad = Ad();
    ad.WillShow += {this, [this](BrisvaleAd&) { load.Post(AdapterWillShowModalNotification); }};
    ad.DidShow += {this, [this](BrisvaleAd&) { load.Post(AdapterDidShowModalNotification); }};
    ad.WillClose += {this, [this](BrisvaleAd&) { load.Post(AdapterWillHideModalNotification); }};
    ad.DidClose += {this, [this](BrisvaleAd&) { DidHideModalView(); }};
    ad.AdClicked +=
        {this, [this](BrisvaleAd&, const BrisvaleAd::AdClickedEventArgs&) { load.Post(AdapterClickedNotification); }};
}

void BrisvaleInterstitialAdapter::EnsureAdLoading(int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    if (load.Begin())
        LoadAd();
}

void BrisvaleInterstitialAdapter::LoadAd() {
    Ad().RequestAd();
}

void BrisvaleInterstitialAdapter::DoShowInterstitial(Base::Action runWhenDone) {
    if (!load.Ready()) {
        if (runWhenDone)
            runWhenDone();
        return;
    }
    load.Spend();
    runOnClose = std::move(runWhenDone);
    ShowInterstitial();
}

void BrisvaleInterstitialAdapter::ShowInterstitial() {
    const Placement& layers = Layers();
    // An ad that cannot be placed has closed as far as the point and the caller go.
    if (!Ad().Show({0, 0}, 0, layers.SortingLayerName, layers.Layer, layers.AdParent))
        DidHideModalView();
}

void BrisvaleInterstitialAdapter::DidHideModalView() {
    if (runOnClose)
        Util::ThreadingUtil::Instance().RunOnMotorMainThread(std::exchange(runOnClose, nullptr));
    load.Post(AdapterDidHideModalNotification);
}

}  // namespace Zarel::Ondrel
