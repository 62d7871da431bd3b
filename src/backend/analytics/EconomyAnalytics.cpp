/*
 * Points the reporting hooks of the economy and the store at the functions that build analytics
 * events, so a gain, a purchase or a redeemed code is sent as it is reported. Each assignment
 * replaces what the hook held.
 */
#include "backend/analytics/EconomyAnalytics.h"

#include "backend/analytics/ZarelAnalyticsEvents.h"
#include "config/ConfigurationHooks.h"
#include "saving/economy/EconomyReports.h"

namespace Zarel::Analytics::EconomyAnalytics {

void Connect() {
    Saving::EconomyReports& economy = Saving::EconomyReports::Instance();
    economy.CurrencyGained = &ZarelAnalyticsEvents::CurrencyGained;
    economy.CurrencySpent = &ZarelAnalyticsEvents::CurrencySpent;
    economy.CurrencyFromAds = &ZarelAnalyticsEvents::CurrencyFromAds;
    economy.PromoCodeRedeemed = &ZarelAnalyticsEvents::PromoCodeRedeemed;
    Config::ConfigurationHooks::Instance().StoreItemPurchased = &ZarelAnalyticsEvents::StoreItemPurchased;
}

}  // namespace Zarel::Analytics::EconomyAnalytics
