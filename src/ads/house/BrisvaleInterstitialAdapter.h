#pragma once

#include "ads/AdAdapter.h"
#include "ads/house/HouseAdLoad.h"
#include "base/Delegate.h"
#include "engine/scene/SceneObject.h"

#include <optional>
#include <string>

namespace Zarel::Ondrel {

class AdPoint;

/// House ads as a full-screen network ("BrisvaleAdInterstitial"), counted as promotions. The ad is placed under the
/// parent, and in the layers, that `SetupAdPoint` gives; it ends when its own close button closes it.
class BrisvaleInterstitialAdapter final : public InterstitialAdAdapter {
public:
    static constexpr char AdapterType[] = "BrisvaleAdInterstitial";

    struct Placement {
        std::optional<std::string> SortingLayerName;
        int Layer = 0;
        Motor::Ref<Motor::SceneObject> AdParent;
    };
    /// Shared by every interstitial adapter; none, 0 and the scene's root until set.
    static const Placement& Layers();
    static void SetupAdPoint(std::string sortingLayerName, int layer, Motor::Ref<Motor::SceneObject> parent);

    BrisvaleInterstitialAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint);

    BrisvaleAd& Ad() const { return load.Ad(); }

    std::string Type() const override { return AdapterType; }
    AnalyticsAdCategory CurrentAdCategory() const override { return AnalyticsAdCategory::Promotional; }
    bool AdReady() const override { return load.Ready(); }
    void EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) override;
    void DoShowInterstitial(Base::Action runWhenDone) override;

    void LoadAd();
    void ShowInterstitial();

private:
    void DidHideModalView();

    HouseAdLoad load;
    Base::Action runOnClose;
};

}  // namespace Zarel::Ondrel
