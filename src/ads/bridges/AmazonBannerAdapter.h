#pragma once

#include "ads/AdAdapter.h"

#include <memory>

namespace Zarel::Ondrel {

class AmazonAdManager;

/// Banners of the Amazon network, through its ad-manager class when the app carries it. Without that class every load
/// fails and asks not to be tried again; the rest does nothing.
class AmazonBannerAdapter final : public BannerAdAdapter {
public:
    static constexpr char ClassNotFoundReason[] = "Amazon class was not found.";
    /// The network's sample key, used in place of the configuration's "appID" when the ad manager asks for samples.
    static constexpr char SampleAppKeySetting[] = "AmazonSampleAppKey";

    explicit AmazonBannerAdapter(const Base::DictionaryPtr& configuration);

    std::string Type() const override { return "Amazon"; }

    void LoadAd(int maxBannerWidth, int maxBannerHeight) override;
    void UnloadAd() override;
    void LoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) override;
    void InstallAdToScreen(int adAlignment, int maxBannerWidth, int maxBannerHeight) override;
    void UpdateViewOnScreen(bool viewOnScreen) override;

private:
    void Configure(const Base::DictionaryPtr& configuration);

    void HandleAdViewDidCollapseEvent();
    void HandleAdViewDidFailToLoadEvent(const std::string& errorMessage);
    void HandleAdViewDidLoadEvent();
    void HandleAdViewWillExpandEvent();

    std::shared_ptr<AmazonAdManager> amazonManagerClassReference;
};

}  // namespace Zarel::Ondrel
