/*
 * Runs the consent flow with an alert as the form and a status held only in memory. `Update` has
 * to finish before the form can appear, since the status starts as `Unknown`.
 */
#include "platform/Consent.h"

#include "base/Services.h"
#include "platform/Alerts.h"
#include "platform/NextFrameCalls.h"

namespace Platform {
namespace {

class SampleConsent final : public Consent {
public:
    ConsentStatus Status() const override { return status; }

    void Update(const ConsentRequest& request, Done done) override {
        // Worked out now, because `request` is a reference that may be gone by the later call.
        // Until then `Status` keeps its old value.
        const bool required =
            request.DebugSettings.DebugGeography == ConsentDebugSettings::Geography::EuropeanEconomicArea;
        later.Add([this, required, done] {
            status = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
            done(std::nullopt);
        });
    }

    void LoadAndShowFormIfRequired(Done done) override {
        // `Unknown` counts as nothing to ask, just like `NotRequired` and `Obtained`.
        if (status != ConsentStatus::Required) {
            later.Add([done] { done(std::nullopt); });
            return;
        }
        Alerts::Instance().Show({"Sample Consent Form", "May advertisements be personalised?", {"Yes", "No"}},
                                [this, done](std::optional<int> button) {
                                    // "No" also counts as `Obtained`: the status records that the
                                    // user answered, not what. The back key leaves it `Required`,
                                    // so the form can be shown again.
                                    if (button)
                                        status = ConsentStatus::Obtained;
                                    done(std::nullopt);
                                });
    }

private:
    ConsentStatus status = ConsentStatus::Unknown;
    NextFrameCalls later;
};

}  // namespace

Consent& Consent::Instance() {
    return Base::Services::Get<Consent>();
}

std::unique_ptr<Consent> Consent::CreateDefault() {
    return std::make_unique<SampleConsent>();
}

}  // namespace Platform
