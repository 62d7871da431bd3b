/*
 * Tests the manager and its ad points against scripted networks in simulated time: which network
 * is tried next, how long a failed round waits, how far apart ads are shown and how each rewarded
 * request ends. A test usually fills scripts with the answers of each network, hands a
 * configuration to StartWith and then asks the manager or a point for an ad. Settle lets the work
 * this starts run its course, while StepFor moves the time on for waits and intervals. A load with
 * no scripted answer left stays open until the test calls Fill, or until it times out. Outcomes
 * are read from load and show counts, the log and the results of rewarded requests.
 */
#include "ads/AdManager.h"
#include "ads/BannerAdPoint.h"
#include "ads/InterstitialAdPoint.h"
#include "backend/AppConfig.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "platform/Settings.h"
#include "saving/RegisterTypes.h"
#include "saving/awards/AwardData.h"
#include "support/ads/AdManagerFixture.h"
#include "support/ads/OfflineNetwork.h"
#include "support/ads/ScriptedAdapter.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Answer = Testing::ScriptedAdapter::Answer;
using Result = IncentivizedAdResult;
using AdManagerTest = AdManagerFixture;
using namespace AdConfigs;

TEST_F(AdManagerTest, TriesTheNetworksByFrequencyAndWaitsLongerAfterEachFailedRound) {
    // A spends all ten failures here: one in the first round and nine in the loop below.
    scripts = {{"A", std::deque(10, Answer::Fail)}, {"B", std::deque(20, Answer::Fail)}};
    StartWith({{"adPoints",
                Dictionary({{"level",
                             Point({{"x", Network("B", 100)}, {"y", Network("A", 300)}, {"z", Network("C", 0)}})}})}});
    Manager().EnsureInterstitialLoading("level");
    Settle();
    EXPECT_EQ(Loads("A"), 1) << "the most frequent first";
    EXPECT_EQ(Loads("B"), 1);
    EXPECT_EQ(Loads("C"), 0) << "a frequency of 0 is never tried";

    // From then on each round waits twice as long as the last, up to 15 minutes.
    double roundBegan = Motor::Time::UnscaledNow();
    // The wait doubles from 10 s to 640 s; the next would be 1280 s and is cut to 900 s, where it
    // stays.
    for (const double wait : {10, 20, 40, 80, 160, 320, 640, 900, 900}) {
        const int before = Loads("A");
        ASSERT_TRUE(world.StepUntil([&] { return Loads("A") > before; }, 1000));
        const double now = Motor::Time::UnscaledNow();
        EXPECT_NEAR(now - roundBegan, wait, 0.1);
        // A and B have equal counts before each round, so this says that B was tried once in the
        // same round, straight after A.
        EXPECT_EQ(Loads("B"), before + 1);
        roundBegan = now;
    }

    // A success resets the wait, so that the next failed round waits 10 s again.
    Adapter("A").Script = {Answer::Fill};
    // Long enough for the capped wait of 900 s to end, so that A is asked again and fills.
    world.StepFor(900.5f);
    ASSERT_TRUE(Manager().IsInterstitialReady("level"));
    Adapter("A").Script = {Answer::Fail};
    bool closed = false;
    InterstitialAdPoint& point = Manager().GetOrCreateInterstitialAdPoint("level", false);
    ASSERT_TRUE(point.ShowInterstitialAd([&] { closed = true; }));
    Adapter("A").Close(false);
    Settle();
    EXPECT_TRUE(closed);
    // A close by itself loads nothing, so the new round has to be asked for. A fails by its script
    // and B by one of its remaining answers, which ends the round.
    point.RequestInterstitialAd();
    Settle();
    const int before = Loads("A");
    // Had the success not reset the wait, the retry would be 900 s away and not 10 s.
    world.StepFor(10.5f);
    EXPECT_EQ(Loads("A"), before + 1);
}

TEST_F(AdManagerTest, PointsMadeBeforeAnyConfigurationReadTheFirstThatArrivesAndNoLaterOne) {
    // A client without a default configuration has none until the server sends one.
    Ondrel::Initialize(Passphrase, std::nullopt, "", "", "hearts", "release", AppStore::Google, 1);
    ASSERT_NE(AdManager::Instance(), nullptr);
    ASSERT_FALSE(Ondrel::Instance()->GetConfig(false));
    // Registered by hand, as this test starts the client itself and not through StartWith. The
    // pointer kept in adapters does not own the adapter; the returned one does.
    Manager().RegisterAdapterType("A", [this](const Base::DictionaryPtr& config, AdPoint*) {
        auto adapter = std::make_unique<Testing::ScriptedAdapter>("A", config);
        adapters["A"] = adapter.get();
        return adapter;
    });
    const InterstitialAdPoint& level = Manager().GetOrCreateInterstitialAdPoint("level", false);
    const InterstitialAdPoint& later = Manager().GetOrCreateInterstitialAdPoint("later", false);
    EXPECT_FALSE(level.Configurations());

    // Delivers a configuration as the server would: enciphered with the passphrase that the client
    // was initialized with, and carried in the user info of a session response.
    const auto arrive = [](std::int64_t id, const Base::Dictionary& config) {
        const AppConfig received{.appConfigID = id, .appConfigData = Testing::EncipheredAppConfig(config, Passphrase)};
        Util::NotificationCenter::DefaultCenter().PostNotification(
            Ondrel::SessionControlResponseNotification, nullptr,
            Base::Dictionary{{Ondrel::AppConfigKey, Base::ToVariant(received)}});
    };
    arrive(1, {{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})}})}});
    Settle();
    ASSERT_TRUE(level.Configurations());
    // No one asks for an ad here: the arriving configuration alone makes the waiting point start
    // its load.
    EXPECT_EQ(Loads("A"), 1) << "read and loading";
    EXPECT_FALSE(later.Configurations()) << "missing from the first configuration";
    EXPECT_TRUE(world.Logged("No configuration found for later"));

    // This time "later" is listed, but that point has already looked itself up in the first
    // configuration and does not look again.
    arrive(2, {{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})},
                                        {"later", Point({{"a", Network("A", 100)}})}})}});
    Settle();
    EXPECT_FALSE(later.Configurations()) << "and not read later";
}

TEST_F(AdManagerTest, SkipsTypesWithoutAnAdapterAndDropsNetworksThatSayNotToRetry) {
    // A refuses for good, while B fails in the ordinary way twice: once in the first round and
    // once in the retry.
    scripts = {{"A", {Answer::FailForGood}}, {"B", {Answer::Fail, Answer::Fail}}};
    StartWith({{"adPoints", Dictionary({{"level", Point({{"m", Network("Missing", 400)},
                                                         {"a", Network("A", 300)},
                                                         {"b", Network("B", 200)}})}})}});
    Manager().EnsureInterstitialLoading("level");
    Settle();
    EXPECT_EQ(Loads("A"), 1) << "the missing type is skipped within the same rollover";
    EXPECT_EQ(Loads("B"), 1);
    EXPECT_TRUE(world.Logged("Failed to get adapter for type Missing. Skipping."));

    // 10.5 s gets past the first wait of 10 s and so into the second round.
    world.StepFor(10.5f);
    EXPECT_EQ(Loads("A"), 1) << "not asked again once it said not to retry";
    EXPECT_EQ(Loads("B"), 2) << "an ordinary failure is retried";
    const auto& configurations = *Manager().GetOrCreateInterstitialAdPoint("level", false).Configurations();
    // The network without an adapter is gone from the list as well as the one that refused, so the
    // retry starts from b alone.
    ASSERT_EQ(configurations.size(), 1u);
    EXPECT_EQ(Util::DictionaryExtensions::Get<std::string>(configurations[0], "QMDatabaseID"), "b");
}

TEST_F(AdManagerTest, DropsTheNetworkBeingTriedEvenWhenItsAdapterGoesByAnotherName) {
    scripts = {{"B", {Answer::Fail, Answer::Fail}}};
    StartWith(
        {{"adPoints", Dictionary({{"level", Point({{"r", Network("Renamed", 300)}, {"b", Network("B", 200)}})}})}});
    Testing::ScriptedAdapter* renamed = nullptr;
    Manager().RegisterAdapterType("Renamed", [&](const Base::DictionaryPtr& config, AdPoint*) {
        // The configuration calls this type "Renamed" while the adapter gives another name. A
        // search by the adapter's name would find no entry to drop, and the retry would ask it a
        // second time.
        auto adapter = std::make_unique<Testing::ScriptedAdapter>("RenamedInterstitial", config);
        adapter->Script = {Answer::FailForGood};
        renamed = adapter.get();
        return adapter;
    });
    Manager().EnsureInterstitialLoading("level");
    Settle();
    ASSERT_NE(renamed, nullptr);
    world.StepFor(10.5f);
    EXPECT_EQ(renamed->Loads, 1);
    EXPECT_EQ(Loads("B"), 2);
}

/// Each round tries both networks, the first drawn by weight: in many rounds each should come first about as often as
/// its weight says.
class WeightedPickTest : public AdManagerTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WeightedPickTest, DrawsNetworksInProportionToTheirFrequency) {
    const auto [first, second] = GetParam();
    // With 400 rounds the standard deviation of a share is at most sqrt(0.25 / 400) = 0.025, so
    // the tolerance of 0.08 is more than three of them.
    constexpr int Rounds = 400;
    scripts = {{"A", std::deque(Rounds, Answer::Fail)}, {"B", std::deque(Rounds, Answer::Fail)}};
    // The false given to Point sets the drawing by weight apart from the fixed order of the other
    // tests, where the most frequent network comes first.
    StartWith({{"adPoints",
                Dictionary({{"level", Point({{"a", Network("A", first)}, {"b", Network("B", second)}}, false)}})}});
    InterstitialAdPoint& point = Manager().GetOrCreateInterstitialAdPoint("level", false);
    Settle();
    // Creating the point has already run round 0, so the loop adds the other 399. Each request
    // starts the next round at once instead of sitting out the growing wait.
    for (int round = 1; round < Rounds; ++round) {
        point.RequestInterstitialAd();
        Settle();
    }
    ASSERT_EQ(loadLog.size(), 2u * Rounds) << "each round tries both";
    int firstsOfA = 0;
    for (std::size_t round = 0; round < Rounds; ++round) {
        // Entries 2n and 2n + 1 belong to round n. They must differ, as a network that has failed
        // is not drawn again in the same round.
        EXPECT_NE(loadLog[2 * round], loadLog[2 * round + 1]);
        firstsOfA += loadLog[2 * round] == "A";
    }
    // The weights are turned into doubles before they are added, since 2'000'000'000 twice makes
    // 4'000'000'000, more than an int holds. For weights 3 and 1 the expected share is 0.75.
    EXPECT_NEAR(static_cast<double>(firstsOfA) / Rounds,
                static_cast<double>(first) / (static_cast<double>(first) + second), 0.08);
}

// Weights that the server may send, whose sum no 32-bit number holds, are drawn as well.
INSTANTIATE_TEST_SUITE_P(Weights, WeightedPickTest,
                         testing::Values(std::pair{3, 1}, std::pair{1, 1}, std::pair{1, 3},
                                         std::pair{2'000'000'000, 2'000'000'000}));

/// Fails every load at once, noting how deep in the stack each load was asked for.
class ShallowFailingAdapter final : public InterstitialAdAdapter {
public:
    ShallowFailingAdapter() : InterstitialAdAdapter(nullptr) {}

    std::string Type() const override { return "Failing"; }
    void LoadAd() override {
        // The address of this call's own frame tells how deep the stack is at the time of the
        // load.
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        // The names assume a stack that grows downwards, where the lowest address is the deepest.
        // The distance between the two is the same either way.
        Deepest = std::min(Deepest, frame);
        Shallowest = std::max(Shallowest, frame);
        ++Loads;
        // The failure is reported before LoadAd returns. A point that answered it by calling the
        // next load directly would nest one call inside the other for each network.
        FailedToLoadAd(std::string("no fill"), false);
    }
    void ShowInterstitial() override {}

    // The starting values are the two extremes, so the first load replaces both.
    std::uintptr_t Deepest = UINTPTR_MAX;
    std::uintptr_t Shallowest = 0;
    int Loads = 0;
};

TEST_F(AdManagerTest, WalksALongListOfNetworksThatFailAtOnceWithoutGoingDeeperForEach) {
    // Offline, each network is asked at once, so that every failure comes back inside the rollover that asked.
    Testing::OfflineNetwork::Install();
    constexpr int Networks = 3000;
    Base::Dictionary configs;
    // All 3000 entries have the same type and so share one adapter, whose Loads then counts the
    // whole walk.
    for (int index = 0; index < Networks; ++index)
        configs["n" + std::to_string(index)] = Network("Failing", 100);
    StartWith({{"adPoints", Dictionary({{"level", Point(std::move(configs))}})}});
    ShallowFailingAdapter* failing = nullptr;
    // Must be registered before the point is made, because making the point already walks the
    // list.
    Manager().RegisterAdapterType("Failing", [&](const Base::DictionaryPtr&, AdPoint*) {
        auto adapter = std::make_unique<ShallowFailingAdapter>();
        failing = adapter.get();
        return adapter;
    });
    const InterstitialAdPoint& point = Manager().GetOrCreateInterstitialAdPoint("level", false);
    ASSERT_NE(failing, nullptr);
    // There is no Settle before this check, so the whole list was tried while the point was being
    // created.
    EXPECT_EQ(failing->Loads, Networks);
    EXPECT_TRUE(point.WaitingForRollover()) << "all tried, in one call";
    // 16 KiB over 3000 networks is under 6 bytes each, too little for even one nested call per
    // network.
    EXPECT_LT(failing->Shallowest - failing->Deepest, 16u * 1024) << "the stack did not grow with the networks";
}

TEST_F(AdManagerTest, TwoRequestsForAFreshAdInOneFrameStartOneRollover) {
    scripts = {{"A", {Answer::Fail}}, {"B", {Answer::Fail}}};
    StartWith({{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 200)}, {"b", Network("B", 100)}})}})}});
    InterstitialAdPoint& point = Manager().GetOrCreateInterstitialAdPoint("level", false);
    Settle();
    // Both scripted failures are spent, so the loads that follow stay open and the state can be
    // looked at in the middle of a load.
    ASSERT_TRUE(point.WaitingForRollover());

    // If each request began a rollover of its own, the second would leave A for B, and B's count
    // below would be 2.
    point.RequestFreshAd();
    point.RequestFreshAd();
    Settle();
    EXPECT_EQ(point.LoadingAdapter(), &Adapter("A")) << "the load begun is not abandoned for the next network";
    EXPECT_EQ(Loads("A"), 2);
    EXPECT_EQ(Loads("B"), 1);
    // With the load already under way, a further request is only logged.
    point.RequestFreshAd();
    EXPECT_TRUE(world.Logged("Already refreshing ad! Currently loading adapter = A"));

    const std::optional<InterstitialAdPointStatus> status = Manager().GetAdPointStatus("level");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->LoadingAdAdapter, "A");
    // The current adapter is the one whose ad the point holds. Neither network has filled, so
    // there is none, though A is loading.
    EXPECT_EQ(status->CurrentAdAdapter, std::nullopt);
    EXPECT_FALSE(status->HasAd);
    EXPECT_FALSE(status->Incentivized);
    EXPECT_THAT(status->Configurations, ElementsAre("A", "B"));
    // The valid ones are those still to be tried in this round. A has been taken out for the load
    // in progress, while the full list keeps both.
    EXPECT_THAT(status->ValidConfigurations, ElementsAre("B"));
    EXPECT_FALSE(Manager().GetAdPointStatus("elsewhere")) << "and asking makes no point";
    EXPECT_FALSE(Manager().IsInterstitialReady("elsewhere"));
    // Asked again because the readiness query just before must not make the point either.
    EXPECT_FALSE(Manager().GetAdPointStatus("elsewhere"));
}

TEST_F(AdManagerTest, APauseHoldsTheRetryWaitAndAResumeWaitsTenSeconds) {
    scripts = {{"A", std::deque(10, Answer::Fail)}};
    StartWith({{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})}})}});
    Manager().EnsureInterstitialLoading("level");
    Settle();
    world.StepFor(10.5f);
    world.StepFor(20.5f);
    world.StepFor(40.5f);
    // One load at the start and one after each of the waits of 10, 20 and 40 s make four.
    ASSERT_EQ(Loads("A"), 4) << "now in a wait of 80 s";
    world.StepFor(5);
    Util::Oskarn::Instance().OnPause();
    // Together with the 5 s before it this is well past the 80 s, so a wait that ran on during the
    // pause would have ended.
    world.StepFor(100);
    EXPECT_EQ(Loads("A"), 4) << "no retry while paused";
    Util::Oskarn::Instance().OnResume();
    // The resume sets a new wait of 10 s in place of the 75 s that were left: nothing at 9.5 s, a
    // load by 10.5 s.
    world.StepFor(9.5f);
    EXPECT_EQ(Loads("A"), 4);
    world.StepFor(1);
    EXPECT_EQ(Loads("A"), 5) << "10 s after the resume";
}

TEST_F(AdManagerTest, AnInterstitialAskedForWhileOneIsOnScreenLoadsOnceItCloses) {
    // A single answer, so the load after the close stays open until it is filled by hand.
    scripts = {{"A", {Answer::Fill}}};
    StartWith({{"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})}})}});
    InterstitialAdPoint& point = Manager().GetOrCreateInterstitialAdPoint("level", false);
    Settle();
    ASSERT_TRUE(point.ShowInterstitialAd(nullptr));
    ASSERT_EQ(Adapter("A").Shows, 1);
    // Requests made while the ad is showing are remembered as one wish, not counted, hence the
    // single load at the close.
    point.RequestInterstitialAd();
    point.RequestInterstitialAd();
    Settle();
    EXPECT_EQ(Loads("A"), 1) << "not while it is on screen";
    Adapter("A").Close(false);
    Settle();
    EXPECT_EQ(Loads("A"), 2) << "once, when it closes";
    Adapter("A").Fill();
    ASSERT_TRUE(point.ShowInterstitialAd(nullptr));
    Adapter("A").Close(false);
    Settle();
    // The wish was used up by the load at the first close, so the second close finds none.
    EXPECT_EQ(Loads("A"), 2) << "a close with nothing asked for loads nothing";
}

TEST_F(AdManagerTest, TwoPointsSharingANetworkEachHaveTheirCloseActionRun) {
    scripts = {{"A", {Answer::Fill, Answer::Fill}}};
    StartWith({{"adPoints",
                Dictionary({{"one", Point({{"a", Network("A", 100)}})}, {"two", Point({{"a", Network("A", 100)}})}})}});
    InterstitialAdPoint& one = Manager().GetOrCreateInterstitialAdPoint("one", false);
    Settle();
    std::vector<std::string> closed;
    ASSERT_TRUE(one.ShowInterstitialAd([&] { closed.emplace_back("one"); }));

    // While the first is on screen, the shared network loads, and shows, the second point's ad.
    InterstitialAdPoint& two = Manager().GetOrCreateInterstitialAdPoint("two", false);
    Settle();
    ASSERT_TRUE(two.ShowInterstitialAd([&] { closed.emplace_back("two"); }));
    ASSERT_EQ(Adapter("A").Shows, 2);

    Adapter("A").Close(false);
    Settle();
    // Whether the first close also runs the action of "two" is left open. Only after the second
    // close must each have run exactly once.
    EXPECT_THAT(closed, testing::Contains("one")) << "the first ad's action is not lost";
    Adapter("A").Close(false);
    Settle();
    EXPECT_THAT(closed, testing::UnorderedElementsAre("one", "two")) << "each once";
}

TEST_F(AdManagerTest, KeepsInterstitialsApartAsTheConfigurationSays) {
    scripts = {{"A", std::deque(5, Answer::Fill)}};
    StartWith({{"app", Dictionary({{"adInfo", Dictionary({{"firstTimeInterval", 120}, {"timeInterval", 300}})}})},
               {"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})}})}});
    Manager().EnsureInterstitialLoading("level");
    // 100 s is enough to load an ad but short of the 120 s that apply until a first ad has been
    // shown.
    world.StepFor(100);
    ASSERT_TRUE(Manager().IsInterstitialReady("level"));
    int done = 0;
    Manager().ShowInterstitial("level", [&] { ++done; });
    EXPECT_EQ(done, 1) << "held back, and the action runs at once";
    EXPECT_EQ(Adapter("A").Shows, 0);

    world.StepFor(21);
    Manager().ShowInterstitial("level", [&] { ++done; });
    EXPECT_EQ(Adapter("A").Shows, 1) << "120 s have passed";
    // This preference marks that an ad has been shown, and from now on the interval is
    // timeInterval, 300 s, and no longer firstTimeInterval.
    EXPECT_EQ(Motor::Preferences::GetInt(AdManager::HasReceivedAdBeforeKey), 1);
    Adapter("A").Close(false);
    Settle();
    EXPECT_EQ(done, 2) << "the action runs when the ad closes";
    const int loads = Loads("A");
    // The load is due 300 - 60 = 240 s after the show, so it is missing at 239 s and there at 241
    // s.
    world.StepFor(239);
    EXPECT_EQ(Loads("A"), loads) << "the next ad is asked for 60 s before the interval ends";
    world.StepFor(2);
    EXPECT_EQ(Loads("A"), loads + 1);

    world.StepFor(50);
    Manager().ShowInterstitial("level", [&] { ++done; });
    EXPECT_EQ(Adapter("A").Shows, 1) << "the interval is now 300 s, and 291 s have passed";
    EXPECT_EQ(done, 3);
    // The true at the end skips the timer. This show does not restart the interval, which still
    // runs from the show before it.
    Manager().ShowInterstitial(
        "level", [&] { ++done; }, false, true);
    EXPECT_EQ(Adapter("A").Shows, 2) << "unless the timer is skipped, which leaves the clock as it was";
    Adapter("A").Close(false);
    // 291 + 8 = 299 s since the counted show. Had the skipped-timer show counted, only 8 s would
    // have passed, and the show at 301 s below would be refused too.
    world.StepFor(8);
    Manager().ShowInterstitial("level", [&] { ++done; });
    EXPECT_EQ(Adapter("A").Shows, 2) << "299 s since the last counted show";
    world.StepFor(2);
    Manager().ShowInterstitial("level", [&] { ++done; });
    EXPECT_EQ(Adapter("A").Shows, 3);
}

TEST_F(AdManagerTest, AsksForTheNextInterstitialNoSoonerThanTenSecondsAfterAShow) {
    scripts = {{"A", std::deque(2, Answer::Fill)}};
    StartWith({{"app", Dictionary({{"adInfo", Dictionary({{"timeInterval", 50}})}})},
               {"adPoints", Dictionary({{"level", Point({{"a", Network("A", 100)}})}})}});
    Manager().EnsureInterstitialLoading("level");
    // One second past the interval of 50 s, which also holds for the first ad, as no
    // firstTimeInterval is given.
    world.StepFor(51);
    Manager().ShowInterstitial("level", nullptr);
    ASSERT_EQ(Adapter("A").Shows, 1);
    Adapter("A").Close(false);
    // 50 - 60 is negative, so the floor of 10 s decides: still no load at 9.5 s, one by 10.5 s.
    world.StepFor(9.5f);
    EXPECT_EQ(Loads("A"), 1);
    world.StepFor(1);
    EXPECT_EQ(Loads("A"), 2) << "50 s less a minute would be no wait at all";
}

TEST_F(AdManagerTest, ReadsTheIntervalWithFallbacks) {
    // The app-wide 300 is the last fallback, used when the entries of a case yield nothing.
    StartWith({{"app", Dictionary({{"adInfo", Dictionary({{"timeInterval", 300}})}})}});
    struct Case {
        Base::Dictionary point;
        bool seenAnAd;
        int interval;
    };
    // Before a first ad firstTimeInterval is looked at first, then startAppTimeInterval, then the
    // general interval; after it, firstTimeInterval is passed over. A value of -1 or a text counts
    // as missing, so -1 with 90 gives 90. A value of 0 does count, but comes out as 60 and not as
    // the app's 300.
    const std::vector<Case> cases{
        {{}, false, 300},
        {{{"firstTimeInterval", 120}}, false, 120},
        {{{"firstTimeInterval", -1}, {"startAppTimeInterval", 90}}, false, 90},
        {{{"firstTimeInterval", 120}, {"startAppTimeInterval", 90}}, true, 90},
        {{{"firstTimeInterval", 120}}, true, 300},
        {{{"timeInterval", 0}}, false, 60},
        {{{"firstTimeInterval", 0}}, false, 60},
        {{{"firstTimeInterval", "soon"}}, false, 300},
    };
    for (const Case& test : cases) {
        // Set anew for each case, as it decides whether firstTimeInterval is considered.
        Motor::Preferences::SetInt(AdManager::HasReceivedAdBeforeKey, test.seenAnAd ? 1 : 0);
        EXPECT_EQ(Manager().GetInterstitialAdTimeout(std::make_shared<Base::Dictionary>(test.point)), test.interval)
            << Base::Variant(std::make_shared<Base::Dictionary>(test.point)).ToString() << " seen " << test.seenAnAd;
    }
}

TEST_F(AdManagerTest, EndsEachRewardedRequestInOneOutcome) {
    const auto award = std::make_shared<Saving::AwardData>();
    // Nothing is scripted, so the first load waits for the Fill below.
    StartWith({{"adPoints", Dictionary({{"reward", Point({{"a", Network("A", 100)}, {"b", Network("B", 50)}})}})}});

    // Filled, then closed after the reward was earned.
    Request("reward");
    Settle();
    ASSERT_TRUE(results.empty()) << "waiting for the network";
    Adapter("A").Fill();
    Settle();
    ASSERT_EQ(Adapter("A").Shows, 1) << "shown as soon as it is loaded";
    // The result is put off until after the notification, so a callback that asks for another ad
    // does not run in the middle of the adapter's close.
    Adapter("A").Close(true, award);
    EXPECT_TRUE(results.empty()) << "never inside the network's notification";
    Settle();
    EXPECT_THAT(results, ElementsAre(Result::Completed));
    EXPECT_EQ(awards.at(0), award);

    // Closed early.
    Adapter("A").Script = {Answer::Fill};
    Request("reward");
    Settle();
    Adapter("A").Close(false);
    Settle();
    EXPECT_THAT(results, ElementsAre(Result::Completed, Result::NotCompleted));

    // Nothing to load: a rewarded point does not retry.
    Adapter("A").Script = {Answer::Fail};
    // A exists already, so its own script is changed. B has not been tried so far, as A always
    // filled first, and takes its answer from the table.
    scripts["B"] = {Answer::Fail};
    Request("reward");
    Settle();
    EXPECT_THAT(results, ElementsAre(Result::Completed, Result::NotCompleted, Result::ContentUnavailable));
    // An ordinary point would now be waiting to try again. Here the player has had an answer, and
    // a later retry would have no one to report to.
    EXPECT_FALSE(Manager().GetOrCreateInterstitialAdPoint("reward", true).WaitingForRollover());

    // Cancelled, and replaced by a second request.
    results.clear();
    Request("reward");
    Manager().CancelLoadAndShowIncentivizedInterstitial("reward");
    EXPECT_THAT(results, ElementsAre(Result::Canceled)) << "at once";
    // The second request takes the place of the first, which is answered as cancelled at once,
    // without a Settle.
    Request("reward");
    Request("reward");
    EXPECT_THAT(results, ElementsAre(Result::Canceled, Result::Canceled));
    Settle();
    Adapter("A").Fill();
    Settle();
    Adapter("A").Close(false);
    // Time for a late time-out or a second answer to turn up, which would make the list longer
    // than three.
    world.StepFor(30);
    EXPECT_THAT(results, ElementsAre(Result::Canceled, Result::Canceled, Result::NotCompleted));
    Manager().CancelLoadAndShowIncentivizedInterstitial("reward");
    EXPECT_EQ(results.size(), 3u) << "nothing is left to cancel";
}

TEST_F(AdManagerTest, ARequestMadeFromACancelledOneIsAnsweredToo) {
    StartWith({{"adPoints", Dictionary({{"reward", Point({{"a", Network("A", 100)}})}})}});
    int firstCalls = 0;
    Manager().LoadAndShowIncentivizedInterstitial(Saving::CurrencyType::Basic, "reward",
                                                  [this, &firstCalls](Result result, auto) {
                                                      // Asks again from inside its own cancellation, while
                                                      // the second request is still being made. It must
                                                      // run once only: if it were still stored by then,
                                                      // its new request would cancel it again.
                                                      ++firstCalls;
                                                      results.push_back(result);
                                                      Request("reward");
                                                  });
    Request("reward");
    EXPECT_EQ(firstCalls, 1);
    // The first is cancelled by the second, and the second by the one that the first callback
    // makes. Only the third is left to be loaded and shown.
    EXPECT_THAT(results, ElementsAre(Result::Canceled, Result::Canceled)) << "the second, replaced by the third";
    Settle();
    Adapter("A").Fill();
    Settle();
    Adapter("A").Close(true);
    world.StepFor(1);
    EXPECT_THAT(results, ElementsAre(Result::Canceled, Result::Canceled, Result::Completed));
    EXPECT_EQ(Adapter("A").Shows, 1);
}

TEST_F(AdManagerTest, AFirstRewardedRequestWithoutConfigurationIsAnsweredUnavailable) {
    // Two ways of having nothing to load: "unknown" has no entry at all, and "empty" has an entry
    // without networks.
    StartWith({{"adPoints", Dictionary({{"empty", Dictionary({})}})}});
    for (const char* point : {"unknown", "empty"}) {
        results.clear();
        Request(point);
        world.StepFor(30);
        EXPECT_THAT(results, ElementsAre(Result::ContentUnavailable)) << point << ", first request";
        // The first request had to create the point, while this one finds it there already. Both
        // ways must give exactly one answer, and the 30 s would bring out a second.
        Request(point);
        world.StepFor(30);
        EXPECT_THAT(results, ElementsAre(Result::ContentUnavailable, Result::ContentUnavailable))
            << point << ", second request";

        // The requests created the point, so it has a status even though it never had a network.
        const std::optional<InterstitialAdPointStatus> status = Manager().GetAdPointStatus(point);
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->Incentivized);
        EXPECT_THAT(status->Configurations, IsEmpty());
        EXPECT_THAT(status->ValidConfigurations, IsEmpty());
        EXPECT_FALSE(status->CurrentAdAdapter || status->LoadingAdAdapter || status->HasAd);
    }
}

TEST_F(AdManagerTest, ARewardedAdThatCannotFillTheScreenIsAnsweredUnavailable) {
    // A banner network configured for a rewarded point loads, but has nothing to show full screen.
    StartWith({{"adPoints", Dictionary({{"reward", Point({{"b", Network("Banner", 100)}})}})}});
    Testing::ScriptedBannerAdapter* banner = nullptr;
    Manager().RegisterAdapterType("Banner", [&](const Base::DictionaryPtr&, AdPoint*) {
        auto adapter = std::make_unique<Testing::ScriptedBannerAdapter>("Banner");
        banner = adapter.get();
        return adapter;
    });
    Request("reward");
    Settle();
    ASSERT_NE(banner, nullptr);
    // The load itself succeeds. The request fails only when the point tries to show the ad and the
    // adapter has no interstitial to offer.
    banner->Fill();
    Settle();
    EXPECT_THAT(results, ElementsAre(Result::ContentUnavailable)) << "when the loaded ad comes";

    ASSERT_TRUE(Manager().GetOrCreateInterstitialAdPoint("reward", true).IsInterstitialAdReady());
    // Now the ad is ready beforehand, so the request goes straight to showing without a load. This
    // second way must give an answer too.
    Request("reward");
    Settle();
    EXPECT_THAT(results, ElementsAre(Result::ContentUnavailable, Result::ContentUnavailable)) << "when it is ready";
    // A request still stored would be answered as cancelled here and make a third result.
    Manager().CancelLoadAndShowIncentivizedInterstitial("reward");
    Settle();
    EXPECT_EQ(results.size(), 2u) << "nothing is left waiting";
}

TEST_F(AdManagerTest, RefusesANameOfTheOtherKindBeforeStoringTheRequest) {
    StartWith({});
    // Makes "x" an ordinary point; a name keeps the kind it was first used with.
    Manager().EnsureInterstitialLoading("x");
    try {
        Request("x");
        FAIL() << "no error";
    } catch (const Base::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Ad point x earlier initialized as a non-incentivized ad point is being used as an "
                                   "incentivized ad point. This is not supported or allowed.");
    }
    // Had the refused request been stored before the error, this would call it back as cancelled.
    Manager().CancelLoadAndShowIncentivizedInterstitial("x");
    world.StepFor(30);
    EXPECT_THAT(results, IsEmpty()) << "nothing was stored to call back";

    Manager().EnsureIncentivizedInterstitialLoading("y");
    // The rule holds the other way round too: a rewarded name cannot be used as an ordinary one.
    EXPECT_THROW(Manager().EnsureInterstitialLoading("y"), Base::InvalidOperationError);
}

TEST_F(AdManagerTest, SharesAdaptersAsTheirTypeSays) {
    StartWith({{"adPoints",
                Dictionary({{"one", Point({{"a", Network("A", 100)}, {"m", Network("AdMobInterstitial", 50)}})},
                            {"two", Point({{"a", Network("A", 100)}, {"m", Network("AdMobInterstitial", 50)}})}})}});
    const auto config = std::make_shared<Base::Dictionary>(Base::Dictionary{{"type", "A"}});
    InterstitialAdPoint& one = Manager().GetOrCreateInterstitialAdPoint("one", false);
    InterstitialAdPoint& two = Manager().GetOrCreateInterstitialAdPoint("two", false);
    // Two points get the same adapter for this type, so its state, such as whether it has an ad,
    // is common to both.
    EXPECT_EQ(Manager().GetAdapter(&one, "A", config), Manager().GetAdapter(&two, "A", config)) << "only one";
    EXPECT_NE(Manager().GetAdapter(&one, "AdMobInterstitial", config),
              Manager().GetAdapter(&two, "AdMobInterstitial", config))
        << "one per point";
    // An adapter made for a single point is found in the fixture under its type and the point's
    // name.
    EXPECT_EQ(Manager().GetAdapter(&one, "AdMobInterstitial", config), &Adapter("AdMobInterstitial@one"));
    // A type with no registered adapter gives null, which callers have to check.
    EXPECT_EQ(Manager().GetAdapter(&one, "Missing", config), nullptr);
    EXPECT_EQ(Manager().GetCreationRule("TapjoyInterstitial"), AdManager::CreationRule::OnePerAdPoint);
    EXPECT_EQ(Manager().GetCreationRule("A"), AdManager::CreationRule::OnlyOne);
}

TEST_F(AdManagerTest, BannerPointsLoadAtTheirSizeAndAskASharedBannerForAFreshOne) {
    StartWith({{"adPoints", Dictionary({{"top", Point({{"b", Network("Banner", 100)}})},
                                        {"bottom", Point({{"b", Network("Banner", 100)}})}})}});
    Testing::ScriptedBannerAdapter* banner = nullptr;
    Manager().RegisterAdapterType("Banner", [&](const Base::DictionaryPtr&, AdPoint*) {
        auto adapter = std::make_unique<Testing::ScriptedBannerAdapter>("Banner");
        banner = adapter.get();
        return adapter;
    });
    BannerAdPoint& top = Manager().GetBannerAdPoint("top", 320, 50);
    // A point is found by name alone, and the 1 by 1 asked for here is ignored.
    EXPECT_EQ(&Manager().GetBannerAdPoint("top", 1, 1), &top) << "the sizes of an existing point stay";
    EXPECT_EQ(top.MaxBannerWidth(), 320);
    Settle();
    ASSERT_NE(banner, nullptr);
    EXPECT_THAT(banner->Loads, ElementsAre(std::pair{320, 50}));
    banner->Fill();
    // The loaded notification is handled inside Fill, so the adapter is the current one without a
    // Settle.
    EXPECT_EQ(top.CurrentAdapter(), banner);

    BannerAdPoint& bottom = Manager().GetBannerAdPoint("bottom", 300, 250);
    Settle();
    EXPECT_THAT(banner->Loads, ElementsAre(std::pair{320, 50})) << "a banner that has an ad is not loaded again";
    // The shared banner still has the ad of "top", so "bottom" asks for a fresh one, at its own
    // size of 300 by 250. The only fill so far answered the first load, so the request is not
    // skipped as already refreshed.
    EXPECT_THAT(banner->FreshLoads, ElementsAre(std::pair{300, 250}));
    EXPECT_EQ(bottom.LoadingAdapter(), banner) << "until the fresh banner is reported";
}

TEST_F(AdManagerTest, ForcesAnAdapterFromTheFirstConfigurationOfItsType) {
    StartWith({{"adPoints", Dictionary({{"one", Point({{"a", Network("A", 100)}})},
                                        {"two", Point({{"b", Network("B", 100)}, {"c", Network("C", 50)}})}})}});
    // C is the second network of the second point, so the search by type has to go beyond the
    // first entry of each point.
    Manager().ForceLoadAdapter("C");
    Manager().ForceLoadAdapter("AdMobInterstitial");
    // Only C is made: neither B, which shares its point, nor the type that was asked for but is in
    // no point.
    ASSERT_THAT(adapters, testing::SizeIs(1)) << "a type that no point uses is not made";
    EXPECT_EQ(Util::DictionaryExtensions::Get<std::string>(Adapter("C").Config, "QMDatabaseID"), "") << "as it stands";
    EXPECT_EQ(Adapter("C").Loads, 0) << "made, not asked to load";
}

}  // namespace
}  // namespace Zarel::Ondrel
