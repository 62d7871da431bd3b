#include "console/screens/DesignConsoleLoggingScreen.h"
#include "support/console/ConsoleFixture.h"
#include "ui/RegisterTypes.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Zarel::Util::DesignConsole {
namespace {

using Log = DesignConsoleLoggingScreen;

/// Other threads log while the screen draws, builds its list and is cleared: nothing is lost but what the screen's own
/// drawing drops, and nothing is read while it changes.
TEST(LoggingThreads, WorkersLogWhileTheScreenDrawsAndClears) {
    Testing::ConsoleFixture console([] { Ui::RegisterTypes(); });
    Log::SetReadingLogs(true);
    console.Open(std::make_shared<DesignConsoleScreen>("Root")).PushScreen(std::make_shared<Log>());

    std::atomic<bool> stop = false;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 3; ++worker)
        workers.emplace_back([&stop, worker] {
            for (int line = 0; !stop; ++line)
                Motor::Log::Info("worker " + std::to_string(worker) + " line " + std::to_string(line % 50));
        });
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 20 == 19)
            Log::ClearLogs();
        console.world.Step();
    }
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_LE(Log::CollectedLogs().size(), Log::MaxLogs);

    // Once the workers have stopped, the next pass lists what they left.
    Log::ClearLogs();
    Motor::Log::Info("last");
    console.world.Step();
    EXPECT_TRUE(console.gui.Shows("last"));
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
