#pragma once

#include "ads/AdAdapter.h"

#include <map>

namespace Zarel::Ondrel {

/// The InMobi network's interstitials, whose SDK this app does not carry: every load fails at once and asks not to be
/// tried again. The network's callbacks are here for a build that carries it.
class InMobiInterstitialAdapter final : public InterstitialAdAdapter {
public:
    static constexpr char NotIncludedReason[] = "InMobi is not included";

    explicit InMobiInterstitialAdapter(const Base::DictionaryPtr& configuration)
        : InterstitialAdAdapter(configuration) {}

    std::string Type() const override { return "InMobi"; }

    void LoadAd() override { FailedToLoadAd(std::string(NotIncludedReason), true); }
    void ShowInterstitial() override { WillShowModalView(); }

    void ConfigureInMobiInterstitialAdapter(const Base::DictionaryPtr& /*configuration*/) {}

    void onInterstitialLoadedEvent() { LoadedAd(); }
    void onInterstitialFailedEvent(const std::string& error);
    void onShowInterstitialScreenEvent() { DidShowModalView(); }
    void onInterstitialInteractionEvent(const std::map<std::string, std::string>& /*data*/) { AdClicked(); }
    void onDismissInterstitialScreenEvent();
    void onDismissInterstitialScreenEventWithError(const std::string& /*error*/) { onDismissInterstitialScreenEvent(); }

private:
    [[maybe_unused]] std::string appID;  ///< Never set: the SDK is not carried.
};

}  // namespace Zarel::Ondrel
