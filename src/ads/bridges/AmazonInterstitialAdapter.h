#pragma once

#include "ads/AdAdapter.h"

namespace Zarel::Ondrel {

/// The Amazon network's interstitials, whose SDK this app does not carry: every load fails at once and asks not to be
/// tried again. The network's callbacks are here for a build that carries it.
class AmazonInterstitialAdapter final : public InterstitialAdAdapter {
public:
    static constexpr char NotIncludedReason[] = "Amazon Ads is not included";

    explicit AmazonInterstitialAdapter(const Base::DictionaryPtr& configuration)
        : InterstitialAdAdapter(configuration) {}

    std::string Type() const override { return "Amazon"; }

    void LoadAd() override { FailedToLoadAd(std::string(NotIncludedReason), true); }
    void ShowInterstitial() override {}

    void ConfigureAmazonInterstitialAdapter(const Base::DictionaryPtr& /*configuration*/) {}

    void InterstitialAdLoaded(const std::string& /*message*/) { LoadedAd(); }
    void InterstitialFailedToLoadAd(const std::string& errorMessage);
    void InterstitialAdExpanded(const std::string& /*message*/) { AdClicked(); }
    void InterstitialAdDismissed(const std::string& /*message*/);
};

}  // namespace Zarel::Ondrel
