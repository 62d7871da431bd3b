/*
 * Starts a backend client with the ad manager hooked in, then checks house ads and advertising
 * links through it. Configure must come first, as it registers the saved types, sets the
 * passphrase and installs the hook that starts the ad manager. Ondrel::Initialize then takes the
 * enciphered configuration with the ad points, and only after that can the scripted network be
 * registered with the manager. From there the tests ask for points or activate links, and step
 * frames to let adapters be made.
 */
#include "ads/AdManager.h"
#include "ads/BannerAdPoint.h"
#include "ads/InterstitialAdPoint.h"
#include "ads/house/BrisvaleBannerAdapter.h"
#include "ads/house/BrisvaleInterstitialAdapter.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "backend/links/AdvertisingEvents.h"
#include "foundation/system/ApplicationUtils.h"
#include "platform/Settings.h"
#include "saving/RegisterTypes.h"
#include "support/ads/ScriptedAdapter.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

// Used for the setting, for enciphering the configuration and for Initialize; the three must agree
// for the client to read its ad points.
constexpr char Passphrase[] = "p";

Base::Variant Dictionary(Base::Dictionary entries) {
    return std::make_shared<Base::Dictionary>(std::move(entries));
}

Base::Variant Point(std::string type) {
    return Dictionary({{"configs", Dictionary({{"x", Dictionary({{"type", std::move(type)}, {"frequency", 100}})}})}});
}

/// The ad manager of a backend client without a host, with a point of each house-ad type and a scripted one.
class HouseAdManagerTest : public testing::Test {
protected:
    // Handed to World, which is a member, so it is in place before the constructor's body calls
    // Initialize.
    static void Configure() {
        Saving::RegisterTypes();
        Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
        OndrelHooks::Instance().InitializeAdManager = &AdManager::Initialize;
    }

    HouseAdManagerTest() {
        // Top and Bottom name the same house-ad type, which lets a test see whether two points
        // share one adapter.
        const Base::Dictionary config{{"adPoints", Dictionary({{"Top", Point("BrisvaleAd")},
                                                               {"Bottom", Point("BrisvaleAd")},
                                                               {"Promo", Point("BrisvaleAdInterstitial")},
                                                               {"Main", Point("Scripted")}})}};
        Ondrel::Initialize(Passphrase, Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(config, Passphrase)),
                           "", "", "hearts", "release", AppStore::Google, 1);
        Manager().RegisterAdapterType("Scripted", [this](const Base::DictionaryPtr& config, AdPoint*) {
            auto adapter = std::make_unique<Testing::ScriptedAdapter>("Scripted", config);
            scripted = adapter.get();
            return adapter;
        });
    }

    // Dereferences the instance, so it may be called only once Initialize has brought the ad
    // manager up.
    static AdManager& Manager() { return *AdManager::Instance(); }

    Testing::World world{&HouseAdManagerTest::Configure};
    // Stays null until the manager makes the scripted adapter, which the manager then owns.
    Testing::ScriptedAdapter* scripted = nullptr;
};

TEST_F(HouseAdManagerTest, HouseAdTypesMakeOneSharedAdapterNamedAfterTheFirstPoint) {
    Manager().GetBannerAdPoint("Top", 320, 50);
    Manager().GetBannerAdPoint("Bottom", 320, 50);
    world.StepFrames(3);
    // With neither a point nor a configuration given, the manager hands back the adapter that it
    // has already made. Its name is still "Top", although Bottom was asked for later with the same
    // type.
    AdAdapter* const top = Manager().GetAdapter(nullptr, "BrisvaleAd", nullptr);
    ASSERT_NE(dynamic_cast<BrisvaleBannerAdapter*>(top), nullptr);
    EXPECT_EQ(static_cast<BrisvaleBannerAdapter*>(top)->Ad().AdPointName(), "Top");

    Manager().EnsureInterstitialLoading("Promo");
    world.StepFrames(3);
    const auto* promo =
        dynamic_cast<BrisvaleInterstitialAdapter*>(Manager().GetAdapter(nullptr, "BrisvaleAdInterstitial", nullptr));
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->Ad().AdPointName(), "Promo");
    EXPECT_EQ(Manager().GetAdPointStatus("Promo")->CurrentAdAdapter, std::nullopt) << "this build lists no house ads";
}

TEST_F(HouseAdManagerTest, ALinkShowsAReadyInterstitialAtOnceAndOtherwiseLoadsOne) {
    // The part after the colon names the ad point. The link reports success even though nothing
    // can be shown yet, as it has only set the load going.
    EXPECT_TRUE(AdvertisingEvents::Instance().ActivateAdvertisingAction({}, "ShowInterstitial:Main"));
    world.StepFrames(3);
    ASSERT_NE(scripted, nullptr) << "the point was made, and loads";
    EXPECT_EQ(scripted->Loads, 1);
    EXPECT_FALSE(Manager().GetOrCreateInterstitialAdPoint("Main", false).Incentivized);
    scripted->Fill();
    world.StepFrames(2);

    // Well within the time that keeps interstitials apart, which the link neither waits for nor moves.
    EXPECT_TRUE(AdvertisingEvents::Instance().ActivateAdvertisingAction({}, "ShowInterstitial:Main"));
    // No frame runs between the link and this check, so the ad must have been shown inside the
    // call.
    EXPECT_EQ(scripted->Shows, 1);
    scripted->Close(false);
    world.StepFrames(2);
    bool ranAtOnce = false;
    // The action is checked without stepping a frame, so it must have run during this call and not
    // after an ad was closed.
    Manager().ShowInterstitial("Main", [&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce) << "the game's own interstitial still waits for its interval";
}

}  // namespace
}  // namespace Zarel::Ondrel
