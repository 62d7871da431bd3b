/*
 * Checks a trail of messages kept in a file, both from one thread and with two writers at work.
 * The fixture opens a trail in a temporary directory, and the tests add messages and read the
 * report back line by line. Open trails are shared by path and listed by category, so discarding
 * one changes what later lookups return.
 */
#include "ui/util/BrisvaleDebug.h"

#include "base/text/Text.h"
#include "base/time/ManualClock.h"
#include "support/base/Paths.h"

#include <gmock/gmock.h>
#include <thread>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class DebugTrail : public testing::Test {
protected:
    static std::vector<std::string> Lines(const BrisvaleDebug& debug) {
        return Base::Split(debug.GetEntriesToReportToServer(), '\n', Base::EmptyPieces::Drop);
    }

    // Order matters here: path, heading and trail are each built from members declared above them.
    Base::ManualClock& clock = Base::ManualClock::Install();
    Testing::TemporaryDirectory directory;
    const std::filesystem::path path = directory / "trail";
    const std::string heading = "Debug objects for " + path.string();
    std::shared_ptr<BrisvaleDebug> trail = BrisvaleDebug::FindOrCreateDebug(path, "saves");
};

TEST_F(DebugTrail, KeepsTheLastFiveMessagesAcrossOpenings) {
    EXPECT_THAT(Lines(*trail), ElementsAre(heading));
    for (const char* message : {"1", "2", "3", "4", "5", "{0} ♥"})
        trail->AddMessage(message);
    trail->Discard(false);
    // The sixth message takes the slot of "1", and the report follows slots rather than age, so
    // the newest entry stands first. Discard(false) leaves the entries for the next opening to
    // find.
    EXPECT_THAT(Lines(*BrisvaleDebug::FindOrCreateDebug(path, "saves")),
                ElementsAre(heading, Base::DateTime::Now().ToString("G") + " - {0} ♥", EndsWith("2"), EndsWith("3"),
                            EndsWith("4"), EndsWith("5")));
}

TEST_F(DebugTrail, IsListedOnceUntilItIsDiscarded) {
    EXPECT_EQ(BrisvaleDebug::FindOrCreateDebug(path, "ads"), trail);
    EXPECT_TRUE(BrisvaleDebug::GetDebugForCategory("ads").empty());
    BrisvaleDebug& other = *BrisvaleDebug::FindOrCreateDebug(directory / "other", "saves");
    other.Discard(true);
    EXPECT_THAT(BrisvaleDebug::GetDebugForCategory("saves"), ElementsAre(trail));

    trail->Discard(true);
    EXPECT_FALSE(std::filesystem::exists(path));
    trail->AddMessage("late");
    EXPECT_THAT(Lines(*trail), ElementsAre(heading, EndsWith("late")));
    EXPECT_TRUE(BrisvaleDebug::GetDebugForCategory("saves").empty());
}

TEST_F(DebugTrail, ReportsOnlyWholeEntriesWhileOthersWrite) {
    const auto write = [&] {
        // Lengths run from 0 to 39 x's, so a mix of two entries would break the pattern below.
        for (std::size_t i = 0; i < 40; ++i)
            trail->AddMessage(std::string(i, 'x') + "!");
    };
    const std::jthread first(write);
    const std::jthread second(write);
    for (int i = 0; i < 40; ++i)
        EXPECT_THAT(Lines(*trail), testing::Each(testing::AnyOf(heading, testing::ContainsRegex(" - x*!$"))));
}

}  // namespace
}  // namespace Zarel::Util
