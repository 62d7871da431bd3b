/*
 * Exercises the blocking wait of OndrelRequest, which a worker may use while the main thread
 * drives the exchange. BlockOnWorker starts the wait on a second thread, runs frames here until it
 * returns and joins the worker, after which the tests read the request's state.
 */
#include "backend/Ondrel.h"
#include "backend/transport/OndrelRequest.h"
#include "foundation/threading/ThreadingUtil.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Zarel::Ondrel::Util {
namespace {

class OndrelRequestThreadsTest : public testing::Test {
protected:
    OndrelRequestThreadsTest() { ::Zarel::Util::ThreadingUtil::Instance(); }  // which takes this thread as the main one

    /// Has a worker wait for the request while this thread runs frames, until the wait has returned.
    [[nodiscard]] bool BlockOnWorker(OndrelRequest& request, int millisecondsTimeout) {
        // Atomic, because the worker writes it while this thread polls it.
        std::atomic<bool> returned = false;
        std::thread worker([&] {
            request.BlockUntilRequestFinishes(millisecondsTimeout);
            returned = true;
        });
        // Frames have to run before the join: the exchange advances on this thread, so joining
        // first would leave both threads waiting for each other.
        const bool awaited = world.Await([&returned] { return returned.load(); });
        worker.join();
        return awaited;
    }

    static std::string Url(std::string_view path) { return "https://" + Ondrel::HostName() + std::string(path); }

    // Members are destroyed in reverse order, so the server goes before the world.
    Testing::World world;
    Testing::BackendServer server;
};

TEST_F(OndrelRequestThreadsTest, AWorkerWaitsForTheExchangeThatTheMainThreadRuns) {
    server.Serve("/blocking", {.Status = 200, .Body = Base::ToBytes("answer")});
    OndrelRequest request(nullptr, Url("/blocking"), Base::ToBytes("body"));
    // Waiting here would hold up the very thread that has to finish the exchange, so the call
    // throws instead.
    EXPECT_THAT([&request] { request.BlockUntilRequestFinishes(0); },
                testing::ThrowsMessage<Base::InvalidOperationError>(
                    "BlockUntilRequestFinishes must not be called from the main thread."));

    ASSERT_TRUE(BlockOnWorker(request, 0));
    EXPECT_TRUE(request.Done());
    EXPECT_EQ(request.Text(), "answer");

    ASSERT_TRUE(BlockOnWorker(request, 0)) << "done already";
    TestServer prepared({TestResponse(Base::ToBytes("prepared"), {}, {})});
    OndrelRequest fromTestServer(&prepared, Url("/blocking"), {});
    ASSERT_TRUE(BlockOnWorker(fromTestServer, 0));
    EXPECT_FALSE(fromTestServer.Done()) << "a test server's answer is only taken by running the request";
    // The one request is from the first wait: the second found its request done, and the third
    // belonged to the prepared server.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(OndrelRequestThreadsTest, AWaitThatRunsOutAbandonsTheExchange) {
    // With the server stalled, the wait of one millisecond runs out before an answer.
    server.Stall();
    auto request = std::make_unique<OndrelRequest>(nullptr, Url("/sessionControl"), Base::Bytes{});
    ASSERT_TRUE(BlockOnWorker(*request, 1));
    EXPECT_FALSE(request->Done());

    // The caller may drop it now: nothing on the main thread still uses it.
    request.reset();
    world.StepFrames(3);
}

}  // namespace
}  // namespace Zarel::Ondrel::Util
