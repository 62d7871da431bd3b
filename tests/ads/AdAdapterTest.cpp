/*
 * Takes single ad adapters through loads, time-outs, failures, banner refreshes and closes, and
 * checks the flags, counts and notifications that follow. A test starts a load with
 * EnsureAdLoading and then either answers it by hand with Fill or lets it time out by moving the
 * world's time on. AdapterNotes collects what the adapter posts, in order, so the lists grow over
 * a whole test and later checks include the earlier events. Actions that run on a close come some
 * frames later, which is why those tests step the world before counting.
 */
#include "ads/AdAdapter.h"
#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "content/ReachabilityChecker.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "saving/RegisterTypes.h"
#include "saving/awards/AwardData.h"
#include "support/ads/AdapterNotes.h"
#include "support/ads/OfflineNetwork.h"
#include "support/ads/ScriptedAdapter.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;

Base::DictionaryPtr Config(Base::Dictionary entries) {
    return std::make_shared<Base::Dictionary>(std::move(entries));
}

class AdAdapterTest : public testing::Test {
protected:
    Testing::World world{&Saving::RegisterTypes};
};

TEST_F(AdAdapterTest, ReadsItsTimeOutsAndKeepsTheConnectedOneAtASecondOrMore) {
    // Without a configuration the time-outs are 40 s connected and 3 s disconnected.
    EXPECT_EQ(Testing::ScriptedAdapter("A", nullptr).Timeout(), 40);
    EXPECT_EQ(Testing::ScriptedAdapter("A", nullptr).DisconnectedTimeout(), 3);
    // A connected time-out below a second is dropped for the default of 40, not raised to 1. The
    // disconnected one has no such floor, so its 0.5 below is kept.
    EXPECT_EQ(Testing::ScriptedAdapter("A", Config({{"timeout", 0.5}})).Timeout(), 40);
    EXPECT_EQ(Testing::ScriptedAdapter("A", Config({{"timeout", 12}})).Timeout(), 12);
    EXPECT_EQ(Testing::ScriptedAdapter("A", Config({{"disconnectedTimeout", 0.5}})).DisconnectedTimeout(), 0.5f);
    // Text where a number belongs counts as no entry.
    EXPECT_EQ(Testing::ScriptedAdapter("A", Config({{"timeout", "soon"}})).Timeout(), 40);
}

TEST_F(AdAdapterTest, GivesALoadTheShortTimeOutUnlessTheNetworkIsKnownToBeThere) {
    Testing::ScriptedAdapter adapter("A", Config({{"timeout", 20}}));
    Testing::AdapterNotes notes(adapter);
    // Reachability has to be set before the load starts, or the short time-out could apply instead
    // of the 20 s.
    Util::ReachabilityChecker::Instance().IsReachable = true;
    adapter.EnsureAdLoading(-1, -1);
    adapter.EnsureAdLoading(-1, -1);
    EXPECT_EQ(adapter.Loads, 1) << "one load at a time";
    EXPECT_TRUE(adapter.AdLoading);
    // 19.5 s stays just inside the 20 s, and the further second crosses them.
    world.StepFor(19.5f);
    EXPECT_TRUE(notes.Seen.empty());
    world.StepFor(1);
    ASSERT_THAT(notes.Names(), ElementsAre(AdAdapter::AdapterFailedToLoadNotification));
    EXPECT_EQ(notes.Seen[0].UserInfo->At(AdAdapter::FailureReasonKey).ToString(), AdAdapter::TimedOutReason);
    EXPECT_FALSE(notes.Seen[0].UserInfo->At(AdAdapter::DontRetryKey).template To<bool>());
    EXPECT_FALSE(adapter.AdLoading);

    // Offline, the short one applies, but the log names the long one.
    Testing::OfflineNetwork::Install();
    // Only "timeout" is configured, so the offline limit is the default 3 s and 3.5 s are enough
    // to pass it. That the load starts at all shows that the time-out cleared AdLoading.
    adapter.EnsureAdLoading(-1, -1);
    world.StepFor(3.5f);
    EXPECT_EQ(notes.Seen.size(), 2u);
    EXPECT_TRUE(world.Logged("QMAdAdapter: timeoutTimer fired for A"));
    EXPECT_TRUE(world.Logged("QMAdAdapter: A couldn't load an ad within 20 seconds. Giving the next adapter a turn."));

    // A load that is answered in time leaves nothing to time out.
    adapter.EnsureAdLoading(-1, -1);
    adapter.Fill();
    // 30 s is longer than either time-out, so a timer left running would add a third failure to
    // the list.
    world.StepFor(30);
    EXPECT_THAT(notes.Names(),
                ElementsAre(AdAdapter::AdapterFailedToLoadNotification, AdAdapter::AdapterFailedToLoadNotification,
                            AdAdapter::AdapterLoadedNotification));
    EXPECT_TRUE(adapter.AdReady);
    adapter.EnsureAdLoading(-1, -1);
    // Two loads timed out and the third was filled; the fourth request finds AdReady set and adds
    // none.
    EXPECT_EQ(adapter.Loads, 3) << "an adapter with an ad does not load";
}

TEST_F(AdAdapterTest, ReportsEachEventWithItsUserInfo) {
    Testing::ScriptedAdapter adapter("A", nullptr);
    Testing::AdapterNotes notes(adapter);
    adapter.FailedToLoadAd({}, true);
    adapter.AdClicked();
    adapter.AdExpired();
    const auto award = std::make_shared<Saving::AwardData>();
    adapter.IncentivizedActionCompleted(award);
    adapter.IncentivizedActionCompleted(nullptr);
    adapter.WillShowModalView();
    adapter.DidShowModalView();
    ASSERT_THAT(notes.Names(),
                ElementsAre(AdAdapter::AdapterFailedToLoadNotification, AdAdapter::AdapterClickedNotification,
                            AdAdapter::AdapterExpiredNotification, AdAdapter::IncentivizedActionCompletedNotification,
                            AdAdapter::IncentivizedActionCompletedNotification,
                            AdAdapter::AdapterWillShowModalNotification, AdAdapter::AdapterDidShowModalNotification));
    const Base::Dictionary& failure = *notes.Seen[0].UserInfo;
    EXPECT_EQ(failure.size(), 1u) << "no reason, no key for it";
    EXPECT_TRUE(failure.At(AdAdapter::DontRetryKey).template To<bool>());
    // Compared by address: the listener gets the very award that was passed in, not a copy.
    EXPECT_EQ(
        notes.Seen[3].UserInfo->At(AdAdapter::IncentivizedActionExtraRewardKey).AsObject().As<Saving::AwardData>(),
        award.get());
    // Without an award the key is still there and holds an empty value, unlike the failure reason,
    // whose key is left out.
    EXPECT_TRUE(notes.Seen[4].UserInfo->At(AdAdapter::IncentivizedActionExtraRewardKey).IsNone());
}

TEST_F(AdAdapterTest, ALoadThatRaisesIsLoggedAndReportedAsAFailure) {
    // Raises from inside LoadAd, so the adapter never reports a result of its own and
    // EnsureAdLoading has to turn the exception into a failure.
    class Raising final : public InterstitialAdAdapter {
    public:
        Raising() : InterstitialAdAdapter(nullptr) {}
        std::string Type() const override { return "Raising"; }
        void LoadAd() override { throw Base::InvalidOperationError("no SDK"); }
        void ShowInterstitial() override {}
    } adapter;
    Testing::AdapterNotes notes(adapter);
    adapter.EnsureAdLoading(-1, -1);
    EXPECT_TRUE(world.Logged("Exception thrown while trying to load ad Raising. no SDK"));
    ASSERT_THAT(notes.Names(), ElementsAre(AdAdapter::AdapterFailedToLoadNotification));
    // The exception's text becomes the failure reason, and AdLoading is cleared so that a later
    // load can start.
    EXPECT_EQ(notes.Seen[0].UserInfo->At(AdAdapter::FailureReasonKey).ToString(), "no SDK");
    EXPECT_FALSE(adapter.AdLoading);
    world.StepFor(60);
    EXPECT_EQ(notes.Seen.size(), 1u) << "and no time-out follows";
    world.TakeErrors();
}

TEST_F(AdAdapterTest, ABannerThatRefreshedItselfIsTakenAsTheFreshOne) {
    Testing::ScriptedBannerAdapter banner("Banner");
    Testing::AdapterNotes notes(banner);
    banner.EnsureAdLoading(320, 50);
    EXPECT_THAT(banner.Loads, ElementsAre(std::pair{320, 50}));
    banner.Fill();
    // One Fill has come since the last request, and it answers that request, so the network is
    // asked again.
    banner.DoLoadFreshBannerAd(320, 50);
    EXPECT_EQ(banner.FreshLoads.size(), 1u) << "one load since the last request is its own";
    banner.Fill();
    banner.Fill();
    // The first of these two fills answers the fresh load and the second is the banner's own
    // refresh. A count of 2 therefore means that an unused ad is already there.
    EXPECT_EQ(banner.AdRefreshes(), 2);
    banner.DoLoadFreshBannerAd(320, 50);
    EXPECT_EQ(banner.FreshLoads.size(), 1u) << "no network load";
    EXPECT_EQ(banner.AdRefreshes(), 1);
    // Three fills and the skipped reload make four. Without the last one, a point waiting for its
    // fresh banner would hear nothing.
    EXPECT_EQ(notes.Seen.size(), 4u) << "but a loaded notification";
    EXPECT_TRUE(world.Logged("Skipping reload of ad (Banner) because it has already refreshed itself"));

    banner.DoUnloadAd();
    EXPECT_EQ(banner.Unloads, 1);
    EXPECT_FALSE(banner.AdReady);
    // Unloading also forgets the refreshes; a count left over would make the next fresh request
    // skip the network.
    EXPECT_EQ(banner.AdRefreshes(), 0);
}

TEST_F(AdAdapterTest, RunsTheCloseActionOnceTheAdHasClosedOrTheAppResumes) {
    Testing::ScriptedAdapter adapter("A", nullptr);
    int done = 0;
    adapter.DoShowInterstitial([&] { ++done; });
    EXPECT_EQ(done, 1) << "without an ad, at once";
    EXPECT_EQ(adapter.Shows, 0);

    // The first pass ends the ad by closing it, the second by resuming the app. The count enters
    // at 1 from the call without an ad, so it goes 1 to 2, then 2 to 3.
    for (const bool byResume : {false, true}) {
        adapter.EnsureAdLoading(-1, -1);
        adapter.Fill();
        adapter.DoShowInterstitial([&] { ++done; });
        EXPECT_EQ(adapter.Shows, byResume ? 2 : 1);
        // Showing uses the ad up, which lets the second pass load another.
        EXPECT_FALSE(adapter.AdReady);
        if (byResume)
            Util::Oskarn::Instance().OnResume();
        else
            adapter.Close(false);
        EXPECT_EQ(done, byResume ? 2 : 1) << "in the next frame";
        world.StepFrames(2);
        EXPECT_EQ(done, byResume ? 3 : 2);
    }
    // The action was dropped when it ran, so a late close or resume finds nothing to call.
    adapter.Close(false);
    Util::Oskarn::Instance().OnResume();
    world.StepFrames(2);
    EXPECT_EQ(done, 3) << "once";
}

TEST_F(AdAdapterTest, ReadsTheAndroidFormOfAConfigurationValueFirst) {
    const Base::DictionaryPtr config = Config({{"appID", "plain"}, {"appIDAndroid", "android"}, {"slot", 7}});
    // With both forms present the Android one wins, whatever the plain one holds.
    EXPECT_EQ(AdAdapter::GetConfigValue(config, "appID", "none"), "android");
    // There is no Android form of this key, so the plain one is read, and the number comes back as
    // text.
    EXPECT_EQ(AdAdapter::GetConfigValue(config, "slot", "none"), "7");
    EXPECT_EQ(AdAdapter::GetConfigValue(config, "other", "none"), "none");
    EXPECT_EQ(AdAdapter::GetConfigValue(nullptr, "appID", "none"), "none");
}

}  // namespace
}  // namespace Zarel::Ondrel
