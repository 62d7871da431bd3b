/*
 * Plays the part of an ad network with an alert as its sample interstitial. The choice made in the
 * test suite decides whether a load succeeds; a successful load makes one ad ready, and showing it
 * uses it up, so every show needs a load before it. Results come back through `later` or through
 * an alert's answer.
 */
#include "platform/AdMediation.h"

#include "base/Services.h"
#include "platform/Alerts.h"
#include "platform/NextFrameCalls.h"

#include <fmt/format.h>

namespace Platform {
namespace {

class SampleAds final : public AdMediation {
public:
    void SetMetaData(const std::string& key, const std::string& value) override {
        // Any value but "enable" switches the suite off again; other keys are ignored.
        if (!initialized && key == "is_test_suite")
            testSuiteEnabled = value == "enable";
    }

    void Initialize(const std::string& /*appKey*/) override { initialized = true; }

    void LoadInterstitial() override {
        later.Add([this] {
            // The choice is read when the call runs, not when the load was asked for. A failed
            // load also clears an ad that was ready before.
            ready = serveSamples;
            if (ready)
                AdReady(sample);
            else
                AdLoadFailed(noAds);
        });
    }

    bool IsInterstitialReady() const override { return ready; }
    bool IsPlacementCapped(const std::string& /*placement*/) const override { return false; }

    void ShowInterstitial(const std::string& placement) override {
        // The ad is taken at once, not in the later call, so a second show in the same frame fails
        // with `noAds`.
        if (std::exchange(ready, false))
            later.Add([this, placement] { ShowSample(placement); });
        else
            later.Add([this] { AdShowFailed(noAds, {}); });
    }

    void LaunchTestSuite() override {
        if (!testSuiteEnabled) {
            Motor::Log::Warning("The mediation test suite was not enabled at start-up");
            return;
        }
        Alerts::Instance().Show({"Mediation Test Suite", "What shall interstitials show?", {"A sample", "Nothing"}},
                                [this](std::optional<int> button) {
                                    // The back key leaves the choice as it was and loads nothing.
                                    if (!button)
                                        return;
                                    serveSamples = button == 0;
                                    // Loads again so that `ready` follows the new choice; after
                                    // "Nothing" this ends in `AdLoadFailed`.
                                    LoadInterstitial();
                                });
    }

    void ValidateIntegration() override {
        Motor::Log::Info(fmt::format("Ad mediation: initialized {}, test suite {}, samples {}", initialized,
                                     testSuiteEnabled, serveSamples));
    }

private:
    void ShowSample(const std::string& placement) {
        // `Show` only queues the alert, so success and impression are raised before `AdClosed`,
        // which comes whether the button or the back key closes it.
        Alerts::Instance().Show({"Sample Advertisement", placement, {"Close"}},
                                [this](std::optional<int>) { AdClosed(sample); });
        AdShowSucceeded(sample);
        ImpressionReady(AdImpressionData{sample.AdNetwork, sample.InstanceName, "0", "interstitial"});
    }

    const AdInfo sample{"Sample", "Desktop"};
    const AdError noAds{AdError::NoAdsToShow, "No ads to show"};
    bool initialized = false;
    bool testSuiteEnabled = false;
    bool serveSamples = false;
    bool ready = false;
    NextFrameCalls later;
};

}  // namespace

AdMediation& AdMediation::Instance() {
    return Base::Services::Get<AdMediation>();
}

std::unique_ptr<AdMediation> AdMediation::CreateDefault() {
    return std::make_unique<SampleAds>();
}

}  // namespace Platform
