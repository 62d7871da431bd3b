/*
 * Builds and edits one event: a name, target flags, an optional action and label, an amount and a
 * dictionary of parameters. The dictionary may be missing, which differs from empty: a read then
 * gives none, and a write creates it first. A back end asks for a formatted copy, so the logged
 * event stays as it was.
 */
#include "backend/analytics/EventParameters.h"

namespace Zarel::Analytics {

EventParameters::EventParameters(AnalyticsTarget target, std::string_view eventName, Base::Dictionary parameters)
    : EventName(eventName), Parameters(std::move(parameters)), Target(target) {}

// A missing amount is stored as 0 and can't be told from a real 0 afterwards.
EventParameters::EventParameters(AnalyticsTarget target, std::string_view eventName, OptionalText action,
                                 OptionalText label, std::optional<std::int64_t> amount,
                                 std::optional<Base::Dictionary> parameters)
    : EventName(eventName), Action(std::move(action)), Label(std::move(label)), Amount(amount.value_or(0)),
      Parameters(std::move(parameters)), Target(target) {}

EventParameters EventParameters::ToGoogle(std::string_view category, OptionalText action, OptionalText label,
                                          std::optional<std::int64_t> amount) {
    // The dictionary is left missing here, so `GetFormattedParameters` gives nothing until a
    // parameter is added.
    return {AnalyticsTarget::Google, category, std::move(action), std::move(label), amount, std::nullopt};
}

EventParameters EventParameters::ToGoogleAndAdjust(std::string_view category, OptionalText action, OptionalText label,
                                                   std::optional<std::int64_t> amount) {
    EventParameters event = ToGoogle(category, std::move(action), std::move(label), amount);
    // Replaces the target set by `ToGoogle`: 2 | 16 gives 18, a combination without a name of its
    // own in the enum.
    event.Target = AnalyticsTarget::Google | AnalyticsTarget::Adjust;
    return event;
}

EventParameters EventParameters::ToFacebook(std::string_view eventName, std::string_view parameterName,
                                            Base::Variant parameterValue) {
    EventParameters event(AnalyticsTarget::Facebook, eventName);
    // The event is returned either way; without the parameter its dictionary is present but empty.
    if (!parameterName.empty() && !parameterValue.IsNone())
        event.Add(std::string(parameterName), std::move(parameterValue));
    return event;
}

void EventParameters::Add(std::string key, Base::Variant value) {
    EditableParameters().Add(std::move(key), std::move(value));
}

void EventParameters::Set(std::string key, Base::Variant value) {
    EditableParameters().Set(std::move(key), std::move(value));
}

Base::Variant EventParameters::operator[](std::string_view key) const {
    const Base::Variant* value = Parameters ? Parameters->Find(key) : nullptr;
    return value ? *value : Base::Variant();
}

std::optional<Base::Dictionary> EventParameters::GetFormattedParameters(const ItemFormatter& formatter) const {
    if (!Parameters)
        return std::nullopt;
    Base::Dictionary formatted = *Parameters;
    // Only values that hold an object are offered to the formatter. Where it has no replacement,
    // the object itself stays in the copy.
    for (auto& [key, value] : formatted)
        if (const Base::ObjectRef object = value.AsObject())
            value = formatter(object).value_or(value);
    return formatted;
}

}  // namespace Zarel::Analytics
