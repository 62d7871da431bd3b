/*
 * Runs the ad network bridges against recorders that take the place of the native plug-ins, and
 * checks the traffic both ways. Going out, static calls on a manager or calls on an adapter must
 * reach the recorder in the expected order. Coming in, messages sent to a receiver object in the
 * scene, or events raised on the recorded Amazon manager, must come out as bridge events or
 * adapter notifications. The last test goes through the ad manager as well, to see that a network
 * the app lacks is dropped from its ad point.
 */
#include "ads/InterstitialAdPoint.h"
#include "ads/bridges/AdMobManager.h"
#include "ads/bridges/AmazonBannerAdapter.h"
#include "ads/bridges/AmazonInterstitialAdapter.h"
#include "ads/bridges/InMobiInterstitialAdapter.h"
#include "ads/bridges/VungleManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "support/ads/AdManagerFixture.h"
#include "support/ads/AdapterNotes.h"
#include "support/ads/RecordingPlugins.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using namespace AdConfigs;
using testing::ElementsAre;
using testing::IsEmpty;

class AdNetworkBridgesTest : public AdManagerFixture {
protected:
    AdNetworkBridgesTest() : plugins(Testing::RecordingPluginBridge::Install()) {}

    // Delivers a message by looking up the scene object by name and passing it one string. It
    // returns false when no object has that name or when SendMessage returns false, so true means
    // that the receiver exists and took the message.
    bool Send(std::string_view object, std::string_view message, std::string argument) {
        const Motor::Ref<Motor::SceneObject> receiver = Motor::Scene::Instance().Find(object);
        return receiver && receiver->SendMessage(message, Base::Variant(std::move(argument)));
    }

    // Keeps the objects made and the calls received, in order; its Answer is what a query such as
    // isAdCached returns.
    Testing::RecordingPluginBridge& plugins;
};

TEST_F(AdNetworkBridgesTest, AdMobCallsThePluginOnceConfiguredAndRaisesItsMessages) {
    // These calls come before ConfigureAdMobAd on purpose: they must neither fail nor create the
    // plug-in object early.
    AdMobManager::LoadAd();
    AdMobManager::SetViewOnScreen(true);
    AdMobManager::ReceiveAd();
    EXPECT_THAT(plugins.ObjectsMade, IsEmpty()) << "nothing happens before set-up";

    AdMobManager::ConfigureAdMobAd("app-1");
    EXPECT_THAT(plugins.ObjectsMade, ElementsAre(AdMobManager::ClassName));
    AdMobManager::LoadAd();
    AdMobManager::UnloadAd();
    AdMobManager::ShowAd();
    AdMobManager::SetViewOnScreen(true);
    AdMobManager::SetViewOnScreen(false);
    // Pause, resume and shutdown reach the plug-in through the application's lifecycle events,
    // without a call on the manager.
    Util::Oskarn::Instance().OnPause();
    Util::Oskarn::Instance().OnResume();
    Util::Oskarn::Instance().OnShutdown();
    // The leading "init" comes from ConfigureAdMobAd. SetViewOnScreen has no plug-in method of its
    // own: true becomes showCachedAd, as ShowAd does, and false becomes removeAd, as UnloadAd
    // does.
    EXPECT_THAT(plugins.Methods(), ElementsAre("init", "loadAd", "removeAd", "showCachedAd", "showCachedAd", "removeAd",
                                               "onPause", "onResume", "onDestroy"));
    EXPECT_EQ(plugins.Calls[0].Arguments.at(0).ToString(), "app-1");

    EXPECT_TRUE(Send(AdMobManager::ReceiverName, "ReceiveAd", "")) << "unheard messages are dropped";
    std::vector<std::string> heard;
    AdMobManager& admob = AdMobManager::Instance();
    admob.ReceiveAdEvent += [&] { heard.emplace_back("received"); };
    admob.FailedToReceiveAdEvent += [&](const std::string& error) { heard.push_back("failed: " + error); };
    admob.WillPresentScreenEvent += [&] { heard.emplace_back("present"); };
    admob.DidDismissScreenEvent += [&] { heard.emplace_back("dismissed"); };
    admob.WillDismissScreenEvent += [&] { heard.emplace_back("dismissing"); };
    admob.WillLeaveApplicationEvent += [&] { heard.emplace_back("leaving"); };
    // Each message carries the same text, but only the failure event passes it on to its handler;
    // the others take no argument.
    for (const char* message : {"ReceiveAd", "FailedToReceiveAd", "WillPresentScreen", "DidDismissScreen",
                                "WillDismissScreen", "WillLeaveApplication"})
        EXPECT_TRUE(Send(AdMobManager::ReceiverName, message, "no fill")) << message;
    EXPECT_THAT(heard, ElementsAre("received", "failed: no fill", "present", "dismissed", "dismissing", "leaving"));

    const Motor::Ref<Motor::SceneObject> receiver = Motor::Scene::Instance().Find(AdMobManager::ReceiverName);
    // Messages are addressed to the receiver by its name, so if it went away with a scene, later
    // ones would find nobody.
    EXPECT_TRUE(receiver->SurvivesSceneLoads());
}

TEST_F(AdNetworkBridgesTest, VungleAnswersFromThePluginAndTellsWhetherThePlayerDownloads) {
    // Set to true before anything is configured, so that the false expected next can only come
    // from the missing plug-in object and not from the recorder's answer.
    plugins.Answer = true;
    EXPECT_FALSE(VungleManager::IsAdCached()) << "no plug-in object yet";
    VungleManager::ShowInterstitial();
    EXPECT_THAT(plugins.Calls, IsEmpty());

    VungleManager::ConfigureVungle("app-2");
    EXPECT_TRUE(VungleManager::IsAdCached());
    VungleManager::ShowInterstitial();
    Util::Oskarn::Instance().OnPause();
    Util::Oskarn::Instance().OnResume();
    Util::Oskarn::Instance().OnShutdown();
    // Unlike AdMob, Vungle passes on no shutdown: OnShutdown is raised above, yet the list ends
    // with onResume.
    EXPECT_THAT(plugins.Methods(), ElementsAre("init", "isAdCached", "showCachedAd", "onPause", "onResume"));

    std::vector<std::string> heard;
    VungleManager& vungle = VungleManager::Instance();
    vungle.CachedAdAvailableEvent += [&] { heard.emplace_back("cached"); };
    vungle.WillShowAdEvent += [&] { heard.emplace_back("showing"); };
    vungle.WillCloseAdWithViewInfoEvent += [&](bool download) { heard.emplace_back(download ? "download" : "stay"); };
    vungle.WillCloseProductSheetEvent += [&] { heard.emplace_back("sheet"); };
    vungle.OnAdUnavailableEvent += [&](const std::string& error) { heard.push_back("unavailable: " + error); };
    Send(VungleManager::ReceiverName, "CachedAdAvailable", "x");
    Send(VungleManager::ReceiverName, "WillShowAd", "x");
    Send(VungleManager::ReceiverName, "WillCloseAdWithViewInfo", "true");
    // The flag arrives as text and is matched with regard to case: "true" is heard as a download,
    // while "True" counts as staying.
    Send(VungleManager::ReceiverName, "WillCloseAdWithViewInfo", "True");
    Send(VungleManager::ReceiverName, "WillCloseProductSheet", "x");
    Send(VungleManager::ReceiverName, "OnAdUnavailable", "gone");
    EXPECT_THAT(heard, ElementsAre("cached", "showing", "download", "stay", "sheet", "unavailable: gone"));
}

TEST_F(AdNetworkBridgesTest, TheAmazonBannerFailsForGoodWithoutItsClass) {
    AmazonBannerAdapter adapter(std::make_shared<Base::Dictionary>(Base::Dictionary{{"appID", "key"}}));
    // The notes have to be attached before the load, because the failure is raised inside
    // EnsureAdLoading, with no frame run in between.
    Testing::AdapterNotes notes(adapter);
    adapter.EnsureAdLoading(728, 90);
    // An assertion that stops the test, since the next lines index the first note and would read
    // past the end of an empty list.
    ASSERT_THAT(notes.Names(), ElementsAre(AdAdapter::AdapterFailedToLoadNotification));
    EXPECT_EQ(notes.Seen[0].UserInfo->At(AdAdapter::FailureReasonKey).ToString(), "Amazon class was not found.");
    EXPECT_TRUE(notes.Seen[0].UserInfo->At(AdAdapter::DontRetryKey).template To<bool>());
    // After the failure the other calls must be harmless and silent, so the count of notes stays
    // at one.
    adapter.InstallAdToScreen(0, 728, 90);
    adapter.UpdateViewOnScreen(true);
    adapter.UnloadAd();
    EXPECT_EQ(notes.Seen.size(), 1u);
}

TEST_F(AdNetworkBridgesTest, TheAmazonBannerDrivesItsClassAndReportsItsEvents) {
    // Installed before the adapter is made, because the adapter's constructor already hands the
    // appID over as the key; Keys is checked before any load is asked for.
    Testing::RecordingAmazonAdManager& amazon = Testing::RecordingAmazonAdManager::Install();
    AmazonBannerAdapter adapter(std::make_shared<Base::Dictionary>(Base::Dictionary{{"appID", "key"}}));
    EXPECT_THAT(amazon.Keys, ElementsAre("key"));
    Testing::AdapterNotes notes(adapter);
    adapter.EnsureAdLoading(728, 90);
    // The width passes through and the height is replaced: 728x90 loads as 728x50, and further
    // down 320x90 becomes 320x50 and 300x250 becomes 300x50.
    EXPECT_THAT(amazon.Loads, ElementsAre(std::pair{728, 50})) << "always 50 high";
    amazon.AdViewDidLoadEvent();
    EXPECT_TRUE(adapter.AdReady);
    adapter.InstallAdToScreen(0, 728, 90);
    adapter.UpdateViewOnScreen(false);
    adapter.LoadFreshBannerAd(320, 90);
    adapter.UnloadAd();
    // InstallAdToScreen turns into ShowAd, while LoadFreshBannerAd shows up in Loads as a second
    // load and not in Calls.
    EXPECT_THAT(amazon.Calls, ElementsAre("ShowAd", "SetViewOnScreen(false)", "UnloadAd"));
    EXPECT_THAT(amazon.Loads, ElementsAre(std::pair{728, 50}, std::pair{320, 50}));
    amazon.AdViewWillExpandEvent();
    amazon.AdViewDidCollapseEvent();
    amazon.AdViewDidFailToLoadEvent("no fill");
    // Four network events make seven notifications: expanding gives clicked, will show and did
    // show, collapsing gives will hide and did hide, and loading and failing give one each.
    EXPECT_THAT(notes.Names(),
                ElementsAre(AdAdapter::AdapterLoadedNotification, AdAdapter::AdapterClickedNotification,
                            AdAdapter::AdapterWillShowModalNotification, AdAdapter::AdapterDidShowModalNotification,
                            AdAdapter::AdapterWillHideModalNotification, AdAdapter::AdapterDidHideModalNotification,
                            AdAdapter::AdapterFailedToLoadNotification));
    // A failure reported by the network may be retried, in contrast to the missing class, which
    // sets this flag to true.
    EXPECT_FALSE(notes.Seen.back().UserInfo->At(AdAdapter::DontRetryKey).template To<bool>());
    EXPECT_EQ(notes.Seen.back().UserInfo->At(AdAdapter::FailureReasonKey).ToString(), "no fill");

    // Without a key it listens to nothing and configures nothing, but still loads through the class.
    AmazonBannerAdapter keyless(std::make_shared<Base::Dictionary>(Base::Dictionary{{"appID", ""}}));
    Testing::AdapterNotes keylessNotes(keyless);
    EXPECT_THAT(amazon.Keys, ElementsAre("key"));
    keyless.EnsureAdLoading(300, 250);
    EXPECT_EQ(amazon.Loads.back(), (std::pair{300, 50}));
    // The first adapter is still alive and hears this event too; the check looks only at notes
    // about the keyless one.
    amazon.AdViewDidLoadEvent();
    EXPECT_THAT(keylessNotes.Seen, IsEmpty());
}

TEST_F(AdNetworkBridgesTest, NetworksThatTheAppDoesNotCarryAreDroppedFromThePoint) {
    scripts = {{"A", std::deque(5, Testing::ScriptedAdapter::Answer::Fail)}};
    StartWith(
        {{"adPoints",
          Dictionary({{"level", Point({{"z", Network("AmazonInterstitial", 300)}, {"a", Network("A", 100)}})}})}});
    InterstitialAdPoint& point = Manager().GetOrCreateInterstitialAdPoint("level", false);
    Settle();
    EXPECT_TRUE(world.Logged("(Reason: Amazon Ads is not included)"));
    EXPECT_THAT(Manager().GetAdPointStatus("level")->Configurations, ElementsAre("A"))
        << "dropped, although the adapter calls itself Amazon";
    // The retry wait is 10 seconds, so 10.5 covers exactly one retry: A fails at the start and
    // once more here, which makes two loads and leaves the point waiting again.
    world.StepFor(10.5f);
    EXPECT_EQ(Loads("A"), 2);
    EXPECT_TRUE(point.WaitingForRollover());
    EXPECT_EQ(Manager().GetAdapter(&point, "InMobiInterstitial", nullptr), nullptr) << "not made by the manager";

    // Built directly, because the manager returns null for this type, as the line above shows.
    InMobiInterstitialAdapter inMobi(nullptr);
    Testing::AdapterNotes notes(inMobi);
    inMobi.EnsureAdLoading(-1, -1);
    ASSERT_THAT(notes.Names(), ElementsAre(AdAdapter::AdapterFailedToLoadNotification));
    EXPECT_EQ(notes.Seen[0].UserInfo->At(AdAdapter::FailureReasonKey).ToString(), "InMobi is not included");
    EXPECT_TRUE(notes.Seen[0].UserInfo->At(AdAdapter::DontRetryKey).template To<bool>());
    // A counter and not a flag, so that running the action twice would fail the test just as never
    // running it would.
    int done = 0;
    inMobi.DoShowInterstitial([&] { ++done; });
    EXPECT_EQ(done, 1) << "no ad: the action runs at once";
}

}  // namespace
}  // namespace Zarel::Ondrel
