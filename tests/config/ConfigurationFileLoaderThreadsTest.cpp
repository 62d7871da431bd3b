/*
 * Runs a configuration loader against a local HTTP server while a second thread posts the
 * notification that the backend client is loaded. The built-in file carries revision 1 and the
 * server holds revision 2, so an instance at revision 2 shows that the loader heard the post and
 * downloaded. The same burst of posts then runs again while the loader is destroyed.
 */
#include "config/ConfigurationHooks.h"
#include "config/loading/ConfigurationFileLoader.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "engine/resources/Resources.h"
#include "foundation/notifications/NotificationCenter.h"
#include "support/config/Configuration.h"
#include "support/config/ConfigurationSigner.h"
#include "support/engine/HttpServer.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

#include <thread>

namespace Zarel::Config {
namespace {

struct Client : Base::Trackable {};

// The backend client announces its configurations from its own thread, while the main thread goes on with frames and
// may drop the loader at any moment.
TEST(ConfigurationFileLoaderThreadsTest, HearsTheBackendFromAnotherThreadAndOutlivesNoLoader) {
    const Testing::ConfigurationSigner& signer = Testing::ConfigurationSigner::Shared();
    Testing::HttpServer server;
    server.Serve("/game-2.json", {.Status = 200, .Body = signer.Json(R"({"revision": 2, "values": {}})")});
    Testing::World world;
    signer.Trust();
    Client client;
    // The revision named here fills the placeholder in the loader's address: "/game-{0}.json"
    // becomes "/game-2.json", the one path the server answers.
    const Base::DictionaryPtr app = Testing::DictionaryOf(R"({"game": {"revision": 2}})");
    ConfigurationHooks::Instance().BackendClient = [&client] { return Util::ObjectIdentity(&client); };
    ConfigurationHooks::Instance().AppDictionary = [app] { return app; };
    Motor::Resources::AddFile("game.json", Base::AsText(signer.Json(R"({"revision": 1, "values": {}})")));

    auto loader = std::make_unique<ConfigurationFileLoader<>>("game", std::make_unique<JSONConfigurationFileReader>(),
                                                              server.Url("/game-{0}.json"), "");
    loader->InitializeConfigurationFile();
    // The client's address goes out as the sender, matching the identity that the BackendClient
    // hook returns.
    const auto announce = [&client] {
        for (int times = 0; times < 20; ++times)
            Util::NotificationCenter::DefaultCenter().PostNotification(ConfigurationHooks::BackendLoadedNotification,
                                                                       &client);
    };
    std::thread first(announce);
    EXPECT_TRUE(world.Await([&] { return loader->Instance()->Revision == 2; }));
    first.join();

    // What is still queued when the loader goes is dropped with it.
    std::thread second(announce);
    // Two frames let some posts arrive first; the reset may then fall in the middle of the burst.
    world.StepFrames(2);
    loader.reset();
    // The join must come before the client leaves scope, because the lambda holds it by reference.
    second.join();
    world.StepFrames(2);
}

}  // namespace
}  // namespace Zarel::Config
