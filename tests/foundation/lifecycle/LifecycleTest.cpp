/*
 * Checks that pause, focus, quit, incoming links and native messages reach their subscribers, and
 * that the startup steps run in order and once. Subscribers append short marks to one shared
 * string, so a single comparison shows who ran and in what order. The tests act from outside, by
 * changing the engine's state, sending messages to the hub's scene object or attaching the startup
 * script. Restarting the world quits the application and lets startup happen again.
 */
#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "foundation/lifecycle/InitializationScript.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Lifecycle : public testing::Test {
protected:
    // The returned action holds a pointer to the fixture, so it must not be called after the test
    // has ended.
    Base::Action Note(std::string mark) {
        return [this, mark] { ran += mark; };
    }

    Oskarn::Callback Answer(std::string mark) {
        // A plus sign after the mark tells that the callback was given a dictionary and not null.
        return [this, mark](const Base::DictionaryPtr& userData) { ran += userData ? mark + "+" : mark; };
    }

    std::string Send(std::string_view message, const std::string& argument = {}) {
        // The result of Find is used unchecked, so the hub's object must already be in the scene;
        // the tests ask for Oskarn::Instance() first.
        Motor::Scene::Instance().Find(Oskarn::ObjectName)->SendMessage(message, argument);
        // Reading and clearing in one step makes the result cover this message alone.
        return std::exchange(ran, {});
    }

    // Declared before the world and therefore destroyed after it, so a mark made during the
    // world's teardown still has a string to go to.
    std::string ran;
    Testing::World world;
    // The references come after the world because members are built in order, and the world has to
    // stand before the instances are fetched.
    Motor::Engine& engine = Motor::Engine::Instance();
    Motor::Application& application = Motor::Application::Instance();
};

TEST_F(Lifecycle, EventsArriveInOrderOfPriority) {
    Oskarn& hub = Oskarn::Instance();
    hub.RunOnPause(Note("last "), INT32_MAX);
    hub.RunOnPause(Note("save "), 10);
    // Subscribing directly counts as priority 0. Lower numbers run first and equal ones in order
    // of subscription, so "a " comes before the "b " added next.
    hub.OnPause += Note("a ");
    hub.RunOnPause(Note("b "), 0);
    hub.RunOnPause(Note("early "), -5);
    hub.OnResume += Note("resume ");
    hub.OnUnfocus += Note("blur ");
    hub.OnFocus += Note("focus ");
    hub.OnShutdown += Note("quit");
    hub.RunOnShutdown(Note("before "), -1);

    const Base::Action removed = Note("removed ");
    // Removal needs the same action and the same priority. 0 and 10 have other subscribers, which
    // must stay, while -7 has none.
    for (const int priority : {-7, 0, 10}) {
        hub.RunOnPause(removed, priority);
        hub.RunOnShutdown(removed, priority);
        hub.RemoveRunOnPause(removed, priority);
        hub.RemoveRunOnShutdown(removed, priority);
    }

    engine.SetFocused(false);
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.SetFocused(true);
    EXPECT_EQ(std::exchange(ran, {}), "blur early a b save last resume focus ");
    // Quitting runs the pause subscribers first and the shutdown ones after them, so whatever
    // saves at pause also saves at quit.
    world.Restart();
    EXPECT_EQ(ran, "early a b save last before quit");
}

TEST_F(Lifecycle, AnErrorAtPauseOrQuitDoesNotCostTheSave) {
    Oskarn& hub = Oskarn::Instance();
    const auto raise = [] { throw Base::IOError("broken"); };
    // The failing action is added ahead of the marking one at each priority, so a mark appears
    // only if the error stopped neither its own priority nor the later ones. Three priorities at
    // pause and three at shutdown make six errors.
    for (const int priority : {-1, 0, 10}) {
        hub.RunOnPause(raise, priority);
        hub.RunOnPause(Note("p"), priority);
        hub.RunOnShutdown(raise, priority);
        hub.RunOnShutdown(Note("q"), priority);
    }
    engine.Quit();
    EXPECT_EQ(ran, "pppqqq");
    EXPECT_EQ(world.TakeErrors().size(), 6u);
}

TEST_F(Lifecycle, LinksReachSubscribersWholeAndTheLogWithoutTheirQuery) {
    // Has to be set before the hub is fetched, because the hub takes over the launch link at that
    // point. The subscriber joins later and hears nothing of it.
    application.Launch.Url = "hearts://launch";
    Oskarn& hub = Oskarn::Instance();
    hub.OnHandleURL += [&](const std::string& url) { ran += url; };

    application.Launch.Url.reset();
    // A message without a link calls nobody and leaves the last handled one in place.
    EXPECT_EQ(Send("HandleURL"), "");
    EXPECT_EQ(hub.LastHandledURL, "hearts://launch");

    application.Launch.Url = "hearts://transfer?code=secret";
    EXPECT_EQ(Send("HandleURL"), "hearts://transfer?code=secret");
    EXPECT_EQ(hub.LastHandledURL, application.Launch.Url);
    // Subscribers need the full link, but the log gets it only up to the question mark, since the
    // query may carry credentials.
    EXPECT_TRUE(world.Logged("HandleURL(hearts://transfer)"));
    EXPECT_FALSE(world.Logged("secret"));
}

TEST_F(Lifecycle, NamedCallbacksRunPermanentFirstAndLatestFirst) {
    Oskarn& hub = Oskarn::Instance();
    const Oskarn::Callback first = Answer("a");
    // The flag true makes a callback run once only. It runs after the lasting ones, which go
    // latest first: b, a, then 1.
    hub.RegisterCallback("done", Answer("1"), true);
    hub.RegisterCallback("done", first, false);
    hub.RegisterCallback("done", Answer("b"), false);

    EXPECT_EQ(Send("NativeCallback", R"({"message": "other"})"), "");
    EXPECT_EQ(Send("NativeCallback", R"({"message": "done", "userData": {"x": 1}})"), "b+a+1+");
    // User data that isn't an object arrives as null, so no plus signs appear. The one-time
    // callback is already gone.
    EXPECT_EQ(Send("NativeCallback", R"({"message": "done", "userData": 3})"), "ba");
    hub.UnregisterCallback("done", first);
    EXPECT_EQ(Send("NativeCallback", R"({"message": "done"})"), "b");

    // The closing brace is missing, so the message can't be read and nobody is called.
    EXPECT_EQ(Send("NativeCallback", R"({"message": "done")"), "");
    world.TakeErrors();
}

TEST_F(Lifecycle, AOneShotCallbackIsSpentOnlyByACallThatSucceeds) {
    // The counter lives in the callback itself, so the hub has to keep the same callable between
    // attempts. A fresh copy for each call would throw every time.
    const std::string name = Oskarn::Instance().RegisterOneShotCallback([&, calls = 0](const auto&) mutable {
        if (++calls == 1)
            throw Base::IOError("broken");
        ran += "done";
    });
    EXPECT_THAT(name, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));

    // The first call throws and leaves the callback registered, the second succeeds and uses it
    // up, and the third finds nobody.
    for (const char* expected : {"", "done", ""})
        EXPECT_EQ(Send("NativeCallback", R"({"message": ")" + name + R"("})"), expected);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

// Stands in for the game's own component that waits for the end of startup. Describe binds the
// message name to the method, so that a message sent by name can find it.
struct Starter : Motor::Component {
    static void Describe(Base::TypeBuilder<Starter>& type) {
        type.Extends<Component>().Message("DoInitialization", &Starter::DoInitialization);
    }

    void DoInitialization() { Started(); }

    Base::Action Started;
};

class Startup : public Lifecycle {
protected:
    void LoadFirstScene() {
        Base::TypeRegistry::Instance().Add<Starter>();
        Starter& starter = world.Add<Starter>();
        // The action has to be in place before the script is attached, because attaching it runs
        // the whole startup and ends by sending the message to this object.
        starter.Started = Note("game");
        starter.Object().AddComponent<InitializationScript>();
    }

    StartupHooks& hooks = StartupHooks::Instance();
};

TEST_F(Startup, RunsItsStepsInOrderAndOnlyOnce) {
    application.Device.Name = "<unknown>";
    // The trailing space separates this mark from the next, as the hook below appends the name
    // without one. The name "<unknown>" counts as none, so the model is recorded.
    application.Device.Model = "model ";
    hooks = {.InitializeWebConnection = Note("web "),
             .InitializeReadingLogs = Note("logs "),
             .RecordDeviceNameAtLaunch = [&](const std::string& name) { ran += name; },
             .RecordDeviceIDAtLaunch = Note("id "),
             .InitializeDesignConsoleToggler = Note("console "),
             .InitializeAudio = Note("audio "),
             .ClearURLCache = Note("cache "),
             .CheckReachability = Note("probe "),
             .InitializeInventory = Note("inventory "),
             .InitializeCurrencies = Note("currencies ")};

    LoadFirstScene();
    // A second load must add nothing: neither the hooks nor the game's message run again.
    LoadFirstScene();

    EXPECT_EQ(ran, "web logs model id console audio cache probe inventory currencies game");
    for (const char* name : {"ThreadingUtilBehaviour", "Oskarn"})
        EXPECT_TRUE(Motor::Scene::Instance().Find(name)->SurvivesSceneLoads()) << name;
}

TEST_F(Startup, ADeviceWithoutANameGoesByItsModel) {
    for (const char* name : {"", "<unknown>", "Pixel"}) {
        // Startup runs once per application run, so without a restart only the first name would be
        // recorded. The instances are fetched anew after it.
        world.Restart();
        Motor::Application::Instance().Device = {.Name = name, .Model = "model"};
        StartupHooks::Instance().RecordDeviceNameAtLaunch = [this](const std::string& recorded) { ran += recorded; };
        LoadFirstScene();
        ran += ' ';
    }
    EXPECT_EQ(ran, "modelgame modelgame Pixelgame ");
}

TEST_F(Startup, AStepThatRaisesEndsItForGood) {
    // The error ends the sequence, so neither the cache step nor the game's message follows. The
    // second load doesn't try again, which is why only one error is logged.
    hooks.InitializeAudio = [] { throw Base::IOError("broken"); };
    hooks.ClearURLCache = Note("cache ");

    LoadFirstScene();
    LoadFirstScene();

    EXPECT_EQ(ran, "");
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

}  // namespace
}  // namespace Zarel::Util
