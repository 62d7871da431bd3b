#pragma once

#include "ads/AdAdapter.h"
#include "ads/house/BrisvaleAd.h"
#include "engine/scene/SceneObject.h"

#include <memory>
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
    /// An empty name leaves the ad's own sorting layers, as when none was set.
    static void SetupAdPoint(std::string sortingLayerName, int layer, Motor::Ref<Motor::SceneObject> parent);

    BrisvaleInterstitialAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint);
    ~BrisvaleInterstitialAdapter() override;

    BrisvaleAd& Ad() const { return *ad; }

    std::string Type() const override { return AdapterType; }
    AnalyticsAdCategory CurrentAdCategory() const override { return AnalyticsAdCategory::Promotional; }
    std::optional<std::string> AdContentName() const override { return ad->CurrentAd(); }
    int AdContentID() const override { return ad->CurrentAdID(); }

    void LoadAd() override;
    void ShowInterstitial() override;

private:
    std::unique_ptr<BrisvaleAd> ad;
};

}  // namespace Zarel::Ondrel
