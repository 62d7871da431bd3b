/*
 * Follows an advertising action from its text to its effect. ParseAdvertisingAction splits it into
 * a type and an info part, ActivateAdvertisingAction raises the event for that type, and unless a
 * handler sets Handled the default runs. Defaults end in a recording URL opener, a scripted
 * ratings dialog or the interstitial hooks, where the tests read what arrived. Store and rating
 * defaults also need the backend client that StartBackend creates.
 */
#include "backend/links/AdvertisingEvents.h"
#include "backend/Ondrel.h"
#include "backend/client/AppVariation.h"
#include "engine/core/Application.h"
#include "platform/Settings.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/World.h"
#include "support/platform/RecordingUrlOpener.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Parsed = AdvertisingEvents::ParsedAction;

// The same passphrase enciphers the default configuration and is passed to Ondrel::Initialize; the
// two must agree for the configuration to be read.
constexpr char Passphrase[] = "p";

TEST(AdvertisingActions, SplitAtTheFirstColonAndNarrowToThisPlatform) {
    // Info that begins with ";" and a separator character holds entries per platform, and here
    // android is the platform. In ";|ios=A1;|android=B2;|web=C3" the entries are divided by ";|",
    // so the value runs from after "android=" to the next ";|" and gives "B2". Without an android
    // entry the info comes back whole. The separator may be one UTF-8 character of several bytes,
    // and a truncated or malformed one is taken as a single byte.
    const std::pair<std::string_view, Parsed> cases[] = {
        {"OpenURL", {"OpenURL", ""}},
        {"OpenURL:", {"OpenURL", ""}},
        {"OpenURL:https://example.com:8443/a?b=c", {"OpenURL", "https://example.com:8443/a?b=c"}},
        {"OpenStore:;|ios=A1;|android=B2;|web=C3", {"OpenStore", "B2"}},
        {"OpenStore:;|ios=A1;|android=B2", {"OpenStore", "B2"}},
        {"OpenStore:;|ios=A1", {"OpenStore", ";|ios=A1"}},
        {"OpenStore:;#android=x;|web=y", {"OpenStore", "x;|web=y"}},  // only its own separator ends it
        {"OpenStore:;§ios=A;§android=B", {"OpenStore", "B"}},         // a separator of two bytes
        {"Custom:;", {"Custom", ";"}},
        {"Custom:;\303", {"Custom", ";\303"}},            // a separator cut off
        {"Custom:;\303android=x;\303", {"Custom", "x"}},  // or malformed: one byte
        {":info", {"", "info"}},
    };
    for (const auto& [action, parsed] : cases)
        EXPECT_EQ(AdvertisingEvents::ParseAdvertisingAction(action), parsed) << action;
}

TEST(AdvertisingActions, StoresHaveTheirNamesAndPagesAndNoneForAValueThatIsNoStore) {
    Testing::World world;
    // An empty app ID makes the store page fall back to this identifier.
    Motor::Application::Instance().Identifier = "com.example.hearts";
    using namespace AppStoreExtensions;
    EXPECT_EQ(GetStoreName(AppStore::Fuhu), "fuhu");
    EXPECT_EQ(GetStoreName(AppStore::Google), "google");
    // 9 stands for a value outside the known stores; it must yield nothing rather than some
    // store's name.
    EXPECT_EQ(GetStoreName(static_cast<AppStore>(9)), std::nullopt);
    EXPECT_EQ(StorePageURL(AppStore::Google, ""), "market://details?id=com.example.hearts");
    EXPECT_EQ(StorePageURL(AppStore::Amazon, "other.app"), "http://www.amazon.com/gp/mas/dl/android?p=other.app");
    EXPECT_EQ(StorePageURL(AppStore::Apple, "123"), "http://itunes.apple.com/us/app/id123?mt=8");
    EXPECT_EQ(StorePageURL(AppStore::Generic, "x"), std::nullopt);
    EXPECT_EQ(StorePageURL(static_cast<AppStore>(9), "x"), std::nullopt);
}

/// The links with what each default reached: the URL opener, and the ad manager's hooks.
class AdvertisingEventsTest : public testing::Test {
protected:
    // Static, so that its address can be given to World while the fixture is still being
    // constructed.
    static void Configure() {
        Testing::RecordingUrlOpener::Install();
        Testing::ScriptedRatingsDialog::Install();
        Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
        Motor::Application::Instance().Identifier = "com.example.hearts";
    }

    static void StartBackend() {
        Ondrel::Initialize(Passphrase, Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig({}, Passphrase)), "",
                           "", "hearts", "release", AppStore::Google, 1);
    }

    // The cast is unchecked and holds only while the opener installed by Configure is the current
    // one.
    static std::vector<std::string>& Opened() {
        return static_cast<Testing::RecordingUrlOpener&>(Platform::UrlOpener::Instance()).Opened;
    }
    static Testing::ScriptedRatingsDialog& Dialog() {
        return static_cast<Testing::ScriptedRatingsDialog&>(Platform::RatingsDialog::Instance());
    }

    bool Activate(std::string_view action) { return Events().ActivateAdvertisingAction(&source, action); }
    static AdvertisingEvents& Events() { return AdvertisingEvents::Instance(); }

    Testing::World world{&AdvertisingEventsTest::Configure};
    int source = 0;  ///< Stands for the ad or the message.
};

TEST_F(AdvertisingEventsTest, AnURLFromTheServerReachesTheOpenerWholeUnlessAHandlerTakesIt) {
    EXPECT_FALSE(Activate("")) << "an empty link does nothing";
    // Quotes, "$", parentheses and ";" have to reach the opener unescaped and uncut.
    EXPECT_TRUE(Activate("OpenURL:https://example.com/a?b=$(id);'x'"));
    EXPECT_TRUE(Activate("OpenURL")) << "an empty address is opened as it is";
    EXPECT_TRUE(Activate("OpenURL:mailto:help@example.com"));
    // The file scheme is refused in either case, yet the result is still true: it tells that the
    // action was recognised, not that something was opened.
    for (const char* local : {"OpenURL:file:///home/player/run.desktop", "OpenURL:FILE:/etc/passwd"})
        EXPECT_TRUE(Activate(local)) << local;
    EXPECT_THAT(Opened(), ElementsAre("https://example.com/a?b=$(id);'x'", "", "mailto:help@example.com"))
        << "no file of this machine";
    EXPECT_TRUE(world.Logged("A link may not open a file of this machine"));

    std::vector<std::string> heard;
    Events().OpenURLAction += [&](AdvertisingEvents&, AdvertisingEvents::AdvertisingOpenURLEventArgs& e) {
        // any_cast compares the exact type, so the source must be passed on as an int*; any other
        // type would throw here.
        heard.push_back(e.ActionType + " " + e.URL() + (std::any_cast<int*>(e.SourceObject) == &source ? " ok" : ""));
        e.Handled = true;
    };
    EXPECT_TRUE(Activate("OpenURL:https://example.com/b"));
    EXPECT_THAT(heard, ElementsAre("OpenURL https://example.com/b ok"));
    EXPECT_EQ(Opened().size(), 3u) << "the handler took it";
}

TEST_F(AdvertisingEventsTest, TheGamesOwnActionsAreHandledOnlyByTheGame) {
    EXPECT_FALSE(Activate("GiveCoins:50")) << "nobody took it";
    Events().AppAction += [](AdvertisingEvents&, AdvertisingEvents::AdvertisingAppEventArgs& e) {
        // For an action type the game defines, the result is whatever the handler leaves in
        // Handled, since no default exists.
        e.Handled = e.ActionType == "GiveCoins" && e.ActionInfo == "50";
    };
    EXPECT_TRUE(Activate("GiveCoins:50"));
    EXPECT_FALSE(Activate("opnurl:https://example.com")) << "types are compared exactly";
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(AdvertisingEventsTest, TheStoreAndTheRatingPromptNeedTheBackendClientAndOpenWithoutIt) {
    // Without the client both actions count as recognised and return true, but neither opens
    // anything.
    EXPECT_TRUE(Activate("OpenStore:"));
    EXPECT_TRUE(Activate("Rate"));
    EXPECT_THAT(Opened(), IsEmpty()) << "no build store is known";
    EXPECT_THAT(Dialog().Shown, IsEmpty());

    StartBackend();
    EXPECT_TRUE(Activate("OpenStore:"));
    // The android entry replaces the game's own identifier in the store address; the empty info
    // above uses the identifier itself.
    EXPECT_TRUE(Activate("OpenStore:;|ios=1;|android=com.example.solitaire"));
    EXPECT_THAT(Opened(),
                ElementsAre("market://details?id=com.example.hearts", "market://details?id=com.example.solitaire"));

    int rateHeard = 0;
    // The handler only counts and does not touch Handled, so the default prompt must still follow.
    Events().RateAction += [&](AdvertisingEvents&, AdvertisingEvents::AdvertisingActionEventArgs&) { ++rateHeard; };
    EXPECT_TRUE(Activate("Rate"));
    world.Step();
    EXPECT_EQ(rateHeard, 1);
    EXPECT_EQ(Dialog().Shown.size(), 1u) << "a handler that leaves it unhandled still gets the prompt";
}

TEST_F(AdvertisingEventsTest, AnInterstitialIsShownWhenReadyElseLoadedAndWithoutAnAdManagerNothingFails) {
    // The hooks are still unset at this point; the action returns true without calling them.
    EXPECT_TRUE(Activate("ShowInterstitial:Main")) << "no ad manager";

    std::vector<std::string> calls;
    bool ready = false;
    // The hooks capture by reference, so setting ready below changes the answer without installing
    // them again.
    Events().Interstitials = {
        .IsInterstitialReady = [&](const std::string&) { return ready; },
        .ShowInterstitialNow = [&](const std::string& point) { calls.push_back("show " + point); },
        .EnsureInterstitialLoading = [&](const std::string& point) { calls.push_back("load " + point); }};
    // Not ready yet, so this only starts a load. The interstitial is not shown by itself later;
    // the second activation shows it.
    EXPECT_TRUE(Activate("ShowInterstitial:Main"));
    ready = true;
    EXPECT_TRUE(Activate("ShowInterstitial:Main"));
    // Handled becomes true for "Other" alone, which keeps that point out of the recorded calls.
    Events().ShowInterstitialAction += [](AdvertisingEvents&, AdvertisingEvents::AdvertisingOpenAdEventArgs& e) {
        e.Handled = e.AdPoint() == "Other";
    };
    EXPECT_TRUE(Activate("ShowInterstitial:Other")) << "true also when handled";
    EXPECT_THAT(calls, ElementsAre("load Main", "show Main"));
}

}  // namespace
}  // namespace Zarel::Ondrel
