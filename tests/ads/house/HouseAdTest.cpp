/*
 * Drives house ads end to end against a fake backend: a list on disk names the ads, the backend's
 * "/content" answer names a bundle, and the bundle's template becomes the object on screen. The
 * plain ad is tested first, then the point placed in a scene, then the banner and interstitial
 * adapters that report through notifications. One fixture owns the world and the server, and a
 * second adds a three-ad list and a notification recorder. Lists must be written before the ad
 * that reads them is created. Loads finish only while frames are run, and an object being
 * destroyed is checked after a further frame.
 */
#include "ads/AdManager.h"
#include "ads/BannerAdPoint.h"
#include "ads/RegisterTypes.h"
#include "ads/house/BrisvaleAd.h"
#include "ads/house/BrisvaleAdDisplayer.h"
#include "ads/house/BrisvaleAdPoint.h"
#include "ads/house/BrisvaleBannerAdapter.h"
#include "ads/house/BrisvaleInterstitialAdapter.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "backend/links/AdvertisingEvents.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "engine/RegisterTypes.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/RegisterTypes.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/system/SaveUtil.h"
#include "platform/Settings.h"
#include "saving/RegisterTypes.h"
#include "support/backend/BackendFakes.h"
#include "support/backend/BackendServer.h"
#include "support/engine/Archive.h"
#include "support/engine/Offscreen.h"
#include "support/engine/World.h"
#include "support/platform/RecordingUrlOpener.h"
#include "ui/RegisterTypes.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace Zarel::Ondrel {

// Reaches into the ad for the tests. It stands outside the unnamed namespace below because a type
// in there is private to this source file and could not be named as a friend by a header.
struct BrisvaleAdTesting {
    // The adapters make their own ad, whose list refresh ends in "Disabled" here. Call this before
    // the first load, so that the list on disk is taken instead.
    static void StopRefreshing(BrisvaleAd& ad) { ad.shouldRefreshAutomatically = false; }
    static void WriteRequest(BrisvaleAd& ad, ::Zarel::Util::ExtendedDataOutputStream& stream) {
        ad.WriteCustomRequestParameters(stream);
    }
};

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ::Zarel::Util::JSONObject;

// The point's name goes into the path as it is: "Lobby" gives Lobby.json in the list folder. The
// ad writes its "lastAd" back to the same file, so tests also read results from here.
std::filesystem::path ListPath(std::string_view point) {
    return ::Zarel::Util::ApplicationUtils::PersistentDataPath() / BrisvaleAd::ListFolder /
           (std::string(point) + ".json");
}

// Call this before BrisvaleAd::Create, which reads the list at once: the tests look at LastAd()
// and ContentList without running a frame. The folder is made first, since a new data directory
// need not have it.
void WriteList(std::string_view point, std::string_view text) {
    std::filesystem::create_directories(ListPath(point).parent_path());
    Base::WriteFileAtomically(ListPath(point), text);
}

/// What an ad raised, in order.
struct Heard {
    // The handlers hold this object's address, so it must stay where it was built while the ad can
    // raise events. What the ad did before this point, such as reading its list, is not recorded.
    explicit Heard(BrisvaleAd& ad) {
        ad.AdLoadSucceeded += [this](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs&) { Events.push_back("loaded"); };
        ad.AdLoadFailed += [this](BrisvaleAd&, const BrisvaleAd::AdLoadEventArgs& e) {
            // A failed load can still have had a good list, and the suffix keeps the two cases
            // apart: a refused refresh gives "failed: Disabled", while a list with no usable ad
            // ends in " (list fine)". An absent error adds nothing after the colon.
            Events.push_back("failed: " + e.Error.value_or("") + (e.LoadSuccessful ? " (list fine)" : ""));
        };
        ad.WillShow += [this](BrisvaleAd&) { Events.push_back("will show"); };
        ad.DidShow += [this](BrisvaleAd&) { Events.push_back("did show"); };
        ad.WillClose += [this](BrisvaleAd&) { Events.push_back("will close"); };
        ad.DidClose += [this](BrisvaleAd&) { Events.push_back("did close"); };
        ad.AdClicked += [this](BrisvaleAd&, const BrisvaleAd::AdClickedEventArgs& e) {
            Events.push_back("clicked " + e.ButtonAction);
        };
    }
    std::vector<std::string> Events;
};

/// A stand-in backend that serves a house ad's bundle, made from our own template.
class HouseAdTest : public testing::Test {
protected:
    // Static, because the world is given its address while the fixture is still being built; it
    // must not touch the fixture's members. Templates name their components in text, so the types
    // have to be registered before one is instantiated.
    static void Configure() {
        Motor::RegisterTypes();
        ::Zarel::Util::RegisterTypes();
        Ui::RegisterTypes();
        Saving::RegisterTypes();
        RegisterAdTypes();
        // The tests cast Platform::UrlOpener::Instance() to the recording type with static_cast,
        // which checks nothing, so this installation has to come first.
        Testing::RecordingUrlOpener::Install();
        Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
        // Needed by the banner point test, which calls Ondrel::Initialize and then uses
        // AdManager::Instance().
        OndrelHooks::Instance().InitializeAdManager = &AdManager::Initialize;
    }

    static constexpr char Passphrase[] = "p";

    // Both members exist by the time the body runs, so the server can be used. Tests that want
    // another ad call Serve again, or replace the "/content" answer.
    HouseAdTest() { Serve("promo", "Deal yourself in"); }

    /// A bundle whose main template is a house ad, and the token of its version.
    void Serve(const std::string& name, const std::string& text, int version = 1) {
        // The text is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        const Base::Bytes bundle =
            Testing::Archive({{"main.template", R"({ "include": "ads/HouseAd", "with": { "text": ")" + text +
                                                    R"(", "action": "OpenURL:https://example.com/cards" } })"}});
        // Bundles are served side by side under their own names, but "/content" has one answer, so
        // the latest call decides which bundle is offered. After Serve("second", ...) promo.bundle
        // can still be fetched, though "/content" no longer points to it. A test that changes the
        // answer must also move its list on to the matching entry.
        server.Serve("/bundles/" + name + ".bundle", {.Status = 200, .Body = bundle});
        server.Serve("/content",
                     Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() + "/bundles/" + name +
                                             R"(.bundle", "contentVersion": )" + std::to_string(version) + "}"));
    }

    // Four entries, of which three become ads: the last has no "adID" and is refused with an error
    // while the list is read. Of the rest, ad 1 has a condition that comes to 0 and ad 2 names no
    // content, so the choice falls to ad 3. The "lastAd" of 7 matches no entry, which shows that
    // it was read and not worked out.
    static constexpr char ThreeAds[] = R"({"ads": [
        {"adID": 1, "bucketName": "ads", "contentName": "hidden", "evaluator": "0"},
        {"adID": 2, "bucketName": "ads"},
        {"adID": 3, "bucketName": "ads", "contentName": "promo"},
        {"bucketName": "ads", "contentName": "no id"}
    ], "lastAd": 7})";

    /// Frames of a twentieth of a second, while the network answers on its own threads.
    [[nodiscard]] bool Run(const std::function<bool()>& condition) { return world.Await(condition, 0.05f); }

    int RequestsTo(std::string_view path) const { return server.RequestsTo(path); }

    // Declared before the server, so it is built first and destroyed last; the server relies on
    // services that the world sets up.
    Testing::World world{&HouseAdTest::Configure};
    Testing::BackendServer server;
};

TEST_F(HouseAdTest, AHouseAdDrivenDirectlyIsShownFromItsBundle) {
    WriteList("Lobby", ThreeAds);
    const auto ad = BrisvaleAd::Create("Lobby", false);
    // Only the entry without an id is complained of, and already on creation. Taking the errors
    // empties the log for later checks.
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Error parsing conditional content: No ad ID")));
    EXPECT_EQ(ad->LastAd(), 7) << "read back from the list";
    Heard heard(*ad);

    ad->RequestAd();
    // The bundle comes over the server's threads, so the load needs frames to finish. Waiting on
    // LoadingAd() ends for a failure too; the event checked next tells which it was.
    ASSERT_TRUE(Run([&] { return !ad->LoadingAd(); }));
    ASSERT_THAT(heard.Events, ElementsAre("loaded")) << "the first ad's condition fails and the second has no bundle";
    EXPECT_EQ(ad->CurrentAd(), "promo");
    EXPECT_EQ(ad->CurrentAdID(), 3);

    Motor::SceneObject& parent = Motor::SceneObject::Create("Parent");
    // In order: the position, the shift of the sorting order, the sorting layer, the object layer
    // and the parent. The checks below follow each of them to the placed object.
    ASSERT_TRUE(ad->Show({1, 2}, 5, "Dialog", 4, parent));
    const Motor::Ref<Motor::SceneObject> placed = ad->ActiveAdObject();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Parent().Get(), &parent);
    EXPECT_EQ(placed->GetTransform().Position(), Motor::Vector3(1, 2, 0));
    EXPECT_EQ(placed->Find("Panel")->Layer(), 4);
    const Motor::Ref<Motor::Renderer> panel = placed->Find("Panel")->GetComponent<Motor::Renderer>();
    EXPECT_EQ(panel->SortingLayer, "Dialog");
    // The panel's own order in the template is 1, and the 5 given to Show is added to it, so that
    // parts of an ad keep their order among themselves.
    EXPECT_EQ(panel->SortingOrder, 1 + 5);
    EXPECT_EQ(placed->GetComponent<BrisvaleAdDisplayer>()->Ad.Get(), ad.get());
    // The file said 7 before; showing ad 3 replaced it. This is the value that a later request
    // tells the server.
    EXPECT_EQ(JSONObject::Parse(Base::ReadTextFile(ListPath("Lobby")))->OptNnumber("lastAd"), 3) << "kept on showing";

    // Hidden and shown again, it is the same object, shifted once.
    std::filesystem::remove(ListPath("Lobby"));
    ad->Hide();
    EXPECT_FALSE(placed->ActiveSelf());
    ASSERT_TRUE(ad->Show({1, 2}, 5, "Dialog", 4, parent));
    EXPECT_EQ(ad->ActiveAdObject().Get(), placed.Get());
    EXPECT_TRUE(placed->ActiveSelf());
    // Still 1 + 5. Were the shift applied on each showing, the second would make it 11.
    EXPECT_EQ(panel->SortingOrder, 6);
    // The list was deleted before hiding, so a write by the second Show would have brought the
    // file back.
    EXPECT_FALSE(std::filesystem::exists(ListPath("Lobby"))) << "written when first shown only";

    // The same ad loaded again keeps its object on screen.
    ad->RequestAd();
    ASSERT_TRUE(Run([&] { return !ad->LoadingAd(); }));
    // Destruction takes effect with a frame. Without this step, an object already marked for
    // removal could still pass the checks below.
    world.Step();
    EXPECT_EQ(ad->ActiveAdObject().Get(), placed.Get());
    EXPECT_TRUE(placed);

    // Its button runs the link; its close button takes it away.
    placed->SendMessage("PerformCustomAction", std::string("OpenURL:https://example.com/cards"));
    EXPECT_THAT(static_cast<Testing::RecordingUrlOpener&>(Platform::UrlOpener::Instance()).Opened,
                ElementsAre("https://example.com/cards"));
    // Closing raises both close events and lets go of the current ad, but the object itself lasts
    // until the step that follows.
    placed->GetComponent<BrisvaleAdDisplayer>()->Close();
    world.Step();
    EXPECT_FALSE(placed) << "destroyed";
    EXPECT_FALSE(ad->CurrentAd());
    // Hide raises nothing, whereas showing again repeats both show events. The second "loaded" is
    // the repeated request, which left the object alone.
    EXPECT_THAT(heard.Events, ElementsAre("loaded", "will show", "did show", "will show", "did show", "loaded",
                                          "clicked OpenURL:https://example.com/cards", "will close", "did close"));

    heard.Events.clear();
    EXPECT_FALSE(ad->Show({0, 0}, 0, std::nullopt, -1, nullptr)) << "nothing to show";
    ad->CloseAd();
    EXPECT_THAT(heard.Events, testing::IsEmpty()) << "showing or closing no ad does nothing";
    // The ad was requested twice but its bundle downloaded once: the second load was served from
    // what had been kept.
    EXPECT_EQ(RequestsTo("/bundles/promo.bundle"), 1);
}

TEST_F(HouseAdTest, TellsTheServerItsPointAndTheAdLastShown) {
    // A list without ads still carries the last ad's id, which is all that the request needs from
    // it.
    WriteList("A", R"({"ads": [], "lastAd": 12})");
    const auto ad = BrisvaleAd::Create("A", false);
    EXPECT_EQ(ad->BrisvaleAdURL(), "https://" + Ondrel::HostName() + "/brisvaleAd");
    Base::MemoryStream bytes;
    {
        ::Zarel::Util::ExtendedDataOutputStream stream(bytes);
        BrisvaleAdTesting::WriteRequest(*ad, stream);
    }
    const std::string written(bytes.Data().begin(), bytes.Data().end());
    // Each string follows its length in two bytes, high byte first: 7 for "adPoint", 1 for "A",
    // octal 10 (that is 8) for "lastAdID" and 2 for "12", which makes 26 bytes. The size is passed
    // because the text begins with a zero byte, where a plain C string would end. "12" is a
    // literal of its own, since "\212" would be read as a single octal escape.
    EXPECT_EQ(written, std::string("\0\7adPoint\0\1A\0\10lastAdID\0\2"
                                   "12",
                                   26));
}

TEST_F(HouseAdTest, TheBannerTemplatesButtonRunsItsLink) {
    // Instantiated straight from the template, with no ad, list or download involved.
    Motor::SceneObject& banner = Motor::Instantiate(Motor::Template::Parse(
        R"({ "include": "ads/HouseBanner", "with": { "text": "Deal", "action": "OpenURL:https://example.com/b" } })"));
    ASSERT_TRUE(banner.GetComponent<BrisvaleAdDisplayer>());
    EXPECT_EQ(banner.Find("Strip")->GetComponent<Motor::Renderer>()->SortingLayer, "Popup");
    // The click goes to the button alone and must find its way to the displayer, which has been
    // given no ad here and still runs the link.
    banner.Find("Action")->SendMessage("OnClick");
    EXPECT_THAT(static_cast<Testing::RecordingUrlOpener&>(Platform::UrlOpener::Instance()).Opened,
                ElementsAre("https://example.com/b"));
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
}

TEST_F(HouseAdTest, AHouseAdFromItsBundleIsDrawnOverTheTable) {
    // The size is set before the offscreen window is made, so that the window is created with it.
    Motor::Screen::Configure(1280, 800);
    Testing::Offscreen window;
    Motor::Template::Parse(R"({"tag": "MainCamera", "Camera": { "OrthographicSize": 10 }})")->Instantiate();
    Motor::Template::Parse(
        R"({ "include": "ui/Picture", "with": { "sprite": "art/backdrops/felt" }, "scale": [1.5, 1] })")
        ->Instantiate();
    WriteList("Lobby", ThreeAds);
    const auto ad = BrisvaleAd::Create("Lobby", false);
    // Drops the complaint about the list's entry without an id, which the first test already
    // checks.
    world.TakeErrors();
    ad->RequestAd();
    ASSERT_TRUE(Run([&] { return !ad->LoadingAd(); }));
    ASSERT_TRUE(ad->Show({0, 0}, 0, std::nullopt, -1, nullptr));

    // Saved ahead of the check, so that the picture is there to look at when the check fails.
    window.Save(Testing::BuildDirectory() / "screenshots" / "house-ad.png");
    const Motor::Bitmap frame = window.Capture();
    const Motor::Pixel middle = frame.At(frame.Size.Width / 2, frame.Size.Height / 2);
    // Compares channels instead of an exact colour, so the check survives small changes to the
    // art: wood has more red than green, felt the reverse.
    EXPECT_GT(middle.R, middle.G) << "the ad's wood, not the felt, in the middle";
}

TEST_F(HouseAdTest, AListThatCannotBeRefreshedOffersOnlyCachedAdsAndSaysWhyNot) {
    WriteList("Lobby", ThreeAds);
    const auto refreshing = BrisvaleAd::Create("Lobby", true);
    world.TakeErrors();
    Heard heard(*refreshing);
    refreshing->RequestAd();
    world.Step();
    // The list on disk has a usable ad, but its bundle was never downloaded, so it cannot stand in
    // for the failed refresh. The missing "(list fine)" shows that the load was not counted as
    // successful.
    EXPECT_THAT(heard.Events, ElementsAre("failed: Disabled")) << "the refresh's own reason, not the inventory";

    // The condition is worked out, not compared as text: "1 - 1" comes to 0 and rules out the only
    // ad.
    WriteList("Empty", R"({"ads": [{"adID": 1, "bucketName": "ads", "contentName": "x", "evaluator": "1 - 1"}]})");
    const auto empty = BrisvaleAd::Create("Empty", false);
    Heard none(*empty);
    empty->RequestAd();
    // No frame is run first: with nothing to download, the answer comes within RequestAd itself.
    EXPECT_THAT(none.Events, ElementsAre(std::string("failed: ") + BrisvaleAd::NoInventoryError + " (list fine)"));

    // Told not to refresh, an ad with no list on disk still asks for one, and hears why there is none.
    const auto unlisted = BrisvaleAd::Create("Nowhere", false);
    Heard nothing(*unlisted);
    unlisted->RequestAd();
    // Asked twice to show that a failure leaves the ad free to try again, and that each request
    // gets its own answer.
    unlisted->RequestAd();
    EXPECT_THAT(nothing.Events, ElementsAre("failed: Disabled", "failed: Disabled"));
    EXPECT_EQ(RequestsTo("/content"), 0);
}

TEST_F(HouseAdTest, APointNameThatWouldLeaveTheFolderHasNoList) {
    // A valid list just outside the folder, where "../evil" would lead. Without a usable ad in it,
    // an empty ContentList would prove nothing.
    const std::filesystem::path outside = ::Zarel::Util::ApplicationUtils::PersistentDataPath() / "evil.json";
    Base::WriteFileAtomically(outside, R"({"ads": [{"adID": 3, "bucketName": "ads", "contentName": "promo"}]})");
    // One name climbs out of the folder, one goes into a subfolder, and one uses the backslash,
    // which separates folders on Windows and so is refused here too.
    for (const char* name : {"../evil", "a/b", "a\\b"}) {
        const auto ad = BrisvaleAd::Create(name, false);
        Heard heard(*ad);
        EXPECT_TRUE(ad->ContentList.empty()) << name;
        ad->RequestAd();
        world.Step();
        EXPECT_THAT(heard.Events, ElementsAre(std::string("failed: ") + BrisvaleAd::BadNameError)) << name;
        // One error for creation and request together, so the name is not reported a second time.
        EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr(BrisvaleAd::BadNameError)));
    }
    const auto refreshing = BrisvaleAd::Create("../evil", true);
    Heard heard(*refreshing);
    refreshing->RequestAd();
    // With refreshing on, the reason would be "Disabled" if the refresh were tried first; the name
    // is therefore checked before it.
    EXPECT_THAT(heard.Events, ElementsAre(std::string("failed: ") + BrisvaleAd::BadNameError));
    world.TakeErrors();
    EXPECT_EQ(RequestsTo("/content"), 0);
}

TEST_F(HouseAdTest, APointInASceneShowsItsFallbackOrTheAdAtItsPlace) {
    WriteList("Lobby", ThreeAds);
    // OnlyLoadOnce is set after the object is made but before a frame runs. The point must not act
    // on it earlier than its first frame, or the setting would come too late.
    const auto place = [](bool onlyLoadOnce) -> Motor::SceneObject& {
        Motor::SceneObject& object = Motor::Instantiate(Motor::Resources::Require<Motor::Template>("ads/HouseAdPoint"));
        object.GetTransform().SetPosition({0, -7, 0});
        object.GetComponent<BrisvaleAdPoint>()->OnlyLoadOnce = onlyLoadOnce;
        return object;
    };

    // The first point of the name refreshes its list, which this build cannot: it shows its own card instead.
    Motor::SceneObject& first = place(true);
    world.Step();
    EXPECT_FALSE(first.Find("Loading")->ActiveSelf());
    EXPECT_TRUE(first.Find("Fallback")->ActiveSelf());
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("No ad ID"), "Failed to load ad for Lobby: Disabled"));

    // A later one that loads only once takes the list as it is, and shows the ad where it stands, even when the
    // object it was told to take its place from is gone by then.
    Motor::SceneObject& second = place(true);
    const Motor::Ref<BrisvaleAdPoint> point = second.GetComponent<BrisvaleAdPoint>();
    Motor::SceneObject& gone = Motor::SceneObject::Create("Gone");
    gone.GetTransform().SetPosition({3, 3, 0});
    point->AdLayerBase = gone;
    gone.Destroy();
    world.Step();
    // The reference empties once its object is destroyed, so the point has to check it before
    // using its position.
    ASSERT_FALSE(point->AdLayerBase);
    EXPECT_TRUE(second.Find("Loading")->ActiveSelf());
    ASSERT_TRUE(Run([&] { return point->Ad() && point->Ad()->ActiveAdObject(); }));
    EXPECT_FALSE(second.Find("Loading")->ActiveSelf());
    EXPECT_FALSE(second.Find("Fallback")->ActiveSelf());
    const Motor::Ref<Motor::SceneObject> shown = point->Ad()->ActiveAdObject();
    EXPECT_EQ(shown->Parent().Get(), &second);
    // The point's own place. The position (3, 3) of the destroyed object has left no trace.
    EXPECT_EQ(shown->GetTransform().Position(), Motor::Vector3(0, -7, 0));
    EXPECT_EQ(shown->Find("Panel")->GetComponent<Motor::Renderer>()->SortingLayer, "Popup");
    world.TakeErrors();

    second.Destroy();
    world.Step();
    EXPECT_FALSE(shown) << "the ad goes with its point";
}

/// The adapters, with their lists taken as they are, since this build refreshes none.
class HouseAdapterTest : public HouseAdTest {
protected:
    // The base fixture already serves "promo", which matches the head of this list. A test moves
    // on by serving the next name and erasing the first entry, so that list and server agree
    // again.
    HouseAdapterTest() {
        WriteList("Banner", R"({"ads": [{"adID": 3, "bucketName": "ads", "contentName": "promo"},
                                         {"adID": 4, "bucketName": "ads", "contentName": "second"},
                                         {"adID": 5, "bucketName": "ads", "contentName": "third"}]})");
        // Without a name to filter by, the observer hears each notification posted; Note picks out
        // the adapters' own.
        Center().AddObserver(&observer, &Observer::Note, std::nullopt);
    }
    // Runs before the members are destroyed, so the center is not left with a pointer to a dead
    // observer.
    ~HouseAdapterTest() override { Center().RemoveObserver(&observer); }

    static ::Zarel::Util::NotificationCenter& Center() { return ::Zarel::Util::NotificationCenter::DefaultCenter(); }
    struct Observer : Base::Trackable {
        explicit Observer(std::vector<std::string>& notes) : Notes(notes) {}
        void Note(const ::Zarel::Util::Notification& note) {
            // The user info may be absent, and only a failure is expected to carry a reason. A
            // note then reads like "AdapterFailedToLoadNotification Disabled"; otherwise it is the
            // bare name.
            const Base::Variant* reason = note.UserInfo ? note.UserInfo->Find(AdAdapter::FailureReasonKey) : nullptr;
            if (note.Name.starts_with("Adapter"))
                Notes.push_back(note.Name + (reason ? " " + reason->To<std::string>() : ""));
        }
        std::vector<std::string>& Notes;
    };

    // Must be declared before the observer, which keeps a reference to it.
    std::vector<std::string> notes;
    Observer observer{notes};
};

TEST_F(HouseAdapterTest, WithTheListRefreshSwitchedOffAnAdapterLoadsNothingAndSaysSo) {
    BrisvaleInterstitialAdapter adapter(std::make_shared<Base::Dictionary>(Base::Dictionary{{"adPoint", "Banner"}}),
                                        nullptr);
    world.TakeErrors();
    EXPECT_EQ(adapter.Type(), "BrisvaleAdInterstitial");
    EXPECT_EQ(adapter.CurrentAdCategory(), AnalyticsAdCategory::Promotional);
    adapter.EnsureAdLoading(-1, -1);
    world.Step();
    EXPECT_THAT(notes, ElementsAre("AdapterFailedToLoadNotification Disabled"));
    bool ran = false;
    // The caller's action must run even when there is nothing to show, or whatever waits for the
    // ad to close would wait forever. Here it runs inside the call; after a real ad it waits for a
    // frame.
    adapter.DoShowInterstitial([&] { ran = true; });
    EXPECT_TRUE(ran) << "without an ad the action runs at once";
}

TEST_F(HouseAdapterTest, AHouseAdWhoseBundleNeverComesTimesOutLikeAnyNetwork) {
    server.Serve("/content", Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() +
                                                     R"(/bundles/late.bundle", "contentVersion": 1})"));
    // The server holds back its answers, so the load neither succeeds nor fails by itself and only
    // the time limit can end it.
    server.Stall();
    BrisvaleBannerAdapter adapter(std::make_shared<Base::Dictionary>(Base::Dictionary{
                                      {"adPoint", "Banner"}, {"timeout", 2}, {"disconnectedTimeout", 2}}),
                                  nullptr);
    // Otherwise the refused refresh would fail the load at once, well before the time limit.
    BrisvaleAdTesting::StopRefreshing(adapter.Ad());
    world.TakeErrors();
    adapter.EnsureAdLoading(320, 50);
    // Short of the limit of 2 seconds; the further second below makes 2.5 and passes it. Both
    // limits are set alike, so the result does not depend on which one applies.
    world.StepFor(1.5f);
    EXPECT_TRUE(adapter.AdLoading);
    EXPECT_THAT(notes, testing::IsEmpty());
    world.StepFor(1);
    EXPECT_FALSE(adapter.AdLoading);
    EXPECT_FALSE(adapter.AdReady);
    EXPECT_THAT(notes, ElementsAre("AdapterFailedToLoadNotification Failed to load an ad in a timely manner."));
}

TEST_F(HouseAdapterTest, AnInterstitialIsShownWhereSetUpAndTellsThePointsEachStepAndItsClose) {
    Motor::SceneObject& parent = Motor::SceneObject::Create("Parent");
    // A static call, made before the adapter exists: the settings belong to the class, and the
    // adapter picks them up when it shows its ad.
    BrisvaleInterstitialAdapter::SetupAdPoint("Dialog", 4, parent);
    BrisvaleInterstitialAdapter adapter(std::make_shared<Base::Dictionary>(Base::Dictionary{
                                            {"adPoint", "Banner"}, {"timeout", 3600}, {"disconnectedTimeout", 3600}}),
                                        nullptr);
    BrisvaleAdTesting::StopRefreshing(adapter.Ad());
    world.TakeErrors();
    adapter.EnsureAdLoading(-1, -1);
    // The frames waited here advance the game's clock by 0.05 seconds each, however briefly they
    // really take. The limits of 3600 keep that clock from timing out a download that is still
    // under way.
    ASSERT_TRUE(Run([&] { return adapter.AdReady; }));
    EXPECT_EQ(adapter.AdContentName(), "promo");

    bool closed = false;
    adapter.DoShowInterstitial([&] { closed = true; });
    // A full-screen ad is used up by showing it, unlike a banner, which stays ready while a fresh
    // one loads.
    EXPECT_FALSE(adapter.AdReady) << "spent";
    const Motor::Ref<Motor::SceneObject> placed = adapter.Ad().ActiveAdObject();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Parent().Get(), &parent);
    EXPECT_EQ(placed->Find("Panel")->GetComponent<Motor::Renderer>()->SortingLayer, "Dialog");
    placed->SendMessage("PerformCustomAction", std::string("OpenURL:https://example.com/cards"));
    placed->GetComponent<BrisvaleAdDisplayer>()->Close();
    EXPECT_FALSE(closed) << "the action runs on the main thread's next turn";
    world.Step();
    EXPECT_TRUE(closed);
    // The click falls between showing and hiding, and each step is told exactly once.
    EXPECT_THAT(notes, ElementsAre("AdapterLoadedNotification", "AdapterWillShowModalNotification",
                                   "AdapterDidShowModalNotification", "AdapterClickedNotification",
                                   "AdapterWillHideModalNotification", "AdapterDidHideModalNotification"));
}

// A banner point over the house-ad network, whose configuration names no list, so the point's is taken. Its refresh is
// switched off, since this build downloads no lists.
TEST_F(HouseAdapterTest, AHouseBannerIsShownAsItsPointIsAfterEveryLoad) {
    const Base::Variant network = std::make_shared<Base::Dictionary>(
        Base::Dictionary{{"type", "BrisvaleAd"}, {"frequency", 100}, {"timeout", 3600}, {"disconnectedTimeout", 3600}});
    const Base::Variant point = std::make_shared<Base::Dictionary>(
        Base::Dictionary{{"configs", std::make_shared<Base::Dictionary>(Base::Dictionary{{"house", network}})},
                         {"settings", std::make_shared<Base::Dictionary>(Base::Dictionary{{"refreshInterval", 0}})}});
    const Base::Dictionary config{
        {"adPoints", std::make_shared<Base::Dictionary>(Base::Dictionary{{"Banner", point}})}};
    // The configuration is enciphered with the same passphrase that Initialize receives; with
    // another it could not be read and the point would have no network.
    Ondrel::Initialize(Passphrase, Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(config, Passphrase)), "",
                       "", "hearts", "release", AppStore::Google, 1);
    BannerAdPoint& banner = AdManager::Instance()->GetBannerAdPoint("Banner", 320, 50);
    // The manager hands out the general adapter type. The cast gives null if another kind was made
    // for this network, which the assertion catches before the pointer is used.
    auto* const adapter =
        dynamic_cast<BrisvaleBannerAdapter*>(AdManager::Instance()->GetAdapter(nullptr, "BrisvaleAd", nullptr));
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->Ad().AdPointName(), "Banner");
    // No frame has run since the point was made, so this comes in time for the first load.
    BrisvaleAdTesting::StopRefreshing(adapter->Ad());
    // Counts the loaded notes alone, since a point may cause others in between.
    const auto loads = [&] { return std::ranges::count(notes, std::string(AdAdapter::AdapterLoadedNotification)); };
    ASSERT_TRUE(Run([&] { return loads() == 1; }));
    EXPECT_EQ(banner.CurrentAdapter(), adapter);
    const Motor::Ref<Motor::SceneObject> first = adapter->Ad().ActiveAdObject();
    ASSERT_TRUE(first) << "installed";
    EXPECT_FALSE(first->ActiveInHierarchy()) << "and hidden, as the point is";

    banner.SetViewOnScreen(true);
    EXPECT_TRUE(first->ActiveInHierarchy());
    ASSERT_TRUE(Run([&] { return loads() == 2; })) << "shown, the point asks for a fresh banner";
    EXPECT_EQ(adapter->Ad().ActiveAdObject().Get(), first.Get()) << "the same bundle keeps its object";

    // A refresh that brings another bundle takes the old banner down and puts the new one up.
    Serve("second", "A second deal");
    // Makes "second" the head of the list, to go with the bundle now served. Without this the ad
    // would still call itself "promo" while showing the other bundle.
    adapter->Ad().ContentList.erase(adapter->Ad().ContentList.begin());
    banner.RequestFreshAd();
    ASSERT_TRUE(Run([&] { return loads() == 3; }));
    world.Step();
    EXPECT_FALSE(first);
    const Motor::Ref<Motor::SceneObject> second = adapter->Ad().ActiveAdObject();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ActiveInHierarchy()) << "a refresh leaves a banner on a shown point";

    // Hidden, a fresh one stays hidden.
    banner.SetViewOnScreen(false);
    Serve("third", "A third deal");
    adapter->Ad().ContentList.erase(adapter->Ad().ContentList.begin());
    banner.RequestFreshAd();
    ASSERT_TRUE(Run([&] { return loads() == 4; }));
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(adapter->Ad().ActiveAdObject()) << "no banner on a hidden point";
    banner.SetViewOnScreen(true);
    // Checked without a frame in between: the waiting ad is placed within the call that shows the
    // point.
    ASSERT_TRUE(adapter->Ad().ActiveAdObject());
    EXPECT_TRUE(adapter->Ad().ActiveAdObject()->ActiveInHierarchy());
    EXPECT_EQ(banner.AdContentID(), 5);
    EXPECT_EQ(banner.AdContentName(), "third");
}

// The point tells its banner the view after every load (see the banner point's tests); here the test tells it so.
TEST_F(HouseAdapterTest, ABannerRefreshTakesTheOldAdOffScreenAndShowsTheNewOneAsTold) {
    BrisvaleBannerAdapter::SetLayers("Dialog", 5);
    BrisvaleBannerAdapter adapter(std::make_shared<Base::Dictionary>(), nullptr);
    EXPECT_EQ(adapter.Ad().AdPointName(), "") << "no \"adPoint\" and no point";
    // Time enough for the downloads, which the frames below outrun.
    BrisvaleBannerAdapter named(std::make_shared<Base::Dictionary>(Base::Dictionary{
                                    {"adPoint", "Banner"}, {"timeout", 3600}, {"disconnectedTimeout", 3600}}),
                                nullptr);
    BrisvaleAdTesting::StopRefreshing(named.Ad());
    world.TakeErrors();

    named.EnsureAdLoading(320, 50);
    EXPECT_TRUE(named.AdLoading);
    ASSERT_TRUE(Run([&] { return named.AdReady; }));
    EXPECT_FALSE(named.AdLoading);
    // Counts the loads expected so far. The waits below raise it and compare it with the whole
    // list of notes, so a note of another kind would upset them.
    std::size_t loads = 1;
    EXPECT_THAT(notes, ElementsAre("AdapterLoadedNotification"));
    EXPECT_EQ(named.AdContentName(), "promo");
    EXPECT_EQ(named.AdContentID(), 3);
    EXPECT_FALSE(named.Ad().ActiveAdObject()) << "not installed yet";
    // Loading only makes the ad ready; this call places its object, with the layers set at the top
    // of the test.
    named.InstallAdToScreen(0, 320, 50);
    const Motor::Ref<Motor::SceneObject> first = named.Ad().ActiveAdObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Find("Panel")->GetComponent<Motor::Renderer>()->SortingLayer, "Dialog");
    EXPECT_EQ(first->Layer(), 5);

    // Hidden, another ad that comes stays hidden; shown again, it is the new one that shows.
    named.UpdateViewOnScreen(false);
    Serve("second", "A second deal");
    named.Ad().ContentList.erase(named.Ad().ContentList.begin());
    named.DoLoadFreshBannerAd(320, 50);
    ASSERT_TRUE(named.AdReady) << "the ad stays ready while the fresh one loads";
    // The capture is worked out once, when the lambda is made, and not at each poll. So "expected"
    // is 2 here and 3 at the next wait, however many frames pass.
    ASSERT_TRUE(Run([&, expected = ++loads] { return notes.size() == expected; }));
    world.Step();
    EXPECT_FALSE(first) << "the old ad went";
    // Repeats what the point says after a load. Being told to stay hidden must not place the new
    // ad, which appears only with the call for true.
    named.UpdateViewOnScreen(false);
    EXPECT_FALSE(named.Ad().ActiveAdObject()) << "and the new one waits to be shown";
    named.UpdateViewOnScreen(true);
    const Motor::Ref<Motor::SceneObject> second = named.Ad().ActiveAdObject();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ActiveInHierarchy());

    // Shown, a refresh puts the next ad in its place once the point tells it the view.
    Serve("third", "A third deal");
    named.Ad().ContentList.erase(named.Ad().ContentList.begin());
    named.DoLoadFreshBannerAd(320, 50);
    ASSERT_TRUE(named.AdReady) << "the ad stays ready while the fresh one loads";
    ASSERT_TRUE(Run([&, expected = ++loads] { return notes.size() == expected; }));
    world.Step();
    EXPECT_FALSE(second);
    named.UpdateViewOnScreen(true);
    ASSERT_TRUE(named.Ad().ActiveAdObject());
    EXPECT_TRUE(named.Ad().ActiveAdObject()->ActiveInHierarchy());
    EXPECT_EQ(named.AdContentID(), 5);
    EXPECT_THAT(notes,
                ElementsAre("AdapterLoadedNotification", "AdapterLoadedNotification", "AdapterLoadedNotification"));
}

TEST_F(HouseAdapterTest, TheStartUpSetsTheBannersLayersAndAnEmptySortingLayerLeavesTheAdsOwnInEitherKind) {
    // As the app connects it.
    OndrelHooks::Instance().SetHouseAdLayer = &BrisvaleBannerAdapter::SetLayers;
    OndrelHooks::Instance().SetHouseAdLayer("Dialog", 5);
    EXPECT_EQ(BrisvaleBannerAdapter::Layers().SortingLayerName, "Dialog");
    EXPECT_EQ(BrisvaleBannerAdapter::Layers().Layer, 5);
    OndrelHooks::Instance().SetHouseAdLayer("", 0);
    // The empty name becomes no name at all, so an ad keeps the sorting layer of its template
    // instead of being moved to one called "". The number has no such special case: 0 is kept as
    // 0.
    EXPECT_EQ(BrisvaleBannerAdapter::Layers().SortingLayerName, std::nullopt);
    EXPECT_EQ(BrisvaleBannerAdapter::Layers().Layer, 0);

    // Full-screen house ads are set up the same way.
    BrisvaleInterstitialAdapter::SetupAdPoint("", 2, nullptr);
    EXPECT_EQ(BrisvaleInterstitialAdapter::Layers().SortingLayerName, std::nullopt);
    EXPECT_EQ(BrisvaleInterstitialAdapter::Layers().Layer, 2);
}

}  // namespace
}  // namespace Zarel::Ondrel
