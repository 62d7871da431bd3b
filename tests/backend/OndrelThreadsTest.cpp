/*
 * Checks that the client can be read and asked for exchanges from a second thread while the main
 * thread replaces its configuration. The reader loops over the app dictionary and the
 * configuration id; the main thread has the server answer with configurations 2, 3 and 4 in turn
 * and awaits each. The id equals the value under "k", so both threads can tell how far things have
 * come.
 */
#include "backend/Ondrel.h"

#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "support/backend/BackendFakes.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Zarel::Ondrel {
namespace {

constexpr char Passphrase[] = "p";

Base::Bytes Enciphered(int value) {
    return Testing::EncipheredAppConfig(
        {{"app", std::make_shared<Base::Dictionary>(Base::Dictionary{{"k", std::int32_t{value}}})}}, Passphrase);
}

TEST(OndrelThreads, AnyThreadReadsTheConfigurationAndAsksForExchangesWhileAnswersReplaceIt) {
    Testing::World world([] { Platform::Settings::Instance().Set("backendPassphrase", Passphrase); });
    Testing::BackendServer server;
    ::Zarel::Util::ThreadingUtil::Instance();
    server.Answer({.AppConfig = std::pair(1u, Enciphered(1))});
    Ondrel::Initialize(Passphrase, Testing::DefaultAppConfigAsset(Enciphered(0)), "", "", "hearts", "release",
                       AppStore::Google, 1);
    Ondrel& ondrel = *Ondrel::Instance();

    std::atomic<bool> stop = false;
    // The reader alone writes this, so loading, comparing and storing in separate steps loses no
    // update.
    std::atomic<int> highest = 0;
    std::thread reader([&] {
        for (int asked = 0; !stop; ++asked) {
            // Each is handed to the main thread.
            if (asked == 0)
                ondrel.Send();
            else if (asked == 1)
                ondrel.Pause();
            else if (asked == 2)
                ondrel.Resume();
            if (const Base::DictionaryPtr app = ondrel.GetAppDictionary())
                highest = std::max(highest.load(), app->At("k").To<int>());
            static_cast<void>(ondrel.AppConfigID());
        }
    });

    const auto ended = [&world] {
        return std::ranges::count_if(world.Messages(),
                                     [](const std::string& line) { return line.starts_with("Client disconnected"); });
    };
    for (int answer = 2; answer <= 4; ++answer) {
        server.Answer({.AppConfig = std::pair(static_cast<std::uint32_t>(answer), Enciphered(answer))});
        // An exchange under way may still bring the one before.
        auto seen = ended();
        // This request may be answered with the previous configuration. So whenever the number of
        // ended exchanges grows and the id is still not the expected one, the wait asks again.
        ondrel.Send();
        ASSERT_TRUE(world.Await([&] {
            if (const auto now = ended(); now > seen) {
                seen = now;
                ondrel.Send();
            }
            return ondrel.AppConfigID() == answer;
        }));
    }
    // The reader must be seen to reach the last configuration before it is stopped, and joined
    // before the locals it refers to go away.
    ASSERT_TRUE(world.Await([&] { return highest == 4; }));
    stop = true;
    reader.join();
    EXPECT_EQ(ondrel.AppConfigID(), 4);
}

}  // namespace
}  // namespace Zarel::Ondrel
