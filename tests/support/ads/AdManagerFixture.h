#pragma once

#include "ads/AdManager.h"
#include "ads/AdPoint.h"
#include "ads/RegisterTypes.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "platform/Settings.h"
#include "saving/RegisterTypes.h"
#include "saving/awards/AwardData.h"
#include "support/ads/ScriptedAdapter.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Zarel::Ondrel {

/// The pieces of an app configuration's "adPoints".
namespace AdConfigs {

inline constexpr char Passphrase[] = "p";

inline Base::Variant Dictionary(Base::Dictionary entries) {
    return std::make_shared<Base::Dictionary>(std::move(entries));
}

/// A network configuration of a scripted type.
inline Base::Variant Network(std::string type, int frequency) {
    return Dictionary({{"type", std::move(type)}, {"frequency", frequency}});
}

inline Base::Variant Point(Base::Dictionary configs, bool weightsAreOrder = true) {
    return Dictionary({{"configs", Dictionary(std::move(configs))},
                       {"settings", Dictionary({{"weightsAreOrder", weightsAreOrder}})}});
}

}  // namespace AdConfigs

/// The backend client without a host, whose configuration is the one given, and the ad manager it makes. Every
/// adapter type but "Missing" is scripted; the test reaches the adapters by type, and by point for per-point types.
class AdManagerFixture : public testing::Test {
protected:
    static void Configure() {
        Saving::RegisterTypes();
        RegisterAdTypes();
        Platform::Settings::Instance().Set("backendPassphrase", AdConfigs::Passphrase);
        OndrelHooks::Instance().InitializeAdManager = &AdManager::Initialize;
    }

    void StartWith(Base::Dictionary config) {
        Ondrel::Initialize(AdConfigs::Passphrase,
                           Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(config, AdConfigs::Passphrase)),
                           "", "", "hearts", "release", AppStore::Google, 1);
        ASSERT_NE(AdManager::Instance(), nullptr) << "the backend client makes the ad manager";
        for (const char* type : {"A", "B", "C", "AdMobInterstitial"})
            Manager().RegisterAdapterType(type, [this, type](const Base::DictionaryPtr& config, AdPoint* point) {
                auto adapter = std::make_unique<Testing::ScriptedAdapter>(type, config);
                adapters[std::string(type) +
                         (point && std::string(type) == "AdMobInterstitial" ? "@" + point->AdPointName() : "")] =
                    adapter.get();
                adapter->Script = scripts[type];
                adapter->LoadLog = &loadLog;
                return adapter;
            });
    }

    static AdManager& Manager() { return *AdManager::Instance(); }
    Testing::ScriptedAdapter& Adapter(const std::string& key) { return *adapters.at(key); }
    int Loads(const std::string& key) { return adapters.contains(key) ? adapters.at(key)->Loads : 0; }

    /// Enough frames for queued work and the network check to settle.
    void Settle() { world.StepFrames(5); }

    /// Runs the report on a thread of its own, as a network may, once the main one is stepping frames, and steps them
    /// until it is done, calling `eachFrame` after each.
    void FromNetworkThread(const std::function<void()>& report, const std::function<void()>& eachFrame = {}) {
        std::atomic<bool> stepping = false;
        std::atomic<bool> reported = false;
        std::jthread network([&] {
            while (!stepping)
                std::this_thread::yield();
            report();
            reported = true;
        });
        do {
            stepping = true;
            world.Step(0);
            if (eachFrame)
                eachFrame();
        } while (!reported);
    }

    /// A rewarded request whose outcomes the test collects.
    void Request(const std::string& point) {
        Manager().LoadAndShowIncentivizedInterstitial(
            Saving::CurrencyType::Basic, point,
            [this](IncentivizedAdResult result, std::shared_ptr<Saving::AwardData> award) {
                results.push_back(result);
                awards.push_back(std::move(award));
            });
    }

    Testing::World world{&AdManagerFixture::Configure};
    std::map<std::string, std::deque<Testing::ScriptedAdapter::Answer>>
        scripts;  ///< What the adapters made from now on answer.
    std::map<std::string, Testing::ScriptedAdapter*> adapters;
    std::vector<std::string> loadLog;  ///< The type of each load, in order.
    std::vector<IncentivizedAdResult> results;
    std::vector<std::shared_ptr<Saving::AwardData>> awards;
};

}  // namespace Zarel::Ondrel
