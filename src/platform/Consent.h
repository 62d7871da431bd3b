#pragma once

#include "base/Delegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentDebugSettings {
    enum class Geography { Actual, EuropeanEconomicArea };

    Geography DebugGeography = Geography::Actual;
    std::vector<std::string> TestDeviceHashedIds;

    bool operator==(const ConsentDebugSettings&) const = default;
};

struct ConsentRequest {
    bool TagForUnderAgeOfConsent = false;
    ConsentDebugSettings DebugSettings;
};

/// Asks for the user's consent to advertising where the law requires it. On the desktop it is required only if the
/// request's debug geography says so. Main thread only.
class Consent {
public:
    /// Called once, in a later frame, with the error's message if there was one.
    using Done = Base::Delegate<void(const std::optional<std::string>&)>;

    static Consent& Instance();
    static std::unique_ptr<Consent> CreateDefault();

    virtual ~Consent() = default;

    virtual ConsentStatus Status() const = 0;
    virtual void Update(const ConsentRequest& request, Done done) = 0;
    virtual void LoadAndShowFormIfRequired(Done done) = 0;
};

}  // namespace Platform
