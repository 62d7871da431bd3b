/*
 * Turns an event into one call of the platform's analytics SDK. The target flags decide first
 * whether it goes out at all; then its parameters are formatted and narrowed to the few value
 * types used for the SDK, in their original order.
 */
#include "backend/analytics/FirebaseAnalytics.h"

#include "base/Reflection.h"
#include "base/text/Text.h"
#include "base/text/Unicode.h"
#include "config/items/Item.h"
#include "platform/AnalyticsSdk.h"

namespace Zarel::Analytics {
namespace {

// For other objects the result is none, so the formatted copy keeps the object and
// `ToSdkParameter` sends its text.
std::optional<Base::Variant> ItemID(const Base::ObjectRef& object) {
    if (const auto* item = object.As<Config::Item>())
        return Base::Variant(item->ID);
    return std::nullopt;
}

Platform::AnalyticsParameter ToSdkParameter(const std::string& name, const Base::Variant& value) {
    using Kind = Base::Variant::Kind;
    // Integers are widened to 64 bits and floats to double; a kind without a case goes as text.
    switch (value.GetKind()) {
    case Kind::None: return {name, std::monostate()};
    case Kind::Int32:
    case Kind::Int64: return {name, value.To<std::int64_t>()};
    case Kind::Float:
    case Kind::Double: return {name, value.To<double>()};
    default: return {name, value.ToString()};
    }
}

}  // namespace

void FirebaseAnalytics::LogEvent(const EventParameters& parameters) {
    // All is 255 and contains the bit 8, so it passes. GoogleFacebook is 6, and 6 | 8 gives 14,
    // which differs from 6, so it stops here.
    if (!Includes(parameters.Target, AnalyticsTarget::Firebase))
        return;
    std::vector<Platform::AnalyticsParameter> converted;
    // An event without a dictionary is still sent, with an empty list.
    if (const auto formatted = parameters.GetFormattedParameters(&ItemID))
        for (const auto& [name, value] : *formatted)
            converted.push_back(ToSdkParameter(name, value));
    Platform::AnalyticsSdk::Instance().LogEvent(Base::Replace(Base::ToLower(parameters.EventName), " ", "_"),
                                                converted);
}

}  // namespace Zarel::Analytics
