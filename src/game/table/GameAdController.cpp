#include "game/table/GameAdController.h"

#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/EventParameters.h"
#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "base/Reflection.h"
#include "engine/core/Log.h"
#include "platform/AdMediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace {

namespace Analytics = Zarel::Analytics;
namespace AdEvents = Analytics::ZarelAnalyticsEvents;

constexpr std::string_view AdTypeName = "AdMediationInterstitial";
constexpr auto AdCategory = Zarel::Ondrel::AnalyticsAdCategory::Interstitial;

/// The ways of saying that there was no ad to show, as opposed to a fault.
constexpr std::array NotFilledCodes{Platform::AdError::NoAdsToShow, 524, 526, 1023};

}  // namespace

void GameAdController::Describe(Base::TypeBuilder<GameAdController>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void GameAdController::OnCreate() {
    auto& mediation = Platform::AdMediation::Instance();
    mediation.LoadInterstitial();
    mediation.AdReady += {this, &GameAdController::OnAdReady};
    mediation.AdLoadFailed += {this, &GameAdController::OnAdLoadFailed};
    mediation.AdShowSucceeded += {this, &GameAdController::OnAdShowSucceeded};
    mediation.AdShowFailed += {this, &GameAdController::OnAdShowFailed};
    mediation.AdClosed += {this, &GameAdController::OnAdClosed};
    mediation.ImpressionReady += {this, &GameAdController::ImpressionReadyEvent};
}

void GameAdController::ShowAd(const std::string& adPointName) {
    auto& mediation = Platform::AdMediation::Instance();
    const std::string ready = mediation.IsInterstitialReady() ? "True" : "False";
    Analytics::AnalyticsManager::LogEvent(
        {Analytics::AnalyticsTarget::Firebase, "Starting ad", {{"adPointName", adPointName}, {"ready", ready}}});
    mediation.ShowInterstitial(adPointName);
}

void GameAdController::OnAdReady(const Platform::AdInfo& ad) {
    AdEvents::AdFilled(ad.InstanceName, AdTypeName, ad.AdNetwork, AdCategory);
}

void GameAdController::OnAdLoadFailed(const Platform::AdError& error) {
    AdEvents::AdNotFilled(AdTypeName, error.Text);
}

void GameAdController::OnAdShowSucceeded(const Platform::AdInfo& ad) {
    AdEvents::AdDisplayed(ad.InstanceName, AdTypeName, ad.AdNetwork, AdCategory);
}

void GameAdController::OnAdShowFailed(const Platform::AdError& error, const Platform::AdInfo& ad) {
    Motor::Log::Info(fmt::format("OnAdShowFailed error({}: {}) adInfo({}, {})", error.Code, error.Text, ad.InstanceName,
                                 ad.AdNetwork));
    if (std::ranges::count(NotFilledCodes, error.Code) > 0)
        AdEvents::AdNotFilled(AdTypeName, error.Text);
    else
        AdEvents::AdRequestFailed(AdTypeName, error.Text);
}

void GameAdController::OnAdClosed(const Platform::AdInfo&) {
    Platform::AdMediation::Instance().LoadInterstitial();
}

void GameAdController::ImpressionReadyEvent(const std::optional<Platform::AdImpressionData>& data) {
    if (data)
        AdEvents::AdImpression({data->AdNetwork, data->InstanceName, data->AdUnit, data->Revenue, data->InstanceId});
}
