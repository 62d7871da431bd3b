/*
 * Checks the text that the logging helpers pass to the engine's log: prefix, optional tag, level
 * and formatting. Each test logs into a fresh world and then reads the messages back by level.
 */
#include "foundation/Log.h"

#include "base/Errors.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;

TEST(FrameworkLog, PrefixesEachLineAtItsLevel) {
    Testing::World world;
    const Base::IOError error("disk full");
    Log::D("{0} of {1}", 1, "two");
    Log::TagD("Inbox", "empty");
    Log::W("Invalid operator {0}", "+");
    Log::TagW("Timestamp", "late");
    Log::E("alone");
    // The exception takes no placeholder: 3 fills {0}, and the error follows as a message of its
    // own, without the tag.
    Log::TagE("Inbox", "lost {0}", &error, 3);

    EXPECT_THAT(world.Messages(Motor::LogLevel::Information),
                testing::IsSupersetOf({"QMLog: 1 of two", "QMLog:Inbox: empty"}));
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre("QMLog: Invalid operator +", "QMLog:Timestamp: late"));
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre("QMLog: alone", "QMLog:Inbox: lost 3", "QMLog: Base.IOError: disk full"));
}

TEST(FrameworkLog, FormatsEvenWithoutArgumentsAndPrintsAMalformedFormatAsItIs) {
    Testing::World world;
    Log::W("{{a}}");
    // Braces that form no valid placeholder leave the text unchanged, as does {1} without a second
    // argument below.
    Log::W(std::string(R"({"from": "outside"})"));
    Log::W("{0} and {1}", 1);
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre("QMLog: {a}", R"(QMLog: {"from": "outside"})", "QMLog: {0} and {1}"));
}

}  // namespace
}  // namespace Zarel::Util
