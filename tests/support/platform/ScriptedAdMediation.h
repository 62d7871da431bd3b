/*
 * Takes the place of the ad mediation and writes the requests into one list, so that a test can
 * check their order across different methods. The two queries leave no entry there: readiness is
 * what the test has set, and no placement is ever capped.
 */
#pragma once

#include "base/Services.h"
#include "platform/AdMediation.h"

#include <vector>

namespace Testing {

/// Lists what it is asked, as in "Show betweenHandsInterstitial". The test raises the events itself.
class ScriptedAdMediation final : public Platform::AdMediation {
public:
    static ScriptedAdMediation& Install() { return Base::Services::Emplace<AdMediation, ScriptedAdMediation>(); }

    std::vector<std::string> Calls;
    // A load request doesn't change this; the test sets it when an ad should count as loaded.
    bool Ready = false;

    void SetMetaData(const std::string& key, const std::string& value) override { Calls.push_back(key + "=" + value); }
    void Initialize(const std::string& appKey) override { Calls.push_back("Initialize " + appKey); }
    void LoadInterstitial() override { Calls.emplace_back("Load"); }
    bool IsInterstitialReady() const override { return Ready; }
    bool IsPlacementCapped(const std::string& /*placement*/) const override { return false; }
    void ShowInterstitial(const std::string& placement) override { Calls.push_back("Show " + placement); }
    void LaunchTestSuite() override { Calls.emplace_back("TestSuite"); }
    void ValidateIntegration() override { Calls.emplace_back("Validate"); }
};

}  // namespace Testing
