#pragma once

#include "ads/AdAdapter.h"
#include "ads/house/BrisvaleAd.h"

#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel {

class AdPoint;

/// House ads as a banner network ("BrisvaleAd"). The banner is drawn in the sorting layer and object layer that the
/// backend's start-up sets.
///
/// A refresh that brings another ad takes the old one off screen as it lands; the point then shows or hides the new
/// one as it is, since it tells its banner the view after every load.
class BrisvaleBannerAdapter final : public BannerAdAdapter {
public:
    static constexpr char AdapterType[] = "BrisvaleAd";

    struct Placement {
        std::optional<std::string> SortingLayerName;
        int Layer = 0;
    };
    /// Shared by every banner adapter; none and 0 until set.
    static const Placement& Layers();
    /// An empty name leaves the ad's own sorting layers, as when none was set.
    static void SetLayers(std::string sortingLayerName, int layer);

    BrisvaleBannerAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint);
    ~BrisvaleBannerAdapter() override;

    BrisvaleAd& Ad() const { return *ad; }

    std::string Type() const override { return AdapterType; }
    std::optional<std::string> AdContentName() const override { return ad->CurrentAd(); }
    int AdContentID() const override { return ad->CurrentAdID(); }

    void LoadAd(int maxBannerWidth, int maxBannerHeight) override;
    void UnloadAd() override;
    void LoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) override;
    void InstallAdToScreen(int adAlignment, int maxBannerWidth, int maxBannerHeight) override;
    void UpdateViewOnScreen(bool viewOnScreen) override;

private:
    void ShowBanner();

    std::unique_ptr<BrisvaleAd> ad;
};

}  // namespace Zarel::Ondrel
