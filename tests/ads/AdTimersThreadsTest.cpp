#include "ads/BannerAdPoint.h"
#include "ads/InterstitialAdPoint.h"
#include "base/time/ManualClock.h"
#include "support/ads/AdManagerFixture.h"
#include "support/ads/AdapterNotes.h"
#include "support/ads/OfflineNetwork.h"
#include "support/ads/ScriptedAdapter.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Zarel::Ondrel {
namespace {

using namespace AdConfigs;

/// The retry wait and the banner's countdown expire on whichever thread moves the clock; the points hear of it on the
/// main thread, while that goes on running frames.
class AdTimersThreads : public AdManagerFixture {};

TEST_F(AdTimersThreads, ExpireOnAnotherThreadAndActOnTheMainOne) {
    scripts = {{"A", std::deque(4, Testing::ScriptedAdapter::Answer::Fail)}};
    StartWith(
        {{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})},
                                  {"top", Dictionary({{"configs", Dictionary({{"b", Network("Banner", 100)}})},
                                                      {"settings", Dictionary({{"refreshInterval", 20.0f}})}})}})}});
    Testing::ScriptedBannerAdapter* banner = nullptr;
    Manager().RegisterAdapterType("Banner", [&](const Base::DictionaryPtr& config, AdPoint*) {
        auto adapter = std::make_unique<Testing::ScriptedBannerAdapter>("Banner", config);
        banner = adapter.get();
        return adapter;
    });
    InterstitialAdPoint& level = Manager().GetOrCreateInterstitialAdPoint("level", false);
    BannerAdPoint& top = Manager().GetBannerAdPoint("top", 320, 50);
    Settle();
    ASSERT_NE(banner, nullptr);
    banner->Fill();
    top.SetViewOnScreen(true);
    Settle();
    banner->Fill();
    ASSERT_TRUE(level.WaitingForRollover());
    ASSERT_EQ(Loads("A"), 1);
    ASSERT_EQ(banner->FreshLoads.size(), 1u);

    std::atomic<bool> moved = false;
    {
        std::jthread mover([&] {
            world.Clock().Advance(Base::TimeSpan::FromSeconds(25));
            moved = true;
        });
        while (!moved)
            world.Step(0);
    }
    Settle();
    EXPECT_EQ(Loads("A"), 2) << "retried after 10 s";
    EXPECT_EQ(banner->FreshLoads.size(), 2u) << "refreshed after 20 s";
}

/// A network may report from a thread of its own; the adapter changes, and the ad point hears, on the main thread.
TEST_F(AdTimersThreads, ANetworkReportsFromItsOwnThread) {
    Testing::OfflineNetwork::Install();
    StartWith({{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 200)}, {"b", Network("B", 100)}})}})}});
    InterstitialAdPoint& level = Manager().GetOrCreateInterstitialAdPoint("level", false);
    ASSERT_EQ(level.LoadingAdapter(), &Adapter("A"));

    int loadsOfBThere = -1;
    std::jthread([&] {
        Adapter("A").Fail();
        loadsOfBThere = Loads("B");
    }).join();
    EXPECT_EQ(loadsOfBThere, 0) << "the point moved on on the network's thread";
    Settle();
    EXPECT_EQ(Loads("B"), 1) << "but on the main one";
    Testing::AdapterNotes notes(Adapter("B"));

    // Reports while the game goes on running frames, and asks in each whether an ad is ready.
    const auto network = [&](const std::function<void()>& report) {
        FromNetworkThread(report, [] { static_cast<void>(Manager().IsInterstitialReady("level")); });
    };
    network([&] {
        Adapter("B").AdClicked();
        Adapter("B").Fill();
    });
    Settle();
    EXPECT_TRUE(Manager().IsInterstitialReady("level"));
    world.StepFor(60);
    EXPECT_THAT(notes.Names(),
                testing::ElementsAre(AdAdapter::AdapterClickedNotification, AdAdapter::AdapterLoadedNotification))
        << "in order, and the time-out was called off";

    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id closedOn;
    ASSERT_TRUE(level.ShowInterstitialAd([&] { closedOn = std::this_thread::get_id(); }));
    network([&] { Adapter("B").Close(false); });
    Settle();
    EXPECT_EQ(closedOn, mainThread);
}

}  // namespace
}  // namespace Zarel::Ondrel
