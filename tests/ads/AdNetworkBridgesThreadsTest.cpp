/*
 * Raises events from a second thread while the main thread goes on running frames, and checks what
 * arrives and where. In the first test the Amazon recorder raises its events off the main thread,
 * and the adapter must post its notifications on the main thread in the same order. In the second,
 * handlers are added and removed on one thread while the main thread raises the event they listen
 * to.
 */
#include "ads/bridges/AdMobManager.h"
#include "ads/bridges/AmazonBannerAdapter.h"
#include "support/ads/AdManagerFixture.h"
#include "support/ads/AdapterNotes.h"
#include "support/ads/RecordingPlugins.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Zarel::Ondrel {
namespace {

/// The networks raise their events on threads of their own while the game goes on running frames.
class AdNetworkBridgesThreads : public AdManagerFixture {};

TEST_F(AdNetworkBridgesThreads, TheAmazonBannerHearsItsNetworkOnTheMainThreadInTheNetworksOrder) {
    Testing::RecordingAmazonAdManager& amazon = Testing::RecordingAmazonAdManager::Install();
    AmazonBannerAdapter adapter(std::make_shared<Base::Dictionary>(Base::Dictionary{{"appID", "key"}}));
    Testing::AdapterNotes notes(adapter);
    std::vector<std::thread::id> heardOn;
    // A second observer beside the notes, there to record the thread on which each notification
    // arrives. It filters by adapter but not by name, so it hears all seven.
    Util::NotificationCenter::DefaultCenter().AddObserver(
        Util::ObjectIdentity::OfClass<AdNetworkBridgesThreads>(),
        [&](const Util::Notification&) { heardOn.push_back(std::this_thread::get_id()); }, std::nullopt, &adapter);
    adapter.EnsureAdLoading(320, 50);

    bool readyOnMain = false;
    FromNetworkThread(
        [&] {
            amazon.AdViewDidLoadEvent();
            amazon.AdViewWillExpandEvent();
            amazon.AdViewDidCollapseEvent();
            amazon.AdViewDidFailToLoadEvent("no fill");
        },
        [&] { readyOnMain = readyOnMain || adapter.AdReady; });
    // Events handed over to the main thread may still be waiting when the network thread ends, so
    // more frames have to run before the notes are compared.
    Settle();
    EXPECT_THAT(
        notes.Names(),
        testing::ElementsAre(AdAdapter::AdapterLoadedNotification, AdAdapter::AdapterClickedNotification,
                             AdAdapter::AdapterWillShowModalNotification, AdAdapter::AdapterDidShowModalNotification,
                             AdAdapter::AdapterWillHideModalNotification, AdAdapter::AdapterDidHideModalNotification,
                             AdAdapter::AdapterFailedToLoadNotification));
    EXPECT_THAT(heardOn, testing::Each(std::this_thread::get_id()));
    // The observer writes to heardOn, a local variable, so it must be removed before the test
    // returns.
    Util::NotificationCenter::DefaultCenter().RemoveObserver(Util::ObjectIdentity::OfClass<AdNetworkBridgesThreads>());
}

TEST_F(AdNetworkBridgesThreads, HandlersComeAndGoOnAnyThreadWhileTheReceiverRaisesThem) {
    Testing::RecordingPluginBridge::Install();
    AdMobManager::ConfigureAdMobAd("app");
    AdMobManager& admob = AdMobManager::Instance();
    std::atomic<int> heard = 0;
    int raised = 0;
    FromNetworkThread(
        [&] {
            for (int round = 0; round < 200; ++round) {
                // The same handler object is used to add and to remove, so each round takes off
                // just what it put on.
                const Base::SharedEvent<const std::string&>::Handler handler(&admob,
                                                                             [&](const std::string&) { ++heard; });
                admob.FailedToReceiveAdEvent += handler;
                std::this_thread::yield();
                admob.FailedToReceiveAdEvent -= handler;
            }
        },
        [&] {
            AdMobManager::FailedToReceiveAd("no fill");
            ++raised;
        });
    EXPECT_GT(raised, 0);
    // At most one handler is attached at a time, so one raise adds at most one to heard. Raises
    // that fall between rounds are heard by nobody, which is why no lower bound is checked.
    EXPECT_LE(heard, raised);
    EXPECT_TRUE(admob.FailedToReceiveAdEvent.Handlers().empty());
}

}  // namespace
}  // namespace Zarel::Ondrel
