#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace Platform {
struct AdError;
struct AdImpressionData;
struct AdInfo;
}  // namespace Platform

/// Keeps one interstitial loaded, offers it at the end of every hand, and reports to analytics what becomes of it. The
/// game goes on whether or not an ad is shown.
class GameAdController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<GameAdController>& type);

    static constexpr std::string_view BetweenHandsAdPointName = "betweenHandsInterstitial";
    static constexpr std::string_view BetweenGamesAdPointName = "betweenGamesInterstitial";

    void ShowBetweenHandsInterstitial() { ShowAd(std::string(BetweenHandsAdPointName)); }
    void ShowBetweenGamesInterstitial() { ShowAd(std::string(BetweenGamesAdPointName)); }

private:
    void OnCreate() override;

    void ShowAd(const std::string& adPointName);

    // These subscriptions end with the component.
    void OnAdReady(const Platform::AdInfo& ad);
    void OnAdLoadFailed(const Platform::AdError& error);
    void OnAdShowSucceeded(const Platform::AdInfo& ad);
    void OnAdShowFailed(const Platform::AdError& error, const Platform::AdInfo& ad);
    void OnAdClosed(const Platform::AdInfo& ad);
    void ImpressionReadyEvent(const std::optional<Platform::AdImpressionData>& data);
};
