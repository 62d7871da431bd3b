/*
 * Drives the inbox screen inside a simulated game world and checks what the player would see, hear
 * back from links, or find again after a restart. A test saves a JSON list of messages in the
 * world's data path, opens the screen, steps frames so that views can be made, and then reads the
 * scene objects. The fixture opens it from the running main menu; the InboxAlone tests instantiate
 * its template without starting the app; the InboxWithBackend tests add a server that hands out
 * content addresses and bundles. The file has to be saved before the screen opens, and effects are
 * looked for only after frames have been stepped, since views come, go and load over several
 * frames.
 */
#include "app/Wiring.h"
#include "backend/inbox/InboxDisplayer.h"
#include "backend/inbox/InboxManager.h"
#include "backend/push/PushManager.h"
#include "backend/transport/OndrelRequest.h"
#include "base/text/Text.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/InputQueue.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/SaveUtil.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "support/backend/BackendServer.h"
#include "support/engine/Archive.h"
#include "support/engine/World.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/ui/Finger.h"
#include "ui/controls/Button.h"
#include "ui/controls/ControlLayer.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/text/TextBox.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

using testing::ElementsAre;
using Zarel::Ondrel::InboxDisplayer;
using Zarel::Ondrel::InboxManager;
using Zarel::Ondrel::InboxMessageDisplayer;

// One message of each kind: text alone, text with an action button, and one whose view is named by
// a bucket and a content. The dates fall from first to last and no messageHeight is given, so with
// views 4 high the middles stand at -2, -6 and -10.
constexpr char Messages[] = R"({"messages": [
    {"messageID": 1, "messageDate": "2024-05-02", "title": "Welcome", "messageText": "Thanks for playing."},
    {"messageID": 2, "messageDate": "2024-05-01", "title": "New cards", "messageText": "Try the new deck.",
     "appAction": "url:https://example.com", "buttonTitle": "Open"},
    {"messageID": 3, "messageDate": "2024-04-30", "title": "Art", "bucketName": "b", "contentName": "art"}
]})";

// Starts each test at the main menu with the three messages above saved and no backend server, so
// the content of message 3 cannot arrive.
class InboxScreen : public testing::Test {
protected:
    // The messages are written before the start, so that the inbox is loaded from them and not
    // from an empty data path. A failed start is reported with EXPECT, because the ASSERT macros
    // return from the function and cannot be used in a constructor.
    InboxScreen() {
        Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                             Base::ToBytes(Messages));
        App::Wiring::Start();
        EXPECT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    }

    // Opens the inbox by sending the menu's object the ShowInbox message, then steps three frames
    // for the views to be made and placed. The result is empty if no inbox came up, so callers
    // assert on it before going on.
    Motor::Ref<InboxDisplayer> Open() {
        const auto menu = Motor::Scene::Instance().FindComponent<MainMenuController>();
        EXPECT_TRUE(menu->InboxButton->ActiveSelf()) << "the inbox has a screen";
        menu->Object().SendMessage("ShowInbox");
        world.StepFrames(3);
        return Motor::Scene::Instance().FindComponent<InboxDisplayer>();
    }

    // Describes each view in the scene in one string, such as "New cards at -6 with Open". The
    // height is cut to a whole number, and the button's text is added only when the view has a
    // button that is active together with its parents.
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            shown.push_back(
                view->TitleBox->Text() + " at " +
                std::to_string(static_cast<int>(view->Object().GetTransform().LocalPosition().y)) +
                (view->Button && view->Button->Object().ActiveInHierarchy() ? " with " + view->Button->Text() : ""));
        // Sorting makes the result independent of the order in which the scene lists its
        // components. It goes by title, so Art comes before Welcome although Welcome stands higher
        // on the screen.
        std::ranges::sort(shown);
        return shown;
    }

    // A member, so it is built before the constructor's body runs; the body needs it for the data
    // path and for stepping.
    Testing::World world{[] { App::Wiring::Install(); }};
};

TEST_F(InboxScreen, TheMainMenusButtonShowsTheMessagesAndMarksThemRead) {
    const Motor::Ref<InboxDisplayer> inbox = Open();
    ASSERT_TRUE(inbox);
    // The art cannot be fetched without a backend host, so its message keeps the plain view.
    EXPECT_THAT(Shown(), ElementsAre("Art at -10", "New cards at -6 with Open", "Welcome at -2"));
    // Opening the screen is enough to mark all three as read, including the art whose content
    // never came.
    EXPECT_EQ(InboxManager::Instance().CountUnreadMessages(), 0);
    // The failed fetch of the art may be logged, but it must not be counted among the errors.
    EXPECT_TRUE(world.TakeErrors().empty()) << "the game ships without a host";

    const auto views = Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>();
    // Looked up by ID, as the order of the views found says nothing about their order on the
    // screen.
    const auto welcome = std::ranges::find_if(views, [](const auto& view) { return view->Message->ID == 1; });
    (*welcome)->Object().SendMessage("DeleteMessage");
    world.StepFrames(2);
    // The remaining views keep their places at -10 and -6 after the deletion; the gap left at -2
    // is not closed.
    EXPECT_THAT(Shown(), ElementsAre("Art at -10", "New cards at -6 with Open"));

    inbox->Object().SendMessage("Close");
    world.StepFrames(2);
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<InboxDisplayer>());

    // The new run knows only what the first one saved, so the two counts below show that both the
    // deletion and the read marks reached the disk.
    world.Restart();
    EXPECT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    EXPECT_EQ(InboxManager::Instance().GetAvailableMessages().size(), 2u) << "deleted for good";
    EXPECT_EQ(InboxManager::Instance().CountUnreadMessages(), 0) << "and read for good";
}

TEST_F(InboxScreen, TheSwitchTurnsNotificationsOffAndOnAndTheContactButtonWritesAMail) {
    // Put in place before anything opens a link, so that addresses are recorded here and can be
    // compared.
    Testing::RecordingUrlOpener& opener = Testing::RecordingUrlOpener::Install();
    const Motor::Ref<InboxDisplayer> inbox = Open();
    world.TakeErrors();
    ASSERT_TRUE(inbox->PushNotifications);
    EXPECT_TRUE(inbox->PushNotifications->Selected()) << "pushes are wanted at first";
    // The switch starts out selected, so the first click turns pushes off and the second turns
    // them on again. The state is asked of PushManager and not of the switch, to show that the
    // click got through to it.
    inbox->PushNotifications->Click();
    EXPECT_FALSE(Zarel::Ondrel::PushManager::ArePushesEnabled());
    inbox->PushNotifications->Click();
    EXPECT_TRUE(Zarel::Ondrel::PushManager::ArePushesEnabled());

    inbox->Object().SendMessage("Contact");
    ASSERT_EQ(opener.Opened.size(), 1u);
    // Name and address are percent-encoded together: spaces become %20, the angle brackets %3C and
    // %3E, and the at sign %40. A plus sign for a space would fail here.
    EXPECT_THAT(opener.Opened[0], testing::StartsWith("mailto:Quib%20Hearts%20Support%20%3Csupport%40example.com%3E"
                                                      "?subject=Quib%20Hearts&body="));
    // Decoded this reads "User ID: 0", the same line that ContactBody writes, with 0 as the ID in
    // a game that has no backend.
    EXPECT_THAT(opener.Opened[0], testing::HasSubstr("User%20ID%3A%200"));
}

// Uses taps instead of direct messages or clicks, so it also fails when something lying in front
// of a button takes the touch.
TEST_F(InboxScreen, TheButtonsOfAMessageAnswerTouchesThroughTheShade) {
    Testing::RecordingUrlOpener& opener = Testing::RecordingUrlOpener::Install();
    ASSERT_TRUE(Open());
    world.TakeErrors();
    // Searches the scene anew at each call, since a view may be gone after a tap. An empty
    // reference means that no view shows that message.
    const auto view = [](int id) {
        for (const auto& found : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            if (found->Message->ID == id)
                return found;
        return Motor::Ref<InboxMessageDisplayer>();
    };
    Testing::Finger(world).Tap(*view(1)->Object().Find("Delete"));
    world.StepFrames(2);
    EXPECT_FALSE(view(1)) << "deleted by a tap";
    // The action of message 2 begins with "url:", which has no taker, so nothing is opened and the
    // inbox stays. A link beginning with "OpenURL:" is the one that is opened, as a later test
    // shows.
    Testing::Finger(world).Tap(*view(2)->Object().Find("Action"));
    world.StepFrames(2);
    EXPECT_TRUE(opener.Opened.empty()) << "its link is the game's own, which nothing takes";
    EXPECT_TRUE(Motor::Scene::Instance().FindComponent<InboxDisplayer>());
}

TEST_F(InboxScreen, PlacesViewsBelowTheHeightsBeforeThem) {
    const Motor::Ref<InboxDisplayer> inbox = Open();
    world.TakeErrors();
    // Index 3 is one past the last of the three messages, where a fourth would go: 3 views of 4
    // make 12, and half a view more gives the middle at -14.
    EXPECT_EQ(inbox->GetDisplayPositionForIndex(3).y, -14) << "each view is 4 high";
    // The body starts with two line breaks, which leaves the top of the mail free for the player's
    // own words.
    EXPECT_EQ(InboxDisplayer::ContactBody("2.1", 574, 42), "\n\nVersion: 2.1 (574)\nUser ID: 42");
}

// Without App::Wiring::Start there is no PushManager instance, and a click on the switch has to
// cope with that. The saved message is still shown and marked as read.
TEST(InboxAlone, WithoutTheBackendClientTheScreenOpensAndItsSwitchDoesNothing) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [{"messageID": 1, "title": "Hello"}]})"));
    Motor::SceneObject& screen = Motor::Instantiate(Motor::Resources::Require<Motor::Template>("inbox/Inbox"));
    world.StepFrames(2);
    ASSERT_EQ(Zarel::Ondrel::PushManager::Instance(), nullptr) << "no start scene, so no backend client";
    EXPECT_NO_THROW(screen.GetComponent<InboxDisplayer>()->PushNotifications->Click());
    EXPECT_EQ(Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>().size(), 1u);
    EXPECT_EQ(InboxManager::Instance().CountUnreadMessages(), 0);
    world.TakeErrors();
}

// Checks that a view is lifted as a whole into the sorting layer and order of the inbox, whether a
// part is a plain renderer or is placed by a control layer.
TEST(InboxAlone, AViewIsDrawnAndTouchedInFrontOfTheWell) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [{"messageID": 1, "title": "Hello"}]})"));
    Motor::SceneObject& screen = Motor::Instantiate(Motor::Resources::Require<Motor::Template>("inbox/Inbox"));
    // A view as a bundle may bring it: a touch area of its own, placed by a control layer.
    screen.GetComponent<InboxDisplayer>()->NoActionPrefab = Motor::Template::Parse(R"({"include": "inbox/View",
        "children": {"Area": {"ControlLayer": {"LayerName": "Default", "OrderInLayer": 3}}}})");
    // The views are made during these frames, so the prefab has to be replaced before them.
    world.StepFrames(2);
    const auto views = Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>();
    ASSERT_EQ(views.size(), 1u);
    const Motor::Ref<Motor::Renderer> row = views[0]->Object().Find("Row")->GetComponent<Motor::Renderer>();
    EXPECT_EQ(row->SortingLayer, "Popup");
    EXPECT_EQ(row->SortingOrder, 3) << "one in front of the well";
    const Motor::Ref<Zarel::Ui::ControlLayer> area =
        views[0]->Object().Find("Area")->GetComponent<Zarel::Ui::ControlLayer>();
    EXPECT_EQ(area->LayerName, "Popup");
    // The area asked for order 3 in layer Default and ends up at 6 in Popup. Its own order is kept
    // as an offset on top of the shift of 3, so parts of a view stay sorted among themselves.
    EXPECT_EQ(area->OrderInLayer, 6);
    EXPECT_EQ(views[0]->Object().Find("Area")->Layer(), 8) << "the layer that the well's camera draws";
    world.TakeErrors();
}

// Guards the rule that a reload arriving during a pass over the downloads neither starts a second
// pass beside it nor queues one pass for each notification.
TEST(InboxAlone, AReloadDuringTheDownloadsStopsThePassBeforeTheNextAndRunsOneMore) {
    Testing::World world{[] { App::Wiring::Install(); }};
    // Without a host each content download fails in the frame after it began, and says so once.
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [
        {"messageID": 1, "title": "One", "bucketName": "b", "contentName": "one"},
        {"messageID": 2, "title": "Two", "bucketName": "b", "contentName": "two"}]})"));
    Motor::Instantiate(Motor::Resources::Require<Motor::Template>("inbox/Inbox"));
    world.StepFrames(1);
    // Counts failed downloads by their logged message, which serves as a count of downloads that
    // were begun and have ended.
    const auto downloads = [&world] {
        return std::ranges::count(world.Messages(), std::string(Zarel::Ondrel::Util::OndrelRequest::NoHostError));
    };
    ASSERT_EQ(downloads(), 0) << "the first download is under way";
    // Posted twice on purpose while the first download is still running: both requests together
    // may lead to only one further pass.
    Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(InboxManager::InboxMessagesLoadedNotification,
                                                                      &InboxManager::Instance());
    Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(InboxManager::InboxMessagesLoadedNotification,
                                                                      &InboxManager::Instance());
    // More frames than three downloads need, so that surplus ones would have time to show up in
    // the count.
    world.StepFrames(8);
    // The first pass ends after message 1, which makes 1, and the next pass tries both messages,
    // which makes 3. Finishing the first pass would give 4, and a pass for each notification 5.
    EXPECT_EQ(downloads(), 3) << "one of the first pass, then two of a single further pass";
    EXPECT_EQ(Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>().size(), 2u);
    world.TakeErrors();
}

// Covers the three sources of a message's height, in order of preference: the messageHeight in its
// data, the size of its view, and the default when it has no view.
TEST(InboxAlone, AViewGoesBelowTheOwnHeightTheViewOrTheDefaultOfEachBeforeIt) {
    Testing::World world{[] { App::Wiring::Install(); }};
    // The third has an action, whose placeholder is missing here, so it has no view.
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [
        {"messageID": 1, "messageDate": "2024-01-01", "messageHeight": 120},
        {"messageID": 2, "messageDate": "2024-01-01"},
        {"messageID": 3, "messageDate": "2024-01-01", "appAction": "url:x"},
        {"messageID": 4, "messageDate": "2024-01-01"}]})"));
    Motor::SceneObject& screen = Motor::Instantiate(Motor::Resources::Require<Motor::Template>("inbox/Inbox"));
    const Motor::Ref<InboxDisplayer> inbox = screen.GetComponent<InboxDisplayer>();
    // The default height and both prefabs are set before the first frame is stepped, because the
    // views are made and placed from them.
    inbox->DefaultMessageHeight = 100;
    inbox->ActionPrefab = nullptr;
    inbox->NoActionPrefab =
        Motor::Template::Parse(R"({"SizeBehavior": {"LayoutSize": [10, 80]}, "InboxMessageDisplayer": {}})");
    world.StepFrames(2);
    std::vector<float> placed;
    for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
        placed.push_back(view->Object().GetTransform().LocalPosition().y);
    std::ranges::sort(placed, std::greater());
    // The heights counted are 120 from message 1, 80 from the view of message 2 and the default
    // 100 for message 3. A view's middle lies half the default below the sum before it: -50, then
    // -120 - 50 = -170, then -300 - 50 = -350. The half is that of the default even for message 1,
    // which is 120 high. The dates are equal, so this also relies on the file's order being kept.
    EXPECT_THAT(placed, ElementsAre(-50, -170, -350));
    // The place of message 3, which has no view: 120 + 80 before it and 50 more. It is still
    // reserved, so message 4 does not move up into it.
    EXPECT_EQ(inbox->GetDisplayPositionForIndex(2).y, -250);
    world.TakeErrors();
}

// The two dates lie on either side of the turn of the year 2014, so they pin the limit to the day.
TEST(InboxAlone, AViewShowsItsMessageAndADateOnlyAfter2013) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [
        {"messageID": 1, "messageDate": "2014-01-01", "title": "New", "messageText": "Body"},
        {"messageID": 2, "messageDate": "2013-12-31", "title": "Old"}]})"));
    Motor::Instantiate(Motor::Resources::Require<Motor::Template>("inbox/Inbox"));
    world.StepFrames(2);
    std::vector<std::string> shown;
    for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
        shown.push_back(view->TitleBox->Text() + "|" + view->MessageBox->Text() + "|" + view->DateBox->Text());
    std::ranges::sort(shown);
    // Message 2 has neither a text nor a date to show, so both of its boxes have to be empty
    // instead of keeping what the template holds; hence the two bars with nothing after them.
    EXPECT_THAT(shown, ElementsAre("New|Body|Jan 1, 2014", "Old||"));
    world.TakeErrors();
}

TEST(InboxAlone, TheLastMessageScrollsIntoTheWindowAndTheFirstStaysAtItsTop) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [{"messageID": 1, "title": "A"},
        {"messageID": 2, "title": "B"}, {"messageID": 3, "title": "C"}, {"messageID": 4, "title": "D"},
        {"messageID": 5, "title": "E"}]})"));
    Motor::SceneObject& screen = Motor::Instantiate(Motor::Resources::Require<Motor::Template>("inbox/Inbox"));
    world.StepFrames(2);
    const Motor::Ref<InboxDisplayer> inbox = screen.GetComponent<InboxDisplayer>();
    Zarel::Ui::ScrollController& scroller = *inbox->MainScroller;
    // Positions in the scroller are measured from its middle, so the window reaches from
    // halfWindow at the top to -halfWindow at the bottom.
    const float halfWindow = scroller.Object().GetComponent<Zarel::Ui::SizeBehavior>()->Size().y / 2;
    // Each view is 4 high and placed by its middle; the content's place is measured in the scroller's units.
    const auto edges = [&](int id) {
        for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            if (view->Message->ID == id) {
                const float middle = inbox->MessageContainer->GetTransform().LocalPosition().y +
                                     view->Object().GetTransform().LocalPosition().y;
                return std::pair(middle + 2, middle - 2);
            }
        // Reached only when no view has the ID; the check for five views below is there to rule
        // that out.
        return std::pair(0.0f, 0.0f);
    };
    ASSERT_EQ(Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>().size(), 5u);
    EXPECT_NEAR(edges(1).first, halfWindow, 0.5f) << "the first message begins at the top";

    // Pages are counted from 0, so the last one is the count less one.
    scroller.SetTargetPageY(scroller.PageCountY() - 1);
    world.StepFrames(2);
    EXPECT_GE(edges(5).second, -halfWindow) << "the last message ends inside the window";
    scroller.SetTargetPageY(0);
    world.StepFrames(2);
    EXPECT_NEAR(edges(1).first, halfWindow, 0.5f) << "and back at the top";
    world.TakeErrors();
}

TEST(InboxWithBackend, AMessagesOwnViewComesFromItsBundleAgainAfterARestart) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Testing::BackendServer server;
    server.Stall();  // no session exchange ever ends
    // The view has a title but no MessageBox, which is how artView tells it from the placeholder
    // for the same message. It is 6 high, not 4, yet its place depends only on the heights before
    // it.
    const Base::Bytes bundle = Testing::Archive({{"main.template", R"({
        "SizeBehavior": { "LayoutSize": [17.4, 6] },
        "InboxMessageDisplayer": { "TitleBox": "Title" },
        "children": { "Title": { "include": "ui/Label" } }
    })"}});
    server.Serve("/bundles/art.bundle", {.Status = 200, .Body = bundle});
    server.Serve("/content", Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() +
                                                     R"(/bundles/art.bundle", "contentVersion": 1})"));
    const auto run = [&world](const std::function<bool()>& condition) { return world.Await(condition, 0.05f); };
    const auto artView = [] {
        for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            if (view->Message->ID == 3 && !view->MessageBox)
                return view;
        return Motor::Ref<InboxMessageDisplayer>();
    };

    // The inbox file is written only for the first launch, so the second one works with what the
    // first left on the disk.
    for (int launch = 0; launch < 2; ++launch) {
        if (launch == 0)
            Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                                 Base::ToBytes(Messages));
        App::Wiring::Start();
        // The log keeps the lines of earlier launches, so the second launch has to wait for a
        // second such line; looking for just one would succeed at once.
        ASSERT_TRUE(world.StepUntil(
            [&] { return std::ranges::count(world.Messages(), std::string("Showing scene MainMenu")) > launch; }));
        Motor::Scene::Instance().FindComponent<MainMenuController>()->Object().SendMessage("ShowInbox");
        ASSERT_TRUE(run([&] { return static_cast<bool>(artView()); })) << "launch " << launch;
        world.StepFrames(2);
        EXPECT_EQ(artView()->TitleBox->Text(), "Art");
        EXPECT_EQ(artView()->Object().GetTransform().LocalPosition().y, -10) << "below the two before it";
        EXPECT_EQ(InboxManager::Instance().CountUnreadMessages(), 0);
        if (launch == 0) {
            // Opened again in the same run, the content is at hand: it is shown in its place, asking nothing.
            const auto asked = server.Requests().size();
            // Index 2 is the art, the third message. Checking it before closing makes sure that
            // the second opening really starts from downloaded content.
            ASSERT_TRUE(InboxManager::Instance().ContentList.at(2)->IsContentDownloaded());
            Motor::Scene::Instance().FindComponent<InboxDisplayer>()->Close();
            world.StepFrames(2);
            Motor::Scene::Instance().FindComponent<MainMenuController>()->Object().SendMessage("ShowInbox");
            ASSERT_TRUE(run([&] { return static_cast<bool>(artView()); }));
            world.StepFrames(2);
            EXPECT_EQ(artView()->Object().GetTransform().LocalPosition().y, -10);
            // Three views and no more, so no placeholder is left beside the art.
            EXPECT_EQ(Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>().size(), 3u);
            EXPECT_EQ(server.Requests().size(), asked);
        }
        world.Restart();
        // The same server goes on serving the next launch and keeps its counts, which the totals
        // below add up over both launches.
        server.Reconnect();
    }
    EXPECT_EQ(server.RequestsTo("/content"), 2) << "a token is asked for again after a restart";
    EXPECT_EQ(server.RequestsTo("/bundles/art.bundle"), 1) << "and the bundle comes from the cache";
    world.TakeErrors();
}

TEST(InboxWithBackend, AMessageFromItsBundleRunsItsLinkAndTheInboxClosesWhenTheLinkWasTaken) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Testing::RecordingUrlOpener& opener = Testing::RecordingUrlOpener::Install();
    Testing::BackendServer server;
    server.Stall();
    // The bundle's view is the inbox's own, with its button.
    const Base::Bytes bundle =
        Testing::Archive({{"main.template", R"({ "include": "inbox/View", "with": { "action": true } })"}});
    server.Serve("/bundles/news.bundle", {.Status = 200, .Body = bundle});
    server.Serve("/content", Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() +
                                                     R"(/bundles/news.bundle", "contentVersion": 1})"));
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [
        {"messageID": 5, "messageDate": "2024-06-01", "title": "New deck", "messageText": "See the new cards.",
         "bucketName": "b", "contentName": "news", "appAction": "OpenURL:https://example.com/news",
         "buttonTitle": "Look"},
        {"messageID": 6, "messageDate": "2024-05-01", "title": "Ours", "appAction": "GiveCoins:5", "buttonTitle": "Take"}
    ]})"));
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    Motor::Scene::Instance().FindComponent<MainMenuController>()->Object().SendMessage("ShowInbox");
    // Finds a message's view only once its Loading part is off, so the placeholder of message 5 is
    // passed over until the bundle's view is there. Message 6 has no content to wait for.
    const auto view = [](int id) {
        for (const auto& found : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            if (found->Message->ID == id && !found->Object().Find("Loading")->ActiveSelf())
                return found;
        return Motor::Ref<InboxMessageDisplayer>();
    };
    ASSERT_TRUE(world.Await([&] { return static_cast<bool>(view(5)); }, 0.05f))
        << "the bundle's view replaced the loading one";
    EXPECT_EQ(view(5)->Button->Text(), "Look");

    // A link of the game's own that nothing takes leaves the inbox open; the address is opened, and closes it.
    view(6)->Object().Find("Action")->GetComponent<Zarel::Ui::Control>()->Click();
    world.StepFrames(2);
    ASSERT_TRUE(Motor::Scene::Instance().FindComponent<InboxDisplayer>());
    view(5)->Object().Find("Action")->GetComponent<Zarel::Ui::Control>()->Click();
    world.StepFrames(2);
    // Only what follows "OpenURL:" is handed to the opener, and the list holds this single entry,
    // so the click on message 6 opened nothing.
    EXPECT_THAT(opener.Opened, ElementsAre("https://example.com/news"));
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<InboxDisplayer>());

    world.Restart();
    server.Reconnect();
    EXPECT_EQ(InboxManager::Instance().CountUnreadMessages(), 0) << "read for good";
    world.TakeErrors();
}

// A closed inbox must give up its claim on a download in progress; otherwise the content would
// stay marked as busy and the next opening would wait for it without end.
TEST(InboxWithBackend, ClosingTheInboxInMidDownloadLeavesTheContentFreeForTheNextOpening) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Testing::BackendServer server;
    server.Stall();  // and so does the bundle, which is not served yet
    server.Serve("/content", Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() +
                                                     R"(/bundles/slow.bundle", "contentVersion": 1})"));
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [{"messageID": 8, "messageDate": "2024-06-01",
        "title": "Slow", "bucketName": "b", "contentName": "slow"}]})"));
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    const auto run = [&world](const std::function<bool()>& condition) { return world.Await(condition, 0.05f); };
    const auto open = [] {
        Motor::Scene::Instance().FindComponent<MainMenuController>()->Object().SendMessage("ShowInbox");
    };

    open();
    // Waits until the server has seen the request, so that the closing falls in the middle of the
    // download and not before it.
    ASSERT_TRUE(run([&] { return server.RequestsTo("/bundles/slow.bundle") == 1; })) << "the download is under way";
    Motor::Scene::Instance().FindComponent<InboxDisplayer>()->Close();
    world.StepFrames(2);
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<InboxDisplayer>());

    // The bundle is served only now, after the first request was abandoned, so the view can come
    // only from a new request.
    server.Serve("/bundles/slow.bundle",
                 {.Status = 200, .Body = Testing::Archive({{"main.template", R"({ "include": "inbox/View" })"}})});
    open();
    const auto fromBundle = [] {
        for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            if (!view->Object().Find("Loading")->ActiveSelf())
                return true;
        return false;
    };
    EXPECT_TRUE(run(fromBundle)) << "the abandoned fetch does not hold the content back";
    // One request from the opening that was closed and one from the next.
    EXPECT_EQ(server.RequestsTo("/bundles/slow.bundle"), 2);
    world.TakeErrors();
}

TEST(InboxWithBackend, ABundleWhoseViewCannotBeMadeLeavesItsPlaceholderAndTheRestStillCome) {
    Testing::World world{[] { App::Wiring::Install(); }};
    Testing::BackendServer server;
    server.Stall();
    server.Serve("/bundles/broken.bundle",
                 {.Status = 200, .Body = Testing::Archive({{"main.template", "{ not json"}})});
    server.Serve("/bundles/good.bundle",
                 {.Status = 200, .Body = Testing::Archive({{"main.template", R"({ "include": "inbox/View" })"}})});
    // NAME is filled in separately for each bundle, because both messages ask the same /content
    // path and the answer has to be changed between them.
    const std::string token = R"({"contentURL": "https://)" + server.Host() + R"(/bundles/NAME.bundle"})";
    server.Serve("/content", Testing::HttpServer::Ok(Base::Replace(token, "NAME", "broken")));
    Zarel::Util::SaveUtil::WriteAllBytes(Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile,
                                         Base::ToBytes(R"({"messages": [
        {"messageID": 1, "messageDate": "2024-06-02", "title": "Broken", "bucketName": "b", "contentName": "broken"},
        {"messageID": 2, "messageDate": "2024-06-01", "title": "Good", "bucketName": "b", "contentName": "good"}]})"));
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    Motor::Scene::Instance().FindComponent<MainMenuController>()->Object().SendMessage("ShowInbox");
    // The answer for the second message may be set only after the first has used its own. The
    // request for the broken bundle proves that, and since downloads run one after another the
    // second has not asked yet.
    ASSERT_TRUE(world.Await([&] { return server.RequestsTo("/bundles/broken.bundle") > 0; }, 0.05f));
    server.Serve("/content", Testing::HttpServer::Ok(Base::Replace(token, "NAME", "good")));
    const auto shownFromBundle = [](int id) {
        for (const auto& view : Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>())
            if (view->Message->ID == id && !view->Object().Find("Loading")->ActiveSelf())
                return true;
        return false;
    };
    EXPECT_TRUE(world.Await([&] { return shownFromBundle(2); }, 0.05f)) << "the next message still comes";
    EXPECT_EQ(Motor::Scene::Instance().FindComponents<InboxMessageDisplayer>().size(), 2u)
        << "the broken one keeps its placeholder";
    // The error names the message by its ID, so a faulty bundle can be traced to the message that
    // brought it.
    EXPECT_THAT(world.TakeErrors(),
                testing::Contains(testing::HasSubstr("The view of inbox message 1 could not be made: ")));
}

// Each press of the key may be used by one taker only: the inbox while it is open, and the main
// menu's question after that.
TEST_F(InboxScreen, TheBackKeyClosesTheInboxAloneAndThenAsksToLeave) {
    ASSERT_TRUE(Open());
    // A whole press, down and up, is queued before time moves on, and the step after it gives a
    // closing or opening screen time to finish.
    const auto escape = [this] {
        Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
        Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
        world.StepFor(1);
    };
    escape();
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<InboxDisplayer>());
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<DialogController>()) << "one press, one thing done";
    escape();
    const auto question = Motor::Scene::Instance().FindComponent<DialogController>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->Text->Text(), "Are you sure you want to leave?");
}

}  // namespace
