#pragma once

#include "backend/analytics/AnalyticsAdCategory.h"
#include "saving/economy/CurrencyType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Config {
class StoreItem;
}

/// The framework's analytics events. Main thread only.
namespace Zarel::Analytics::ZarelAnalyticsEvents {

/// What the ad-mediation SDK says of an ad that was seen.
struct Impression {
    std::string AdNetwork;
    std::string InstanceName;
    std::string AdUnit;
    double Revenue = 0;  ///< In US dollars.
    std::string InstanceId;
};

/// The full referrer, unless it is empty, makes a second event.
void SetReferrer(std::optional<std::string_view> formattedReferrer, std::string_view referrer);

void AdRequested(std::string_view typeName);
void AdRequestFailed(std::string_view typeName, std::string_view errorMessage);
void AdNotFilled(std::string_view typeName, std::string_view errorMessage);
void AdFilled(std::string_view adPointName, std::string_view typeName, std::string_view mediatedNetwork,
              Ondrel::AnalyticsAdCategory category);
void AdDisplayed(std::string_view adPointName, std::string_view typeName, std::string_view adNetwork,
                 Ondrel::AnalyticsAdCategory category);
void AdImpression(const Impression& impression);

/// Logs nothing, but remembers the source for the next `CurrencyFromAds` of that type.
void StartIncentivizedAd(Saving::CurrencyType type, std::string_view source);
void CurrencyFromAds(Saving::CurrencyType type, int amount);
/// Logs nothing for a purchase or an offer wall.
void CurrencyGained(Saving::CurrencyType type, std::string_view source, Saving::CurrencySourceType sourceType,
                    int amount);
void CurrencySpent(Saving::CurrencyType type, std::string_view source, int amount);

/// The code is the identifier of the transaction that was claimed.
void PromoCodeRedeemed(std::string_view code, std::string_view category);
/// The item itself goes with the event, which the SDK's back end sends by its ID.
void StoreItemPurchased(const Config::StoreItem& storeItem, int quantity);

/// The first currency that the offer wall pays in.
std::optional<Saving::CurrencyType> GetTapjoyCurrency();
/// The label that tells testers' events from players'.
std::string ProductionOrTest();

}  // namespace Zarel::Analytics::ZarelAnalyticsEvents
