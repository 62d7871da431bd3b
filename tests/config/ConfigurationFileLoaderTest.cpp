/*
 * Takes a loader through the life of a game's data file: start from the built-in copy or the
 * cache, a newer revision announced by the backend, its download, and the next start. The fixture
 * plays the other parties, with a local server for downloads, a Backend that announces revisions,
 * and a world that can be restarted while server and backend go on. Downloads arrive as frames
 * pass, so tests wait for a revision to be installed, and step a few frames to show that nothing
 * happens. The last tests check the dialog shown without data, and the rules that tell which app
 * may use a file or a part of it.
 */
#include "config/loading/ConfigurationFileLoader.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "config/ConfigurationHooks.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/loading/Compatibility.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/web/WebRequest.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/notifications/NotificationCenter.h"
#include "script/EvaluatorVariables.h"
#include "support/config/Configuration.h"
#include "support/config/ConfigurationSigner.h"
#include "support/engine/HttpServer.h"
#include "support/engine/World.h"
#include "ui/dialogs/GUIDialog.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Zarel::Config {
namespace {

using Testing::ConfigurationSigner;
using testing::ElementsAre;
using testing::HasSubstr;
using Loader = ConfigurationFileLoader<>;

/// A game's data of that revision, whose value "Level" is the revision times ten.
std::string Revision(int revision, std::string_view more = "") {
    // Revision(2) gives {"revision": 2, "values": {"Level": 20}}. The extra text goes inside
    // "values", behind "Level", so it must begin with a comma.
    return R"({"revision": )" + std::to_string(revision) + R"(, "values": {"Level": )" + std::to_string(revision * 10) +
           std::string(more) + "}}";
}

/// The backend client as the loader sees it: an object and its app dictionary, over restarts.
struct Backend {
    struct Client : Base::Trackable {};

    // Empty while no client exists. A test resets or fills it to make the client go or come.
    std::optional<Client> Running;
    Base::DictionaryPtr App = std::make_shared<Base::Dictionary>();

    // Called whenever a world is set up. The hooks look at Running and App when they are called,
    // so later changes are seen without connecting again.
    void Connect() {
        ConfigurationHooks& hooks = ConfigurationHooks::Instance();
        hooks.BackendClient = [this] { return Running ? Util::ObjectIdentity(&*Running) : Util::ObjectIdentity(); };
        hooks.AppDictionary = [this] { return App; };
    }

    /// What the client does when an answer brings a new configuration.
    void Announce(std::string_view fileName, std::string_view entryJson) {
        // The entry is set before the notification is sent, because the loader looks it up on
        // hearing of it. Running must hold a client, as its address is sent along.
        App->Set(std::string(fileName), Testing::DictionaryOf(entryJson));
        Util::NotificationCenter::DefaultCenter().PostNotification(ConfigurationHooks::BackendLoadedNotification,
                                                                   &*Running);
    }
};

/// The server's answer to one path, which it holds back until the test lets it go.
class HeldAnswer {
public:
    // Called by the test while Answer runs for the server, hence the lock around the members they
    // share.
    void Hold(std::string path, Base::Bytes body) {
        const std::scoped_lock lock(mutex);
        heldPath = std::move(path);
        heldBody = std::move(body);
    }

    void Release() {
        {
            const std::scoped_lock lock(mutex);
            // Stays set, so a later request for the same path is answered without waiting.
            released = true;
        }
        changed.notify_all();
    }

    /// Whether the server has been given the answer to send.
    bool Given() {
        const std::scoped_lock lock(mutex);
        return given;
    }

    Motor::HttpResponse Answer(const Testing::HttpServer::Request& request) {
        std::unique_lock lock(mutex);
        // Also the answer before Hold is called, when the held path is still empty.
        if (request.Path != heldPath)
            return {.Status = 404};
        // Waiting gives up the lock, so Given and Release can run meanwhile. The condition also
        // covers a release that came before the request.
        changed.wait(lock, [this] { return released; });
        // Tells that the answer is on its way out, not that the loader has received it.
        given = true;
        return {.Status = 200, .Body = heldBody};
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::string heldPath;
    Base::Bytes heldBody;
    bool released = false;
    bool given = false;
};

// The parameter is the extension of the file and so its form: plist or JSON, plain or compressed.
// Members are destroyed from the last to the first, so the world goes before the backend and the
// server that its hooks and downloads use.
class ConfigurationFileLoaderTest : public testing::TestWithParam<std::string_view> {
protected:
    ConfigurationFileLoaderTest() { backend.Running.emplace(); }
    // The server cannot stop while it holds an answer.
    ~ConfigurationFileLoaderTest() override { held.Release(); }

    std::string Extension() const { return std::string(GetParam()); }
    std::string FullName() const { return "game." + Extension(); }
    std::string Url(int revision) const { return server.Url("/game-" + std::to_string(revision) + "." + Extension()); }

    /// Returns what it serves.
    Base::Bytes ServeRevision(int revision, std::string_view more = "") {
        // Formed by the shared signer, whose signatures each world is told to trust.
        Base::Bytes file = ConfigurationSigner::Shared().Form(Extension(), Revision(revision, more));
        server.Serve("/game-" + std::to_string(revision) + "." + Extension(), {.Status = 200, .Body = file});
        return file;
    }

    // Kept in a member as well, so that the world's setup can add it again after a restart.
    void Build(std::string_view json) {
        builtIn = ConfigurationSigner::Shared().Form(Extension(), json);
        Motor::Resources::AddFile(FullName(), Base::AsText(builtIn));
    }

    std::unique_ptr<Loader> MakeLoader() {
        // The loader replaces {0} by the revision. The second address is the one for test files.
        return std::make_unique<Loader>("game", Testing::ReaderFor(Extension()), server.Url("/game-{0}." + Extension()),
                                        server.Url("/test/game-{0}." + Extension()), &ConfigurationFile::Create<>,
                                        [this](const std::string& message, const std::string& title, const std::string&,
                                               const std::optional<std::string>&, Base::Delegate<void(bool)> onClose) {
                                            // Stands in for the dialog: notes what would be shown
                                            // and keeps the callback, so that a test can close it
                                            // when it likes.
                                            Shown.push_back(title + ": " + message);
                                            Close = std::move(onClose);
                                        });
    }

    // Uses -1 for no file, since 0 is a revision that a file can have.
    int InstalledRevision(const Loader& loader) const { return loader.Instance() ? loader.Instance()->Revision : -1; }

    [[nodiscard]] bool AwaitRevision(const Loader& loader, int revision) {
        return world.Await([&] { return InstalledRevision(loader) == revision; });
    }

    // Counts the lines that the observer in the world's setup logs, one for each notification that
    // a file was loaded.
    int Loaded() const { return static_cast<int>(std::ranges::count(world.Messages(), "loaded")); }

    // Declared before the server, whose handler refers to it, so that it is destroyed after the
    // server.
    HeldAnswer held;
    Testing::HttpServer server{[this](const Testing::HttpServer::Request& request) { return held.Answer(request); },
                               Testing::HttpServer::Security::Tls};
    Backend backend;
    Base::Bytes builtIn;
    std::vector<std::string> Shown;
    Base::Delegate<void(bool)> Close;
    // Runs while the fixture is being built, so what it uses must be declared above it.
    Testing::World world{[this] {
        ConfigurationSigner::Shared().Trust();
        server.Trust();
        backend.Connect();
        // Nothing has been built yet when the fixture starts. After a restart this puts the latest
        // built-in copy back.
        if (!builtIn.empty())
            Motor::Resources::AddFile(FullName(), Base::AsText(builtIn));
        Util::NotificationCenter::DefaultCenter().AddObserver(
            Util::ObjectIdentity::OfClass<ConfigurationFileLoaderTest>(),
            [](const Util::Notification&) { Motor::Log::Info("loaded"); }, Loader::LoadedNotification);
    }};
};

// Test names may hold only letters, digits and underscores, so "plist.gz" becomes "plist_gz".
INSTANTIATE_TEST_SUITE_P(Forms, ConfigurationFileLoaderTest, testing::Values("plist", "json", "plist.gz", "json.gz"),
                         [](const auto& info) { return Base::Replace(info.param, ".", "_"); });

TEST_P(ConfigurationFileLoaderTest, DownloadsANewerRevisionAndStartsFromItAfterARestart) {
    Build(Revision(1));
    auto loader = MakeLoader();
    const std::shared_ptr<ConfigurationFile> first = loader->InitializeConfigurationFile();
    EXPECT_EQ(first, ConfigurationFile::Instance());
    EXPECT_EQ(InstalledRevision(*loader), 1);
    EXPECT_EQ(Loaded(), 1);
    // With no entry for the file the backend is taken to name revision 0, which the built-in copy already beats.
    EXPECT_TRUE(server.Requests().empty());

    // A reserved name does not keep the rest from being published, at this start or the next.
    const Base::Bytes served = ServeRevision(2, R"(, "Math": {"PI": 3})");
    backend.Announce("game", R"({"revision": 2})");
    ASSERT_TRUE(AwaitRevision(*loader, 2));
    EXPECT_EQ(Util::EvaluatorVariables::Instance()["Level"], 20);
    EXPECT_EQ(Loaded(), 2);
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].Path, "/game-2." + Extension());
    // The cache holds the file just as it was served, so the next start can check it in the same
    // way as a download.
    EXPECT_EQ(Base::ReadFile(loader->CachedConfigPath()), served);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Configuration value Math.PI is not published")));

    // The same revision again is not downloaded.
    backend.Announce("game", R"({"revision": 2})");
    // Gives a request that should not be made the time to show up.
    world.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), 1);

    // The loader goes before the world it works in is restarted.
    loader.reset();
    world.Restart();
    loader = MakeLoader();
    loader->InitializeConfigurationFile();
    EXPECT_EQ(InstalledRevision(*loader), 2);
    EXPECT_EQ(Util::EvaluatorVariables::Instance()["Level"], 20);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Configuration value Math.PI is not published")));
    world.StepFrames(3);
    // Still the one request from before the restart. The backend's entry goes on naming revision
    // 2, and the cached file already is that.
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_P(ConfigurationFileLoaderTest, FallsBackToTheBuiltInCopyFromADamagedCache) {
    Build(Revision(1));
    ServeRevision(2);
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    backend.Announce("game", R"({"revision": 2})");
    ASSERT_TRUE(AwaitRevision(*loader, 2));
    const std::filesystem::path cache = loader->CachedConfigPath();
    // The undamaged bytes, from which each round makes its own damage, since a damaged cache is
    // deleted.
    const Base::Bytes good = Base::ReadFile(cache);
    loader.reset();

    for (const std::string_view damage : {"flipped", "cut short"}) {
        Base::Bytes bad = good;
        // Flips a single bit in the middle. The length stays right, so only a check of the content
        // can notice it.
        if (damage == "flipped")
            bad[bad.size() / 2] ^= 1;
        else
            bad.resize(bad.size() - 1);
        Base::WriteFileAtomically(cache, bad);
        world.Restart();
        // The entry would still name revision 2, and the loader, back at 1, would fetch it again.
        backend.App->Remove("game");
        loader = MakeLoader();
        loader->InitializeConfigurationFile();
        EXPECT_EQ(InstalledRevision(*loader), 1) << damage;
        // Deleted, so that the next start does not stumble over it again.
        EXPECT_FALSE(Base::FileExists(cache)) << damage;
        loader.reset();
        world.TakeErrors();
    }
    // The built-in copy was there each time, so the player is never told that data is missing.
    EXPECT_TRUE(Shown.empty());
}

TEST_P(ConfigurationFileLoaderTest, ShowsAnErrorUntilAFileArrives) {
    auto loader = MakeLoader();
    // Without a client, starting up can't set off a download.
    backend.Running.reset();
    EXPECT_EQ(loader->InitializeConfigurationFile(), nullptr);
    EXPECT_THAT(world.TakeErrors(), ElementsAre("No valid game. This is a very serious error!"));
    EXPECT_THAT(Shown, ElementsAre("No Game Data: Critical error. Connect to the internet and try again."));
    // Empties Close before calling it, because the call shows the dialog again and so stores a new
    // callback in Close. The second entry in Shown is that dialog.
    std::exchange(Close, {})(true);
    EXPECT_EQ(Shown.size(), 2);

    // Without a client nothing is asked; once there is one, the first announcement fetches whatever it names.
    loader->CheckRevisionAndDownloadNewConfigIfNecessary(false);
    world.StepFrames(3);
    EXPECT_TRUE(server.Requests().empty());
    backend.Running.emplace();
    // Revision 0 is no newer than what a missing entry stands for, but without a file installed it
    // is fetched all the same.
    ServeRevision(0);
    // The backend has no entry for the file, so revision 0 is asked for.
    loader->DownloadCurrentRevisionAgain();
    ASSERT_TRUE(AwaitRevision(*loader, 0));
    EXPECT_EQ(server.Requests().at(0).Path, "/game-0." + Extension());
    // Now that there is a file, closing the dialog neither shows it again nor leaves a new
    // callback.
    std::exchange(Close, {})(true);
    EXPECT_EQ(Shown.size(), 2);
    EXPECT_FALSE(Close);
}

// For behavior that does not depend on the form of the file. A fixture of its own lets these tests
// run once, with JSON, instead of four times.
class ConfigurationFileLoaderOneFormTest : public ConfigurationFileLoaderTest {};

INSTANTIATE_TEST_SUITE_P(OneForm, ConfigurationFileLoaderOneFormTest, testing::Values("json"));

TEST_P(ConfigurationFileLoaderOneFormTest, TakesTheAddressThatTheBackendGivesIfItIsOnTheWeb) {
    Build(Revision(1));
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    server.Serve("/elsewhere/a+b.json", {.Status = 200, .Body = ConfigurationSigner::Shared().Json(Revision(3))});
    // A wrong scheme, a missing host, and a wrong scheme in front of a host that does answer.
    for (const std::string& refused : {std::string("file:///etc/passwd"), std::string("https:///elsewhere/a b.json"),
                                       "ftp://" + server.Host() + "/elsewhere/a b.json"}) {
        backend.Announce("game", R"({"revision": 3, "url": ")" + refused + R"("})");
        world.StepFrames(3);
        EXPECT_THAT(world.Messages(Motor::LogLevel::Warning).back(), HasSubstr("not an http or https address"));
    }
    // The refused address is not replaced by the usual one: nothing at all is requested, not even
    // /game-3.json.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(InstalledRevision(*loader), 1);

    // Spaces become plus signs, as the backend's addresses expect.
    backend.Announce("game", R"({"revision": 3, "url": ")" + server.Url("/elsewhere/a b.json") + R"("})");
    ASSERT_TRUE(AwaitRevision(*loader, 3));
}

TEST_P(ConfigurationFileLoaderOneFormTest, ComparesOnlyTheRevisionThatTheBackendNames) {
    Build(Revision(5));
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    // The same revision as the built-in copy, so there is nothing to fetch.
    backend.Announce("game", R"({"revision": 5})");
    world.StepFrames(3);
    EXPECT_TRUE(server.Requests().empty());

    // What the file says of itself is not compared: the one announced as 6 calls itself 4, and stays.
    server.Serve("/game-6.json", {.Status = 200, .Body = ConfigurationSigner::Shared().Json(Revision(4))});
    backend.Announce("game", R"({"revision": 6})");
    ASSERT_TRUE(AwaitRevision(*loader, 4));
    EXPECT_EQ(Loaded(), 2);

    // A test file is installed whatever its revision; a download that fails, or is not valid, changes nothing.
    server.Serve("/test/game-2.json", {.Status = 200, .Body = ConfigurationSigner::Shared().Json(Revision(2))});
    // The second argument chooses the address: true asks for /test/game-2.json, false for the
    // usual /game-9.json.
    loader->DownloadTestData(2, true);
    ASSERT_TRUE(AwaitRevision(*loader, 2));
    const Base::Bytes nine = ConfigurationSigner::Shared().Json(Revision(9));
    // Without its first byte the file no longer matches what was signed.
    server.Serve("/game-9.json", {.Status = 200, .Body = Base::Bytes(nine.begin() + 1, nine.end())});
    loader->DownloadTestData(9, false);
    // Nothing is served for revision 8, so this download fails.
    loader->DownloadTestData(8, false);
    // The four are 6, the test file 2, and the two that must come to nothing, 9 and 8.
    ASSERT_TRUE(world.Await([&] { return server.Requests().size() == 4; }));
    world.StepFrames(3);
    EXPECT_EQ(InstalledRevision(*loader), 2);
    const auto cached = Base::ReadFile(loader->CachedConfigPath());
    // Revision(2) is exactly 40 characters long, so this compares its whole text and leaves out
    // what the signer put behind it.
    EXPECT_EQ(std::string(Base::AsText(cached)).substr(0, 40), Revision(2).substr(0, 40));
    world.TakeErrors();
}

TEST_P(ConfigurationFileLoaderOneFormTest, ReloadsTheBuiltInCopyOnlyIfItIsValid) {
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    ServeRevision(3);
    backend.Announce("game", R"({"revision": 3})");
    ASSERT_TRUE(AwaitRevision(*loader, 3));
    world.TakeErrors();

    // No built-in copy has been added yet, so the downloaded revision stays.
    loader->ReloadBuiltinConfig();
    EXPECT_EQ(InstalledRevision(*loader), 3);
    Build(Revision(1));
    // Takes the place of the valid copy that Build has just added. The whole one is still in
    // builtIn for the next step.
    Motor::Resources::AddFile(FullName(), Base::AsText(Base::Bytes(builtIn.begin(), builtIn.end() - 1)));
    loader->ReloadBuiltinConfig();
    EXPECT_EQ(InstalledRevision(*loader), 3);
    EXPECT_TRUE(Base::FileExists(loader->CachedConfigPath()));
    Motor::Resources::AddFile(FullName(), Base::AsText(builtIn));
    loader->ReloadBuiltinConfig();
    // Reloading goes back from 3 to 1: a valid built-in copy is installed even if it is older.
    EXPECT_EQ(InstalledRevision(*loader), 1);
    // The cache comes first at a start, so leaving it would bring revision 3 back. The failed
    // reload above kept it for the same reason: 3 was still in use.
    EXPECT_FALSE(Base::FileExists(loader->CachedConfigPath()));

    // Custom data goes in unchecked; none unloads the file without a word.
    const int loaded = Loaded();
    // The rule "a:" would have a downloaded file turned away.
    loader->LoadCustomData(Testing::DictionaryOf(R"({"revision": 7, "values": {}, "compatibility": "a:"})"));
    EXPECT_EQ(InstalledRevision(*loader), 7);
    // Also withdraws the values that the file had published, so "Level" is gone.
    loader->LoadCustomData(nullptr);
    EXPECT_EQ(ConfigurationFile::Instance(), nullptr);
    EXPECT_FALSE(Util::EvaluatorVariables::Instance().HasVariable("Level"));
    // One notification for the custom data and none for the unloading.
    EXPECT_EQ(Loaded(), loaded + 1);
}

TEST_P(ConfigurationFileLoaderOneFormTest, DropsWhatThisAppMayNotUse) {
    // This app counts as "i". The letters before the colon are not a set to choose from: "ia:"
    // does not include it, so "dropped" goes. The rule "-9999" ends below the app's version.
    Build(R"({"revision": 1, "values": {"kept": 1, "dropped": {"compatibility": "ia:", "x": 1}},
              "inventory": [{"type": "generic", "id": "old", "compatibility": "a:"},
                            {"type": "generic", "id": "older", "compatibility": "-9999"},
                            {"type": "generic", "id": "hat", "compatibility": "i:"}]})");
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    ASSERT_EQ(InstalledRevision(*loader), 1);
    EXPECT_TRUE(loader->Instance()->DefinesValue("kept"));
    // A point leads into a nested dictionary, so this asks for "x" inside "dropped".
    EXPECT_FALSE(loader->Instance()->DefinesValue("dropped.x"));
    const InventoryItemDatabase& inventory = *loader->Instance()->Inventory;
    EXPECT_EQ(inventory.Count(), 1);
    EXPECT_NE(inventory.Get("hat"), nullptr);

    // A whole file that this app may not use counts as none.
    server.Serve(
        "/game-2.json",
        {.Status = 200, .Body = ConfigurationSigner::Shared().Json(R"({"revision": 2, "compatibility": "20000-"})")});
    backend.Announce("game", R"({"revision": 2})");
    ASSERT_TRUE(world.Await([&] { return !server.Requests().empty(); }));
    // The arrival of the request does not show that the answer was handled. The message does, so
    // the revision is checked only after it.
    ASSERT_TRUE(world.Await([&] { return world.Logged("compatibility check failed: 20000-"); }));
    EXPECT_EQ(InstalledRevision(*loader), 1);

    // Only a text is a rule, at the root as below it.
    server.Serve(
        "/game-3.json",
        {.Status = 200, .Body = ConfigurationSigner::Shared().Json(R"({"revision": 3, "compatibility": 100})")});
    backend.Announce("game", R"({"revision": 3})");
    ASSERT_TRUE(AwaitRevision(*loader, 3));
    world.TakeErrors();
}

TEST_P(ConfigurationFileLoaderOneFormTest, DropsADownloadThatANewerOneOvertook) {
    Build(Revision(1));
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    // The server will hold this answer back, so revision 3 can arrive while 2 is still under way.
    held.Hold("/game-2.json", ConfigurationSigner::Shared().Json(Revision(2)));
    backend.Announce("game", R"({"revision": 2})");
    // Makes sure that 2 has been asked for before 3 is announced. Otherwise only 3 might be
    // fetched, and nothing would be overtaken.
    ASSERT_TRUE(world.Await([&] { return server.Requests().size() == 1; }));
    const Base::Bytes three = ServeRevision(3);
    backend.Announce("game", R"({"revision": 3})");
    ASSERT_TRUE(AwaitRevision(*loader, 3));

    // One thread receives every answer, so the held one is in before that to a request sent after it is given.
    held.Release();
    ASSERT_TRUE(world.Await([&] { return held.Given(); }));
    server.Serve("/later", Testing::HttpServer::Ok(""));
    const std::shared_ptr<Motor::WebRequest> later = Motor::WebRequest::Get(server.Url("/later"));
    ASSERT_TRUE(world.Await([&] { return later->IsDone(); }));
    // Receiving is not installing: these frames would let a late answer take effect.
    world.StepFrames(3);
    EXPECT_EQ(InstalledRevision(*loader), 3);
    // Once for the built-in copy and once for revision 3.
    EXPECT_EQ(Loaded(), 2);
    // A dropped answer must not reach the cache either, or the next start would go back to
    // revision 2.
    EXPECT_EQ(Base::ReadFile(loader->CachedConfigPath()), three);

    // Forced, the same answer is taken.
    loader->DownloadTestData(2, false);
    ASSERT_TRUE(AwaitRevision(*loader, 2));
    EXPECT_EQ(Loaded(), 3);
}

TEST_P(ConfigurationFileLoaderOneFormTest, StartsFromTheCacheEvenWhenTheBuiltInCopyIsNewer) {
    Build(Revision(1));
    ServeRevision(2);
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    backend.Announce("game", R"({"revision": 2})");
    ASSERT_TRUE(AwaitRevision(*loader, 2));
    loader.reset();

    // An update of the app brings revision 5, but what was downloaded stays in force until the backend names another.
    Build(Revision(5));
    // Adds the new built-in copy to the restarted world, while the cache on disk and the backend's
    // entry remain.
    world.Restart();
    loader = MakeLoader();
    loader->InitializeConfigurationFile();
    EXPECT_EQ(InstalledRevision(*loader), 2);
    world.StepFrames(3);
    // The backend still names 2, and that is installed, so nothing is asked for again.
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_P(ConfigurationFileLoaderOneFormTest, HearsTheBackendFromAnyThread) {
    Build(Revision(1));
    auto loader = MakeLoader();
    loader->InitializeConfigurationFile();
    ServeRevision(2);
    // Set here instead of through Announce, so that only the notification comes from another
    // thread.
    backend.App->Set("game", Testing::DictionaryOf(R"({"revision": 2})"));
    std::thread([&] {
        Util::NotificationCenter::DefaultCenter().PostNotification(ConfigurationHooks::BackendLoadedNotification,
                                                                   &*backend.Running);
    }).join();
    // The thread has been joined, so the notification is certainly out. No frame has passed since,
    // which shows that the request is left to the main thread and not made by the sender.
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_TRUE(AwaitRevision(*loader, 2));

    // Only the main thread installs.
    std::thread([&] { EXPECT_THROW(loader->SetInstance(nullptr), Base::InvalidOperationError); }).join();
    EXPECT_EQ(InstalledRevision(*loader), 2);
}

TEST(ConfigurationFileLoaderDialogTest, ShowsTheErrorInADialogThatComesBack) {
    Testing::World world;
    // Given no function for showing errors, so the loader uses its own dialog.
    Loader loader("game", std::make_unique<JSONConfigurationFileReader>(), "https://example.invalid/{0}", "");
    loader.InitializeConfigurationFile();
    world.TakeErrors();
    // The dialog is looked for only after a step.
    world.Step();
    // Searches anew each time, since dismissing a dialog brings up another and an earlier result
    // would be out of date.
    const auto dialogs = [] { return Motor::Scene::Instance().FindComponents<Util::GUIDialog>(); };
    ASSERT_EQ(dialogs().size(), 1);
    EXPECT_EQ(dialogs()[0]->Title, "No Game Data");
    EXPECT_EQ(dialogs()[0]->OK, "OK");
    EXPECT_FALSE(dialogs()[0]->Cancel);
    dialogs()[0]->Dismiss(Util::GUIDialog::Result::Yes);
    world.StepFrames(2);
    // One again, not two: the dismissed dialog is gone and its successor has come, because there
    // is still no data.
    EXPECT_EQ(dialogs().size(), 1);
}

TEST(CompatibilityTest, ReadsVersionsAndRules) {
    Testing::World world;
    Motor::Application::Instance().Version = "1.2.3";
    // A version becomes major * 10000 + minor * 100 + patch, so 1.2.3 is 10203. Missing or
    // unreadable parts count as 0, and a fourth part is ignored.
    for (const auto& [text, number] : std::vector<std::pair<std::string_view, int>>{
             {"1.2.3", 10203}, {"2.5", 20500}, {"1.2.3.4", 10203}, {"", 0}, {"1.x.3", 10003}, {"99999.0.0", 999990000}})
        EXPECT_EQ(Compatibility::ParseAppVersionNumber(text), number) << text;
    // The product does not fit in an int and stops at the largest one instead of turning negative.
    EXPECT_EQ(Compatibility::ParseAppVersionNumber("2147483647.0.0"), std::numeric_limits<int>::max());

    // The app is 10203 on platform "i". Either end of a range may be left open, and both ends
    // belong to it, so "-10203" holds. With three numbers the range does not end at the second:
    // 10000 to 10100 would leave out 10203. A rule that can't be read fails, but an empty one
    // holds.
    for (const auto& [rule, holds] : std::vector<std::pair<std::string_view, bool>>{{"i:10000-", true},
                                                                                    {"a:", false},
                                                                                    {"ai:0-99999", false},
                                                                                    {"10300-", false},
                                                                                    {"-10203", true},
                                                                                    {"10203", true},
                                                                                    {"10202", false},
                                                                                    {"x", false},
                                                                                    {"", true},
                                                                                    {"i:", true},
                                                                                    {":10203-10203", true},
                                                                                    {"10000-10100-10300", true},
                                                                                    {"10000-x", false}})
        EXPECT_EQ(Compatibility::CheckCompatibility(rule), holds) << rule;
}

TEST(CompatibilityTest, RemovesEveryDictionaryWhoseRuleFails) {
    Testing::World world;
    // Two failing entries stand side by side in the list, so removing one must not skip the next.
    // The number at the root is no rule, as only a text is, and it stays as an ordinary value.
    const Base::DictionaryPtr root = Testing::DictionaryOf(R"({"keep": {"compatibility": "i:", "a": 1},
        "gone": {"compatibility": "a:"}, "compatibility": 5,
        "list": [{"compatibility": "a:"}, {"compatibility": "a:"}, 3, [{"compatibility": "a:"}, {"b": 2}],
                 {"inner": {"compatibility": "a:"}, "c": 3}]})");
    Compatibility::RemoveIncompatibleDictionaries(*root);
    // Compared as JSON text, so the order and nesting of what is left count too.
    EXPECT_EQ(Util::JsonExtensions::ToJson(*root),
              Util::JsonExtensions::ToJson(*Testing::DictionaryOf(R"({"keep": {"compatibility": "i:", "a": 1},
        "compatibility": 5, "list": [3, [{"b": 2}], {"c": 3}]})")));

    // A tree that holds itself ends at the depth limit.
    const Base::DictionaryPtr loop = Testing::DictionaryOf("{}");
    loop->Set("self", loop);
    EXPECT_THROW(Compatibility::RemoveIncompatibleDictionaries(*loop), Base::FormatError);
    // The dictionary holds a shared pointer to itself and would never be freed unless the circle
    // is broken.
    loop->Remove("self");
}

}  // namespace
}  // namespace Zarel::Config
