/*
 * Checks the time layer on a simulated device: server sources, stamp conversion, boot time,
 * session time, the game clock and date helpers. The test moves the clock by hand through its
 * world, so results can be compared to the millisecond. HearFrom feeds a server answer to the
 * shared TimeManager, and TimeUtil and GameTime are read for what follows from it. The simulated
 * uptime begins at one hour, which explains the 3600000 and the 01:00 among the expected values.
 */
#include "engine/core/Engine.h"
#include "engine/preferences/Preferences.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/GameTime.h"
#include "foundation/time/TimeManager.h"
#include "foundation/time/TimeUtil.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using Base::DateTime;
using Base::TimeSpan;
using testing::ElementsAre;
using enum Timestamp::TimestampType;

constexpr std::int64_t ServerNow = 1'800'000'000'000;

class TimeTest : public testing::Test, public Base::Trackable {
protected:
    void Pass(double seconds) { world.Clock().Advance(TimeSpan::FromSeconds(seconds)); }

    // The answer is dated to the present uptime, so the source reads ServerNow at once and
    // ServerNow + 500 half a second later.
    static void HearFrom(std::string source) {
        TimeManager::Instance().SetReceivedTimestampFromServer(ServerNow, TimeManager::GetElapsedRealtime(), source);
    }

    Testing::World world;
};

TEST_F(TimeTest, SourcesRunOnUptimeWhateverTheUserSetsTheClockTo) {
    TimeManager& manager = TimeManager::Instance();
    // Read before the clock is set to 1999. A source nobody has heard from goes on from this value
    // by uptime, so it gives launch + 500 and no date in 1999.
    const std::int64_t launch = TimeManager::CurrentTimeMillis();
    HearFrom("analytics");

    world.Clock().SetUtcNow(DateTime(1999, 1, 1));
    Pass(0.5);

    EXPECT_EQ(manager.CurrentTimeMillis("analytics"), ServerNow + 500);
    EXPECT_EQ(manager.CurrentTimeMillis("unknown"), launch + 500);
    EXPECT_EQ(TimeUtil::CurrentTime(), ServerNow + 500);
}

TEST_F(TimeTest, EverySourceIsAnnouncedAndTheBackendsIsPreferred) {
    std::vector<std::string> announced;
    // The observer must be added before the manager is first used here, because the expected list
    // opens with the wall clock's own announcement.
    NotificationCenter::DefaultCenter().AddObserver(
        this, [&](const Notification& note) { announced.push_back(note.UserInfo->At("source").ToString()); },
        "QMTimeManagerTimestampChanged");
    TimeManager& manager = TimeManager::Instance();
    EXPECT_FALSE(manager.HasServerTime());

    for (const char* source : {"A", "analytics", "B"})
        HearFrom(source);
    EXPECT_THAT(announced, ElementsAre(" wallClock", "A", "analytics", "B"));
    // The choice depends neither on coming first nor on coming last: A was heard before analytics
    // and B after it.
    EXPECT_EQ(manager.AnySourceForTimestampType(ServerTime), "analytics");

    manager.RemoveTimestamp("analytics");
    EXPECT_EQ(manager.AnySourceForTimestampType(ServerTime), "B");
    EXPECT_THAT(manager.GetAllTimeSources(), ElementsAre(" wallClock", "A", "B"));

    // The reference taken above must not be used after the reset, so the next check fetches the
    // instance again.
    TimeManager::UnitTestResetInstance();
    EXPECT_FALSE(TimeManager::Instance().HasServerTime());
}

TEST_F(TimeTest, MonotonicStampsAreRelativeUntilAServerHasAnswered) {
    TimeManager& manager = TimeManager::Instance();
    const Timestamp stamp(4000, ElapsedRealtime);
    // With no server only the age is known: 10000 - 4000 makes 6000, positive for a stamp in the
    // past. The original uptime, 4000, is carried along.
    EXPECT_EQ(manager.ConvertAnyTimestamp(stamp, 10000, "analytics"), Timestamp(6000, 4000, TimeSinceNow));

    manager.SetReceivedTimestampFromServer(ServerNow, 5000, "analytics");
    // The server's time belongs to uptime 5000 and the stamp to 4000, so the stamp lies 1000 ms
    // before ServerNow.
    EXPECT_EQ(manager.ConvertAnyTimestamp(stamp, 10000, "analytics"), Timestamp(ServerNow - 1000, 4000, ServerTime));

    const Timestamp dated(7, WallClockTime);
    EXPECT_EQ(manager.ConvertElapsedRealtime(dated, "analytics"), dated);
    EXPECT_TRUE(world.Logged("Attempt to covert non-ElapsedRealtime timestamp"));
    EXPECT_EQ(Timestamp(1999, ServerTime).ToString(), "Timestamp: 1999 - ServerTime");
    EXPECT_EQ(std::hash<Timestamp>()(Timestamp(-1999, ElapsedRealtime)), 3u);
}

TEST_F(TimeTest, TheBestGuessCountsFrom1970UntilAServerHasAnswered) {
    Motor::Preferences::SetString("bootTime", "nonsense");
    TimeUtil::SetTimeOffset(TimeSpan::FromDays(1));
    // The unreadable boot time counts as zero: 1970 plus one hour of uptime plus the offset of one
    // day.
    EXPECT_EQ(TimeUtil::BestGuessCurrentDateTime(), DateTime(1970, 1, 2, 1));

    HearFrom("analytics");
    EXPECT_EQ(TimeUtil::CurrentDate(), DateTime::FromUnixMilliseconds(ServerNow));
    // The offset shifts the best guess only; CurrentDate stays at the server's time.
    EXPECT_EQ(TimeUtil::BestGuessCurrentDateTime(), TimeUtil::CurrentDate().AddDays(1));
}

TEST_F(TimeTest, ARestartOfTheDeviceMovesItsBootTimeToTheLastPause) {
    Motor::Preferences::SetString("bootTime", "5000");
    Motor::Preferences::SetString("lastUptime", "7200000");
    // An uptime of one hour is below the stored 7200000 ms, which shows a restart. The new boot
    // time is 5000 + 7200000.
    EXPECT_EQ(TimeUtil::BootTime(), 7'205'000);

    world.Step(0);
    EXPECT_EQ(Motor::Preferences::GetString("bootTime"), "7205000");
    EXPECT_EQ(Motor::Preferences::GetString("lastUptime"), "3600000");
}

TEST_F(TimeTest, ForegroundTimeLeavesOutPausesAndAddsUpOverLaunches) {
    EXPECT_EQ(TimeUtil::AppTotalSessionTime(), 0);
    Pass(10);
    Motor::Engine::Instance().SetPaused(true);
    Pass(100);
    // The 100 seconds of the pause are left out, and pausing has already stored the ten seconds
    // before it.
    EXPECT_EQ(TimeUtil::AppCurrentSessionTime(), 10'000);
    EXPECT_EQ(Motor::Preferences::GetString("totalPastSessionTime"), "10000");

    Motor::Engine::Instance().SetPaused(false);
    Pass(5);
    EXPECT_EQ(TimeUtil::AppCurrentSessionTime(), 5000);
    // Running time includes the pause: 10 + 100 + 5 seconds. The total after the restart is only
    // 10 + 5.
    EXPECT_EQ(TimeUtil::AppRunningTime(), 115'000);

    world.Restart();
    EXPECT_EQ(TimeUtil::AppTotalSessionTime(), 15'000);
}

TEST_F(TimeTest, TheGameClockObeysTheConstants) {
    struct Constants : DefaultGameplayConfigurationConstants {
        std::shared_ptr<IConstants> ResetToDefaults() override { return nullptr; }
        std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }
    };
    EXPECT_FALSE(GameTime::UsingDeviceTime());
    EXPECT_EQ(GameTime::Now(), DateTime(1970, 1, 1, 1));

    const auto constants = std::make_shared<Constants>();
    constants->SetUseLocalTime(true);
    constants->LocalTimeDayOffset = 1;
    GameplayConfigurationConstantsManager::SetInstance(constants);
    EXPECT_TRUE(GameTime::UsingDeviceTime());
    // The device's noon on 1 January, moved on by LocalTimeDayOffset.
    EXPECT_EQ(GameTime::Now(), DateTime(2024, 1, 2, 12));
}

TEST_F(TimeTest, DateHelpers) {
    using enum Base::DayOfWeek;
    const DateTime monday(2024, 3, 4, 10, 47, 13);
    // The next date is never the given day itself, so Monday to Monday is seven days; the last
    // date may be that day.
    EXPECT_EQ(TimeUtil::GetNextDateOnDayOfWeek(monday, Monday), monday.AddDays(7));
    EXPECT_EQ(TimeUtil::GetNextDateOnDayOfWeek(monday, Sunday), monday.AddDays(6));
    EXPECT_EQ(TimeUtil::GetLastDateOnDayOfWeek(monday, Monday), monday);
    EXPECT_EQ(TimeUtil::GetLastDateOnDayOfWeek(monday, Tuesday), monday.AddDays(-6));
    EXPECT_EQ(TimeUtil::Truncate(monday, TimeSpan::FromHours(1)), DateTime(2024, 3, 4, 10));
    // A span of zero leaves the date as it is.
    EXPECT_EQ(TimeUtil::Truncate(monday, TimeSpan::Zero()), monday);

    world.Clock().SetLocalOffset(TimeSpan::FromHours(1));
    // The date is read as local time: 02:00 at an offset of one hour is 01:00 UTC, or 3600
    // seconds.
    EXPECT_EQ(TimeUtil::ToSecondsSince1970(DateTime(1970, 1, 1, 2)), 3600);
    // 62.5 ms is rounded up to 63.
    EXPECT_EQ(TimeUtil::ConvertSecondsSince1970ToDateTime(1.0625).Millisecond(), 63);
    // Seconds out of range throw, while milliseconds out of range are held at the last year, 9999.
    EXPECT_THROW(TimeUtil::ConvertSecondsSince1970ToDateTime(1e13), Base::RangeError);
    EXPECT_EQ(TimeUtil::ConvertMillisecondsSince1970ToDateTime(INT64_MAX).Year(), 9999);
}

}  // namespace
}  // namespace Zarel::Util
