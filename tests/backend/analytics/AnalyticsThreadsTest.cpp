/*
 * Two threads log numbered events through the static AnalyticsManager while the main thread sets
 * its analytics instance, and a recording back end then shows whether events were lost or changed
 * order. The event name carries the logger and a running number, so order is checked per logger;
 * how the two interleave is left open.
 */
#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "support/platform/RecordingAnalytics.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

namespace {

using namespace Zarel::Analytics;

TEST(AnalyticsThreads, NoEventIsLostOrOvertakenWhileTheBackEndIsSet) {
    constexpr int Events = 2000;
    constexpr int Loggers = 2;
    auto& sdk = Testing::RecordingAnalytics::Install();
    std::latch underWay(Loggers);
    std::vector<std::jthread> threads;
    for (int logger = 0; logger < Loggers; ++logger)
        threads.emplace_back([&, logger] {
            for (int number = 0; number < Events; ++number) {
                AnalyticsManager::LogEvent({AnalyticsTarget::Firebase, fmt::format("{} {}", logger, number)});
                EXPECT_EQ(AnalyticsManager::GetState(), AnalyticsState::Running);
                // The latch opens once both loggers have logged 201 events, numbers 0 to 200, so
                // the instance is set in mid-stream.
                if (number == Events / 10)
                    underWay.count_down();
            }
        });
    underWay.wait();
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<CompoundAnalytics>());
    // Destroying a jthread joins it, so no logger still runs when the names are read.
    threads.clear();

    ASSERT_EQ(std::ssize(sdk.Names), Loggers * Events);
    for (int logger = 0; logger < Loggers; ++logger) {
        std::vector<int> numbers;
        for (const std::string& name : sdk.Names)
            if (name.starts_with(std::to_string(logger) + "_"))
                numbers.push_back(std::stoi(name.substr(name.find('_') + 1)));
        EXPECT_EQ(std::ssize(numbers), Events);
        EXPECT_TRUE(std::ranges::is_sorted(numbers)) << "logger " << logger;
    }
}

}  // namespace
