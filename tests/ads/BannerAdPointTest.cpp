/*
 * Checks when a banner ad point installs, shows, hides and refreshes its banner, using scripted
 * networks that fill or fail only when a test tells them to. Asking for the point starts a load,
 * and a filled banner is installed but stays hidden until SetViewOnScreen(true). Showing the point
 * asks for a fresh banner, and a countdown asks for further ones while the point stays visible.
 * Loads are started as frames run, so the tests call Settle before they look at what a network was
 * asked for.
 */
#include "ads/BannerAdPoint.h"
#include "ads/AdAdapter.h"
#include "foundation/lifecycle/Oskarn.h"
#include "support/ads/AdManagerFixture.h"
#include "support/ads/ScriptedAdapter.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using namespace AdConfigs;

// The interval is a Variant and not a number, so that a test can also pass text. With
// weightsAreOrder set, a test can count on a network weighted 300 being tried before one weighted
// 100.
Base::Variant BannerPoint(Base::Dictionary configs, Base::Variant refreshInterval) {
    return Dictionary({{"configs", Dictionary(std::move(configs))},
                       {"settings", Dictionary({{"weightsAreOrder", true}, {"refreshInterval", refreshInterval}})}});
}

/// Banner points over scripted banner networks "Banner" and "Other", which answer when the test says.
class BannerAdPointTest : public AdManagerFixture {
protected:
    // The types are registered once the manager has been started, but before a test asks for its
    // first point, because the point's load is what makes the adapter.
    void StartWithBanners(Base::Dictionary config) {
        StartWith(std::move(config));
        for (const char* type : {"Banner", "Other"})
            Manager().RegisterAdapterType(type, [this, type](const Base::DictionaryPtr& config, AdPoint*) {
                auto adapter = std::make_unique<Testing::ScriptedBannerAdapter>(type, config);
                // The manager receives ownership of the adapter; this map only borrows it, so the
                // pointer is good only while the manager keeps the adapter.
                banners[type] = adapter.get();
                return adapter;
            });
    }

    // Throws if the manager has not made an adapter of this type yet, so a test must first ask for
    // a point and let frames run.
    Testing::ScriptedBannerAdapter& Banner(const std::string& type = "Banner") { return *banners.at(type); }
    std::size_t FreshLoads() { return Banner().FreshLoads.size(); }

    std::map<std::string, Testing::ScriptedBannerAdapter*> banners;
};

TEST_F(BannerAdPointTest, ShowsTheBannerWhileWantedAndRefreshesItOnACountdown) {
    StartWithBanners({{"adPoints", Dictionary({{"top", BannerPoint({{"b", Network("Banner", 100)}}, 30.0f)}})}});
    BannerAdPoint& point = Manager().GetBannerAdPoint("top", 320, 50);
    Settle();
    ASSERT_THAT(Banner().Loads, testing::ElementsAre(std::pair{320, 50}));
    Banner().Fill();
    EXPECT_EQ(Banner().Installs, 1);
    EXPECT_FALSE(Banner().OnScreen()) << "installed, but the game has not asked for it";
    EXPECT_FALSE(point.RefreshScheduled());

    point.SetViewOnScreen(true);
    EXPECT_TRUE(Banner().OnScreen());
    Settle();
    EXPECT_EQ(FreshLoads(), 1u) << "showing asks for a fresh banner";
    EXPECT_TRUE(world.Logged("Scheduling autorefresh in 30 seconds"));
    point.SetViewOnScreen(true);
    Settle();
    EXPECT_EQ(FreshLoads(), 1u) << "asking again changes nothing";

    Banner().Fill();
    EXPECT_EQ(Banner().Installs, 1) << "the same network's fresh banner is not installed again";
    EXPECT_TRUE(Banner().OnScreen());
    // The two steps lie on either side of the 30 seconds: nothing has been asked for at 29.5, and
    // the refresh has fired by 30.5.
    world.StepFor(29.5f);
    EXPECT_EQ(FreshLoads(), 1u);
    world.StepFor(1);
    Settle();
    EXPECT_EQ(FreshLoads(), 2u) << "30 s after the last banner came";
    EXPECT_TRUE(world.Logged("Refresh timer fired"));
    Banner().Fill();

    // Any network's full-screen ad hides the banner and stops the countdown, until any network's closes.
    Testing::ScriptedAdapter interstitial("A", nullptr);
    // This adapter belongs to no ad point, so the banner point must react to modal notifications
    // from networks other than its own.
    interstitial.WillShowModalView();
    EXPECT_FALSE(Banner().OnScreen());
    // More than three whole intervals, so a countdown still running behind the full-screen ad
    // would be sure to show.
    world.StepFor(100);
    EXPECT_EQ(FreshLoads(), 2u);
    interstitial.DidHideModalView();
    EXPECT_TRUE(Banner().OnScreen());
    Settle();
    EXPECT_EQ(FreshLoads(), 3u) << "back on screen with a fresh banner";
    Banner().Fill();

    // A pause drops the countdown, and a resume starts a full one.
    world.StepFor(10);
    Util::Oskarn::Instance().OnPause();
    EXPECT_TRUE(world.Logged("Canceling refresh timer."));
    world.StepFor(100);
    EXPECT_EQ(FreshLoads(), 3u);
    Util::Oskarn::Instance().OnResume();
    // Ten seconds of the old countdown had passed before the pause. Had the remainder been kept,
    // the refresh would come 20 seconds after the resume; none at 29.5 shows that the countdown
    // began afresh.
    world.StepFor(29.5f);
    EXPECT_EQ(FreshLoads(), 3u);
    world.StepFor(1);
    Settle();
    EXPECT_EQ(FreshLoads(), 4u);

    // Hidden, no countdown runs.
    Banner().Fill();
    point.SetViewOnScreen(false);
    EXPECT_FALSE(Banner().OnScreen());
    world.StepFor(100);
    EXPECT_EQ(FreshLoads(), 4u);
}

TEST_F(BannerAdPointTest, ARefreshIntervalOfZeroOrOfAnotherKindIsRead) {
    StartWithBanners({{"adPoints", Dictionary({{"never", BannerPoint({{"b", Network("Banner", 100)}}, 0)},
                                               {"text", BannerPoint({{"b", Network("Banner", 100)}}, "often")}})}});
    BannerAdPoint& never = Manager().GetBannerAdPoint("never", 320, 50);
    // Zero is a valid setting that turns the countdown off, so it must not be replaced by the
    // default, as the text "often" is.
    EXPECT_EQ(never.RefreshInterval(), 0);
    EXPECT_EQ(Manager().GetBannerAdPoint("text", 320, 50).RefreshInterval(), BannerAdPoint::DefaultRefreshInterval);
    Settle();
    Banner().Fill();
    never.SetViewOnScreen(true);
    Settle();
    Banner().Fill();
    EXPECT_FALSE(never.RefreshScheduled());
    world.StepFor(300);
    EXPECT_EQ(FreshLoads(), 1u) << "only the one for showing";
}

TEST_F(BannerAdPointTest, EachLoadedBannerFollowsThePointsVisibility) {
    StartWithBanners(
        {{"adPoints",
          Dictionary({{"top", BannerPoint({{"b", Network("Banner", 300)}, {"o", Network("Other", 100)}}, 60.0f)}})}});
    BannerAdPoint& point = Manager().GetBannerAdPoint("top", 320, 50);
    Settle();
    // The failure makes the point roll over to the next network, so Settle must run before the
    // adapter of Other can be filled.
    Banner().FailedToLoadAd({}, false);
    Settle();
    Banner("Other").Fill();
    EXPECT_EQ(point.CurrentAdapter(), &Banner("Other"));
    EXPECT_THAT(Banner("Other").Views, testing::ElementsAre(false)) << "hidden as soon as it is installed";

    // A refresh that brings the first network back puts its banner in place of the other's, as the point is.
    point.SetViewOnScreen(true);
    Settle();
    Banner().Fill();
    EXPECT_EQ(point.CurrentAdapter(), &Banner());
    EXPECT_EQ(Banner("Other").Unloads, 1);
    // The first load of this network failed, so this is its first installation, made as the other
    // network's banner is unloaded.
    EXPECT_EQ(Banner().Installs, 1);
    EXPECT_TRUE(Banner().OnScreen());

    // A network that takes its banner down to load the next (as the house ads do) shows the fresh one again.
    world.StepFor(61);
    Settle();
    // Cleared after the refresh was asked for, so that the next check sees only what the arrival
    // of the fresh banner does.
    Banner().Views.clear();
    Banner().Fill();
    EXPECT_THAT(Banner().Views, testing::ElementsAre(true));
    point.SetViewOnScreen(false);
    point.RequestFreshAd();
    Settle();
    Banner().Fill();
    // The first true is left from the fill above, the first false comes from hiding the point, and
    // the second false from the banner that arrives while it is hidden.
    EXPECT_THAT(Banner().Views, testing::ElementsAre(true, false, false)) << "and a hidden point keeps it hidden";
}

TEST_F(BannerAdPointTest, ANetworkThatRaisesEndsOnlyTheRolloverItRaisedIn) {
    // An interval of 0 runs no countdown, so the fresh loads here come only from showing the point
    // and from RequestFreshAd.
    StartWithBanners({{"adPoints", Dictionary({{"top", BannerPoint({{"b", Network("Banner", 100)}}, 0)}})}});
    BannerAdPoint& point = Manager().GetBannerAdPoint("top", 320, 50);
    Settle();
    Banner().Fill();
    Banner().RaiseOnFreshLoad = true;
    point.SetViewOnScreen(true);
    Settle();
    // The exception ends up among the logged errors and does not escape from Settle, so the frames
    // go on.
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("The banner network has gone")));

    // The network sends a banner all the same, and comes back.
    Banner().Fill();
    Banner().RaiseOnFreshLoad = false;
    point.RequestFreshAd();
    Settle();
    EXPECT_EQ(FreshLoads(), 1u) << "the point still rolls over";
}

}  // namespace
}  // namespace Zarel::Ondrel
