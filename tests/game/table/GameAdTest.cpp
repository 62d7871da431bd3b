/*
 * Runs a GameAdController against a scripted ad network and a recorder of analytics events, and
 * checks which calls reach the network and which events are reported. By the time the fixture is
 * built one ad has been asked for, so "Load" heads each expected list of calls. One test requests
 * interstitials at two ad points; the other raises the network's callbacks by hand, then destroys
 * the controller to see that it has stopped listening.
 */
#include "game/table/GameAdController.h"

#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterTypes.h"
#include "platform/AdMediation.h"
#include "support/engine/World.h"
#include "support/platform/RecordingAnalytics.h"
#include "support/platform/ScriptedAdMediation.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Parameters = Testing::RecordingAnalytics::Parameters;

struct GameAds : testing::Test {
    GameAds() {
        // Members are built before this body runs, so the recorder and the controller already
        // exist here.
        Zarel::Analytics::AnalyticsManager::SetAnalyticsInstance(
            std::make_shared<Zarel::Analytics::CompoundAnalytics>());
    }

    // Declaration order is construction order: both doubles must be installed before the
    // controller is added.
    Testing::World world{RegisterGameTypes};
    Testing::ScriptedAdMediation& ads = Testing::ScriptedAdMediation::Install();
    Testing::RecordingAnalytics& analytics = Testing::RecordingAnalytics::Install();
    GameAdController& controller = world.Add<GameAdController>();
};

TEST_F(GameAds, EveryEndOfAHandAsksForTheInterstitialOfItsPointReadyOrNot) {
    EXPECT_THAT(ads.Calls, ElementsAre("Load"));

    controller.ShowBetweenHandsInterstitial();
    EXPECT_EQ(analytics.LastParameters, (Parameters{{"adPointName", "betweenHandsInterstitial"}, {"ready", "False"}}));
    // Readiness changes just the reported parameter; Show is called either way.
    ads.Ready = true;
    controller.ShowBetweenGamesInterstitial();
    EXPECT_EQ(analytics.LastParameters, (Parameters{{"adPointName", "betweenGamesInterstitial"}, {"ready", "True"}}));

    EXPECT_THAT(analytics.Names, ElementsAre("starting_ad", "starting_ad"));
    EXPECT_THAT(ads.Calls, ElementsAre("Load", "Show betweenHandsInterstitial", "Show betweenGamesInterstitial"));
}

TEST_F(GameAds, WhatBecomesOfAnInterstitialIsReportedAndAClosedOneIsReplaced) {
    const Platform::AdInfo ad{"Sample", "Network"};
    ads.AdReady(ad);
    ads.AdLoadFailed({Platform::AdError::NoAdsToShow, "none"});
    ads.AdShowSucceeded(ad);
    // The first four codes count as ad_not_filled, while 100 becomes the miscellaneous failure.
    for (const int code : {509, 524, 526, 1023, 100})
        ads.AdShowFailed({code, "failed"}, ad);
    // Without data no event follows, hence one ad_impression for two calls.
    ads.ImpressionReady(std::nullopt);
    ads.ImpressionReady(Platform::AdImpressionData{"Network", "Sample", "7", "interstitial", 0.01});
    EXPECT_THAT(analytics.Names, ElementsAre("ad_filled", "ad_not_filled", "ad_displayed", "ad_not_filled",
                                             "ad_not_filled", "ad_not_filled", "ad_not_filled",
                                             "ad_misc_fail_-_admediationinterstitial", "ad_impression"));
    EXPECT_TRUE(world.Logged("OnAdShowFailed error(100: failed) adInfo(Sample, Network)"));

    EXPECT_THAT(ads.Calls, ElementsAre("Load"));
    ads.AdClosed(ad);
    EXPECT_THAT(ads.Calls, ElementsAre("Load", "Load"));

    analytics.Names.clear();
    controller.Object().Destroy();
    world.Step();
    ads.AdReady(ad);
    ads.AdClosed(ad);
    EXPECT_THAT(analytics.Names, IsEmpty());
    EXPECT_THAT(ads.Calls, ElementsAre("Load", "Load"));
}

}  // namespace
