/*
 * Gives each reported happening its event name, parameters and target flags, and sends it through
 * `AnalyticsManager`. Ad events carry the Firebase flag alone, currency and store events go to all
 * targets, and referrer and promo code events to narrower sets. The state shared between calls is
 * the source of the rewarded ad started for a currency: `StartIncentivizedAd` stores it and
 * `CurrencyFromAds` takes it out, so the start has to come first for the source to be known.
 */
#include "backend/analytics/ZarelAnalyticsEvents.h"

#include "backend/analytics/AnalyticsManager.h"
#include "backend/identity/TestDevice.h"
#include "base/Reflection.h"
#include "config/store/StoreItem.h"
#include "saving/economy/CurrencyConfiguration.h"

#include <fmt/core.h>

#include <map>

namespace Zarel::Analytics::ZarelAnalyticsEvents {
namespace {

using Saving::CurrencySourceType;
using Saving::CurrencyType;

/// Where the current rewarded ad for each currency was started.
struct ActiveIncentivizedAdSource : std::map<CurrencyType, std::string> {};

// Leaves the action and label unset and the amount 0, so whatever the service should see has to be
// in the dictionary.
void LogToSdk(std::string_view name, Base::Dictionary parameters) {
    AnalyticsManager::LogEvent({AnalyticsTarget::Firebase, name, std::move(parameters)});
}

void LogAdInteraction(std::string_view interactionType, bool incentivized, std::string_view adPointName,
                      std::string_view typeName, std::string_view mediatedNetwork) {
    Base::Dictionary parameters{{"adDisplayType", "Interstitial"},
                                {"adPointName", adPointName},
                                {"adTypeName", typeName},
                                {"adIsIncentivized", incentivized ? "True" : "False"}};
    // Without a network name the key is absent rather than blank.
    if (!mediatedNetwork.empty())
        parameters.Add("mediatedAdNetwork", mediatedNetwork);
    // "Filled" gives the name "Ad Filled", which `FirebaseAnalytics` sends as "ad_filled".
    LogToSdk(fmt::format("Ad {}", interactionType), std::move(parameters));
}

/// The action, label and amount are parameters as well, for the services that know nothing else.
EventParameters CreateGoogleLikeEventParameters(AnalyticsTarget target, std::string_view eventName,
                                                std::string_view action, const std::string& label,
                                                std::int64_t amount) {
    EventParameters event(target, eventName, std::string(action), label, amount, Base::Dictionary());
    // An empty action or label gets no parameter, although the event's own field still holds the
    // empty text. The amount is added even when it is 0.
    if (!action.empty())
        event.Add("action", action);
    if (!label.empty())
        event.Add("label", label);
    event.Add("amount", amount);
    return event;
}

// For a type whose name is X, "Spent" gives "X Currency Spent", so each currency has separate
// event names.
std::string CurrencyEventName(CurrencyType type, std::string_view what) {
    return fmt::format("{} Currency {}", NameOf(type), what);
}

// The source becomes the action, and the label tells test devices from production ones.
void LogCurrencyChange(CurrencyType type, std::string_view what, std::string_view source, int amount) {
    AnalyticsManager::LogEvent(CreateGoogleLikeEventParameters(AnalyticsTarget::All, CurrencyEventName(type, what),
                                                               source, ProductionOrTest(), amount));
}

/// An event may wait for the back end, so the item goes with it only where it can be kept alive until then.
Base::Variant ItemValue(const Config::Item& item) {
    // The lock gives null for an item that no shared pointer owns. Its ID is then taken at once,
    // which is also what `FirebaseAnalytics` sends for an item object.
    if (const std::shared_ptr<const Config::Item> owner = item.weak_from_this().lock())
        return Base::ObjectRef::To(item, owner);
    return item.ID;
}

}  // namespace

void SetReferrer(std::optional<std::string_view> formattedReferrer, std::string_view referrer) {
    // Without a formatted referrer the value is none, which `ToFacebook` leaves out, so "Set
    // Referrer" still goes out but without a "value". The full text is a second event, sent only
    // if there is any.
    const Base::Variant formatted = formattedReferrer ? *formattedReferrer : Base::Variant();
    AnalyticsManager::LogEvent(EventParameters::ToFacebook("Set Referrer", "value", formatted));
    if (!referrer.empty())
        AnalyticsManager::LogEvent(EventParameters::ToFacebook("Set Full Referrer", "value", referrer));
}

void AdRequested(std::string_view typeName) {
    LogToSdk("Ad Requested", {{"adTypeName", typeName}});
}

void AdRequestFailed(std::string_view typeName, std::string_view errorMessage) {
    // The type is part of the event's name here, not a parameter, so each type gives a different
    // event.
    LogToSdk(fmt::format("Ad Misc Fail - {}", typeName), {{"error", errorMessage}});
}

void AdNotFilled(std::string_view typeName, std::string_view errorMessage) {
    LogToSdk("Ad Not Filled", {{"adTypeName", typeName}, {"error", errorMessage}});
}

void AdFilled(std::string_view adPointName, std::string_view typeName, std::string_view mediatedNetwork,
              Ondrel::AnalyticsAdCategory /*category*/) {
    // The category has no influence here: a filled ad is reported with "adIsIncentivized" as
    // "False", and only `AdDisplayed` looks at the category.
    LogAdInteraction("Filled", /*incentivized=*/false, adPointName, typeName, mediatedNetwork);
}

void AdDisplayed(std::string_view adPointName, std::string_view typeName, std::string_view adNetwork,
                 Ondrel::AnalyticsAdCategory category) {
    const bool incentivized = category == Ondrel::AnalyticsAdCategory::Incentivized;
    LogAdInteraction("Displayed", incentivized, adPointName, typeName, adNetwork);
}

// The name is already in lower case with an underscore, so the conversion in `FirebaseAnalytics`
// leaves it unchanged. The currency is fixed, so `Revenue` has to be in US dollars.
void AdImpression(const Impression& impression) {
    LogToSdk("ad_impression", {{"ad_platform", "ironSource"},
                               {"ad_source", impression.AdNetwork},
                               {"ad_unit_name", impression.InstanceName},
                               {"ad_format", impression.AdUnit},
                               {"currency", "USD"},
                               {"value", impression.Revenue},
                               {"instance_id", impression.InstanceId}});
}

// A second start for the same currency overwrites the first source, so the latest one counts.
void StartIncentivizedAd(CurrencyType type, std::string_view source) {
    Base::Services::Get<ActiveIncentivizedAdSource>()[type] = source;
}

void CurrencyFromAds(CurrencyType type, int amount) {
    // Taking the entry out credits a start to one reward only. A further reward for that currency
    // without a new start is reported as "Unknown".
    const auto started = Base::Services::Get<ActiveIncentivizedAdSource>().extract(type);
    const std::string source = started ? started.mapped() : "Unknown";
    const std::string label = ProductionOrTest();
    // The source goes in as "adTypeName" here, where the other currency events call it "action".
    AnalyticsManager::LogEvent({AnalyticsTarget::All, CurrencyEventName(type, "from Ads"), source, label, amount,
                                Base::Dictionary{{"label", label}, {"adTypeName", source}, {"amount", amount}}});
}

void CurrencyGained(CurrencyType type, std::string_view source, CurrencySourceType sourceType, int amount) {
    // A source type without a case of its own sends nothing, so a new one must be added here to be
    // reported.
    switch (sourceType) {
    case CurrencySourceType::Withdrawn: return LogCurrencyChange(type, "from Trust", source, amount);
    case CurrencySourceType::EarnedFromPromoCode: return LogCurrencyChange(type, "from Promo", source, amount);
    case CurrencySourceType::EarnedInGame: return LogCurrencyChange(type, "Earned", source, amount);
    default: return;
    }
}

void CurrencySpent(CurrencyType type, std::string_view source, int amount) {
    LogCurrencyChange(type, "Spent", source, amount);
}

void PromoCodeRedeemed(std::string_view code, std::string_view category) {
    // The category is the action, the code is the label, and the amount of 1 counts one
    // redemption. GoogleFacebook is 6, without the bit 8, so `FirebaseAnalytics` skips this event.
    AnalyticsManager::LogEvent({AnalyticsTarget::GoogleFacebook, "Code Redeemed", std::string(category),
                                std::string(code), 1, Base::Dictionary{{"code", code}, {"category", category}}});
}

void StoreItemPurchased(const Config::StoreItem& storeItem, int quantity) {
    // The item's ID is the action as plain text, while the parameter may hold the item itself
    // until a back end formats it.
    EventParameters event(AnalyticsTarget::All, "Store Item Purchased", storeItem.ID, ProductionOrTest(), quantity,
                          Base::Dictionary{{"storeItemID", ItemValue(storeItem)}});
    // Currency and price are added together or not at all. The price is what `Price()` gives, not
    // multiplied by the quantity.
    if (storeItem.VirtualCurrency) {
        event.Add("currency", NameOf(*storeItem.VirtualCurrency));
        event.Add("price", storeItem.Price());
    }
    AnalyticsManager::LogEvent(event);
}

// The first match in the order of `CurrencyTypes` wins; with no match the result is none.
std::optional<CurrencyType> GetTapjoyCurrency() {
    for (const CurrencyType type : Saving::CurrencyTypes)
        if (Saving::CurrencyTypeExtensions::GetConfiguration(type).Tapjoy)
            return type;
    return std::nullopt;
}

// The label of the currency and store events, worked out anew for each of them.
std::string ProductionOrTest() {
    return Ondrel::TestDevice::IsTestDevice() ? "Test" : "Production";
}

}  // namespace Zarel::Analytics::ZarelAnalyticsEvents
