#include "ads/BannerAdPoint.h"
#include "ads/InterstitialAdPoint.h"
#include "base/time/ManualClock.h"
#include "support/ads/AdManagerFixture.h"
#include "support/ads/ScriptedAdapter.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Zarel::Ondrel
