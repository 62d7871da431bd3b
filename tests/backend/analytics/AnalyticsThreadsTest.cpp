#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "support/platform/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

namespace {

using namespace Zarel::Analytics;

TEST(AnalyticsThreads, NoEventIsLostOrOvertakenWhileTheBackEndIsSet) {
    constexpr int Events = 2000;
    auto& sdk = Testing::RecordingAnalytics::Install();
    std::latch underWay(1);
    std::thread logger([&] {
        for (int number = 0; number < Events; ++number) {
            AnalyticsManager::LogEvent({AnalyticsTarget::Firebase, std::to_string(number)});
            if (number == Events / 10)
                underWay.count_down();
        }
    });
    underWay.wait();
    AnalyticsManager::SetAnalyticsInstance(std::make_shared<CompoundAnalytics>());
    logger.join();
    EXPECT_EQ(std::ssize(sdk.Names), Events);
    EXPECT_TRUE(std::ranges::is_sorted(sdk.Names, {}, [](const std::string& name) { return std::stoi(name); }));
}

}  // namespace
