#pragma once

#include "backend/analytics/AnalyticsTarget.h"
#include "base/Delegate.h"
#include "base/Variant.h"

namespace Zarel::Analytics {

/// One analytics event. Iterating it gives its parameters, in the order they were added.
class EventParameters {
public:
    using OptionalText = std::optional<std::string>;
    /// What to send in place of an object; none for one that is not an item of the game's configuration.
    using ItemFormatter = Base::Delegate<std::optional<Base::Variant>(const Base::ObjectRef&)>;

    EventParameters(AnalyticsTarget target, std::string_view eventName, Base::Dictionary parameters = {});
    EventParameters(AnalyticsTarget target, std::string_view eventName, OptionalText action, OptionalText label,
                    std::optional<std::int64_t> amount, std::optional<Base::Dictionary> parameters);

    static EventParameters ToGoogle(std::string_view category, OptionalText action, OptionalText label,
                                    std::optional<std::int64_t> amount = {});
    static EventParameters ToGoogleAndAdjust(std::string_view category, OptionalText action, OptionalText label,
                                             std::optional<std::int64_t> amount = {});
    /// The parameter is left out unless it has both a name and a value.
    static EventParameters ToFacebook(std::string_view eventName, std::string_view parameterName,
                                      Base::Variant parameterValue);

    std::string EventName;  ///< With capitals and blanks: "Ad Requested".
    OptionalText Action;
    OptionalText Label;
    std::int64_t Amount = 0;
    std::optional<Base::Dictionary> Parameters;
    AnalyticsTarget Target;

    /// A key that is there already raises `ArgumentError`.
    void Add(std::string key, Base::Variant value);
    void Set(std::string key, Base::Variant value);
    /// None for a missing key.
    Base::Variant operator[](std::string_view key) const;

    auto begin() const { return Parameters ? Parameters->begin() : decltype(Parameters->begin())(); }
    auto end() const { return Parameters ? Parameters->end() : decltype(Parameters->end())(); }

    /// A copy of `Parameters` with each item replaced.
    std::optional<Base::Dictionary> GetFormattedParameters(const ItemFormatter& formatter) const;

private:
    Base::Dictionary& EditableParameters() { return Parameters ? *Parameters : Parameters.emplace(); }
};

}  // namespace Zarel::Analytics
