/*
 * Checks that log lines reach listeners and standard error as they should, from one thread or
 * several. Journal is the listener that collects entries under a lock, and the fixture turns the
 * echo off so that only the echo test prints. Tests add the listener themselves, then compare the
 * collected entries with what they logged.
 */
#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include <mutex>
#include <thread>

namespace Motor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Keeps what it is told, from whichever thread tells it.
class Journal {
public:
    void Record(const LogEntry& entry) {
        const std::scoped_lock lock(mutex);
        entries.push_back(entry);
    }

    // Returns a copy made under the lock, so a caller can go through it while other threads still
    // record.
    std::vector<LogEntry> Entries() const {
        const std::scoped_lock lock(mutex);
        return entries;
    }

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

class LogTest : public testing::Test {
protected:
    LogTest() { Log::SetEcho(Log::Echo::Nothing); }

    // Members are built before the constructor's body runs, so the services exist by the time it
    // calls Log.
    const Base::Services services;
    Journal journal;
    const Log::Listener listener{&journal, &Journal::Record};
};

TEST_F(LogTest, EveryLevelReachesTheListenersWithItsOriginAndAnAssertionGoesOn) {
    Log::AddListener(listener);
    Log::Info("dealt");
    Log::Warning("slow");
    Log::Error("lost");
    Log::Assertion("impossible");
    // Guard turns an exception into a logged entry and false. A call that does not throw returns
    // true and logs nothing, which is why the journal ends with five entries.
    EXPECT_FALSE(Log::Guard([] { throw Base::IOError("disk gone"); }));
    EXPECT_TRUE(Log::Guard([] {}));

    std::vector<std::pair<LogLevel, std::string>> seen;
    for (const LogEntry& entry : journal.Entries())
        seen.emplace_back(entry.Level, entry.Message);
    EXPECT_THAT(seen, ElementsAre(std::pair(LogLevel::Information, "dealt"), std::pair(LogLevel::Warning, "slow"),
                                  std::pair(LogLevel::Error, "lost"), std::pair(LogLevel::Assertion, "impossible"),
                                  testing::Pair(LogLevel::Exception, HasSubstr("disk gone"))));
    EXPECT_THAT(journal.Entries().front().Origin, HasSubstr("LogThreadsTest.cpp:"));

    // A new Listener made from the same object and method equals the registered one, so it is
    // enough to remove it.
    Log::RemoveListener(Log::Listener(&journal, &Journal::Record));
    Log::Info("unheard");
    EXPECT_EQ(journal.Entries().size(), 5);
}

TEST_F(LogTest, AListenerThatLogsOrFailsIsNotCalledForItsOwnLines) {
    int calls = 0;
    // This listener both logs and throws while being called. Neither line comes back to it, which
    // would recurse without end, and neither reaches the journal.
    Log::AddListener([&](const LogEntry&) {
        ++calls;
        Log::Warning("echoed");
        throw Base::InvalidOperationError("listener broke");
    });
    Log::AddListener(listener);

    Log::Info("once");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(journal.Entries().size(), 1);
    EXPECT_EQ(journal.Entries()[0].Message, "once");
}

TEST_F(LogTest, TheEchoPrintsProblemsOrEverything) {
    const auto printed = [](Log::Echo echo) {
        Log::SetEcho(echo);
        testing::internal::CaptureStderr();
        Log::Info("fine");
        Log::Warning("odd");
        Log::Error("bad");
        return testing::internal::GetCapturedStderr();
    };

    EXPECT_EQ(printed(Log::Echo::Nothing), "");
    EXPECT_EQ(printed(Log::Echo::Problems), "warning: odd\nerror: bad\n");
    EXPECT_EQ(printed(Log::Echo::Everything), "info: fine\nwarning: odd\nerror: bad\n");
}

TEST_F(LogTest, ThreadsWriteAtOnceAndNoLineIsLost) {
    constexpr int Threads = 4;
    constexpr int Lines = 200;
    Log::AddListener(listener);
    {
        // The jthreads join when the block ends, so all writers are done before the entries are
        // counted: 5 threads of 200 lines make 1,000.
        std::vector<std::jthread> writers;
        for (int thread = 0; thread < Threads; ++thread)
            writers.emplace_back([] {
                for (int line = 0; line < Lines; ++line)
                    Log::Info("line");
            });
        for (int line = 0; line < Lines; ++line)
            Log::Error("main");
    }
    EXPECT_EQ(journal.Entries().size(), (Threads + 1) * Lines);
}

}  // namespace
}  // namespace Motor
