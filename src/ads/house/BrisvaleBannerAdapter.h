#pragma once

#include "ads/AdAdapter.h"
#include "ads/house/HouseAdLoad.h"

#include <optional>
#include <string>

namespace Zarel::Ondrel {

class AdPoint;

/// House ads as a banner network ("BrisvaleAd"). The banner is drawn in the sorting layer and object layer that the
/// backend's start-up sets.
///
/// The banner follows the view state last asked for after every load, so a refresh that brings another ad puts that
/// one on screen in its place, and an ad that loads while the banner is hidden stays hidden.
class BrisvaleBannerAdapter final : public BannerAdAdapter {
public:
    static constexpr char AdapterType[] = "BrisvaleAd";

    struct Placement {
        std::optional<std::string> SortingLayerName;
        int Layer = 0;
    };
    /// Shared by every banner adapter; none and 0 until set.
    static Placement& Layers();
    static void SetLayers(std::string sortingLayerName, int layer);

    BrisvaleBannerAdapter(const Base::DictionaryPtr& config, AdPoint* adPoint);

    BrisvaleAd& Ad() const { return load.Ad(); }

    std::string Type() const override { return AdapterType; }
    bool AdReady() const override { return load.Ready(); }
    void EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) override;
    void DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) override;

    // What the banner points ask of a banner network.
    void LoadAd(int maxBannerWidth, int maxBannerHeight);
    void UnloadAd();
    void LoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight);
    void InstallAdToScreen(int adAlignment, int maxBannerWidth, int maxBannerHeight);
    void UpdateViewOnScreen(bool viewOnScreen);

private:
    void AdLoaded();
    void ShowBanner();

    HouseAdLoad load;
    bool installed = false;  ///< A point has put this adapter's banner on screen.
    bool onScreen = false;   ///< The view state last asked for.
};

}  // namespace Zarel::Ondrel
