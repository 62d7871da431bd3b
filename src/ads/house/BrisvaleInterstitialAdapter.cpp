/*
 * Drives one house ad through the full-screen interface. Load results reach the adapter through
 * CreateAd, while the ad's own show, close and click events are passed on as the modal view's. The
 * sorting layer, object layer and parent are shared by all interstitial adapters and read at each
 * showing.
 */
#include "ads/house/BrisvaleInterstitialAdapter.h"

#include "ads/house/HouseAdNetwork.h"
#include "base/Services.h"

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
    // All three values are replaced together, so a null parent here drops the one set before.
    SharedPlacement() = {.SortingLayerName =
                             sortingLayerName.empty() ? std::nullopt : std::optional(std::move(sortingLayerName)),
                         .Layer = layer,
                         .AdParent = std::move(parent)};
}

BrisvaleInterstitialAdapter::BrisvaleInterstitialAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint)
    : InterstitialAdAdapter(config), ad(HouseAdNetwork::CreateAd(*this, config, adPoint)) {
    // These handlers carry the modal view's whole life: ShowInterstitial reports nothing itself
    // when the ad is placed, and closing is reported when the ad's own events come.
    ad->WillShow += {this, [this](BrisvaleAd&) { WillShowModalView(); }};
    ad->DidShow += {this, [this](BrisvaleAd&) { DidShowModalView(); }};
    ad->WillClose += {this, [this](BrisvaleAd&) { WillHideModalView(); }};
    ad->DidClose += {this, [this](BrisvaleAd&) { DidHideModalView(); }};
    ad->AdClicked += {this, [this](BrisvaleAd&, const BrisvaleAd::AdClickedEventArgs&) { AdClicked(); }};
}

BrisvaleInterstitialAdapter::~BrisvaleInterstitialAdapter() = default;

void BrisvaleInterstitialAdapter::LoadAd() {
    ad->RequestAd();
}

void BrisvaleInterstitialAdapter::ShowInterstitial() {
    // A failed Show raises none of the ad's events, so the handlers above stay silent and the end
    // has to be reported here.
    const Placement& layers = Layers();
    // An ad that cannot be placed has closed as far as the point and the caller go.
    if (!ad->Show({0, 0}, 0, layers.SortingLayerName, layers.Layer, layers.AdParent))
        DidHideModalView();
}

}  // namespace Zarel::Ondrel
