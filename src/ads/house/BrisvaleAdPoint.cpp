/*
 * Runs one house ad directly from a scene component. Start creates the ad for the point's name,
 * subscribes to its two load results and makes the first request; the result then swaps the
 * loading indicator for the ad or for the static fallback. A set of names shared by all points
 * decides whether a point that loads once still refreshes its list.
 */
#include "ads/house/BrisvaleAdPoint.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/controls/ControlLayer.h"

namespace Zarel::Ondrel {
namespace {

struct PointsRefreshed {
    std::set<std::string> Names;
};

}  // namespace

std::set<std::string>& BrisvaleAdPoint::AdsToNotRefresh::Names() {
    return Base::Services::Get<PointsRefreshed>().Names;
}

void BrisvaleAdPoint::Describe(Base::TypeBuilder<BrisvaleAdPoint>& type) {
    using Self = BrisvaleAdPoint;
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("RequestAd", &Self::RequestAd).Message("RefreshAds", &Self::RefreshAds);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("AdPointName", &Self::AdPointName)
        .Field("LoadingIndicator", &Self::LoadingIndicator)
        .Field("StaticAd", &Self::StaticAd)
        .Field("AdLayerBase", &Self::AdLayerBase)
        .Field("OnlyLoadOnce", &Self::OnlyLoadOnce);
}

void BrisvaleAdPoint::OnCreate() {
    if (!AdLayerBase)
        AdLayerBase = Object();
}

void BrisvaleAdPoint::Start() {
    if (StaticAd)
        StaticAd->SetActive(false);
    if (LoadingIndicator)
        LoadingIndicator->SetActive(true);
    // The name is recorded only when OnlyLoadOnce is set, because || stops early otherwise. Of two
    // such points named "menu", the first inserts the name and refreshes; the second finds it
    // there and passes false.
    const bool refresh = !OnlyLoadOnce || AdsToNotRefresh::Names().insert(AdPointName).second;
    ad = BrisvaleAd::Create(AdPointName, refresh);
    // Both handlers are attached before the request, so that a result raised during RequestAd
    // itself still reaches them.
    ad->AdLoadFailed += {this, &BrisvaleAdPoint::AdFailed};
    ad->AdLoadSucceeded += {this, &BrisvaleAdPoint::AdLoaded};
    ad->RequestAd();
}

void BrisvaleAdPoint::RequestAd() {
    if (ad)
        ad->RequestAd();
}

void BrisvaleAdPoint::RefreshAds() {
    if (!ad)
        return;
    // The token flag is set before the list is refreshed, so the pick that follows the refresh
    // already sees it.
    ad->RefreshContentTokens();
    ad->RefreshContentList();
}

void BrisvaleAdPoint::AdLoaded(BrisvaleAd& /*source*/, const BrisvaleAd::AdLoadEventArgs& /*e*/) {
    if (LoadingIndicator)
        LoadingIndicator->SetActive(false);
    // The layer base may have gone while the ad came; the point itself is there, or nothing would have told it.
    Motor::SceneObject& base = AdLayerBase ? *AdLayerBase : Object();
    std::optional<std::string> sortingLayer;
    int order = 0;
    // A renderer takes precedence over a control layer. With neither, the sorting layer stays
    // unset and the order 0.
    if (const Motor::Ref<Motor::Renderer> renderer = base.GetComponent<Motor::Renderer>()) {
        sortingLayer = renderer->SortingLayer;
        order = renderer->SortingOrder;
    } else if (const Motor::Ref<Ui::ControlLayer> layer = base.GetComponent<Ui::ControlLayer>()) {
        sortingLayer = layer->LayerName.empty() ? std::string("Default") : layer->LayerName;
        order = layer->OrderInLayer;
    }
    const Motor::Vector3 position = base.GetTransform().Position();
    // Position and layer come from the base, but the parent is this point's own object.
    ad->Show({position.x, position.y}, order, sortingLayer, base.Layer(), Object());
}

void BrisvaleAdPoint::AdFailed(BrisvaleAd& /*source*/, const BrisvaleAd::AdLoadEventArgs& e) {
    if (LoadingIndicator)
        LoadingIndicator->SetActive(false);
    // A sound list with no ad to show is not logged as an error, yet it brings up the static ad
    // just as a failed load does.
    if (!e.LoadSuccessful)
        Motor::Log::Error("Failed to load ad for " + AdPointName + ": " + e.Error.value_or(""));
    if (StaticAd)
        StaticAd->SetActive(true);
}

}  // namespace Zarel::Ondrel
