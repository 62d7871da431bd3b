#pragma once

#include "ads/bridges/AdNetworkClasses.h"
#include "ads/bridges/PluginBridge.h"
#include "base/Services.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// Plug-in objects that note each call, by the object's class, and answer yes or no as the test says.
class RecordingPluginBridge final : public Zarel::Ondrel::PluginBridge {
public:
    struct Call {
        std::string ClassName;
        std::string Method;
        std::vector<Base::Variant> Arguments;
    };

    static RecordingPluginBridge& Install() {
        return Base::Services::Emplace<Zarel::Ondrel::PluginBridge, RecordingPluginBridge>();
    }

    std::vector<std::string> ObjectsMade;
    std::vector<Call> Calls;
    bool Answer = false;

    std::unique_ptr<Zarel::Ondrel::PluginObject> NewObject(std::string_view className) override;

    /// The methods called, in order.
    std::vector<std::string> Methods() const;
};

/// The Amazon network's class, noting what the banner adapter asks of it.
class RecordingAmazonAdManager final : public Zarel::Ondrel::AmazonAdManager {
public:
    static RecordingAmazonAdManager& Install();

    std::vector<std::string> Keys;  ///< What it was configured with.
    std::vector<std::pair<int, int>> Loads;
    std::vector<std::string> Calls;  ///< The other calls, by name.

    void ConfigureAmazonAd(const std::string& applicationKey) override { Keys.push_back(applicationKey); }
    void SetShouldLoadSampleAds(bool /*shouldLoad*/) override { Calls.emplace_back("SetShouldLoadSampleAds"); }
    void LoadAd(int width, int height) override { Loads.emplace_back(width, height); }
    void UnloadAd() override { Calls.emplace_back("UnloadAd"); }
    void ShowAd() override { Calls.emplace_back("ShowAd"); }
    void SetViewOnScreen(bool viewOnScreen) override {
        Calls.emplace_back(viewOnScreen ? "SetViewOnScreen(true)" : "SetViewOnScreen(false)");
    }
};

}  // namespace Testing
