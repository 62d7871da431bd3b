/*
 * Logs messages and checks what the logging screen collects, filters and draws. Collecting is
 * static and goes on without a screen, while the text filter and the lowest level belong to one
 * screen object. Tests therefore switch reading on first, log, and then open the screen to read
 * its lines back from the GUI. Folding of repeats happens in the drawn list, not in the
 * collection, so the two can differ in size.
 */
#include "backend/Ondrel.h"
#include "console/screens/DesignConsoleLoggingScreen.h"
#include "engine/preferences/Preferences.h"
#include "support/console/ConsoleFixture.h"
#include "ui/RegisterTypes.h"
#include "ui/notifications/LocalNotificationManager.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Log = DesignConsoleLoggingScreen;
using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;

class LoggingScreen : public testing::Test, protected Testing::ConsoleFixture {
protected:
    LoggingScreen() : ConsoleFixture([] { Ui::RegisterTypes(); }) {}

    /// Above a root of its own, so that "Back" leads somewhere.
    void OpenLog() {
        Open(std::make_shared<DesignConsoleScreen>("Root")).PushScreen(std::make_shared<Log>());
        world.Step();
    }

    /// The collected lines that the screen draws below its controls, after the second spacer.
    std::vector<std::string> Lines() const {
        // Spacers are labels with empty text. With labels "a", "", "b", "", "same" the result is
        // just "same". Both spacers must have been drawn, so the logging screen has to be on top
        // when this is called.
        const auto labels = gui.Texts(Kind::Label);
        auto spacer = std::find(labels.begin(), labels.end(), "");
        spacer = std::find(spacer + 1, labels.end(), "");
        return {spacer + 1, labels.end()};
    }
};

TEST_F(LoggingScreen, CollectsOnlyWhileReadingIsOnAndFoldsRepeatedLines) {
    Motor::Log::Info("before");
    Log::SetReadingLogs(true);
    // Five equal messages are drawn as the text once and a line with the total, five, not the four
    // that follow the first.
    for (int i = 0; i < 5; ++i)
        Motor::Log::Info("same");
    Motor::Log::Warning("careful");
    OpenLog();
    EXPECT_THAT(Lines(), ElementsAre("same", "Last message repeated 5 times\n", "careful"));

    // Switched off from the screen, it keeps what it has.
    Press("Read Logs Here");
    EXPECT_FALSE(Log::ReadingLogs());
    Motor::Log::Info("after");
    world.Step();
    // Five times "same" and one "careful": the collection keeps the repeats that the list folds,
    // and has neither "before" nor "after".
    EXPECT_EQ(Log::CollectedLogs().size(), 6u);

    Press("Clear Logs");
    EXPECT_TRUE(Lines().empty());
    Log::SetReadingLogs(true);
    Motor::Log::Info("again");
    world.Step();
    EXPECT_THAT(Lines(), ElementsAre("again"));
}

TEST_F(LoggingScreen, TheReadingSurvivesARestart) {
    Log::SetReadingLogs(true);
    world.Restart();
    // The switch was stored before the restart and is read back here. The count of one shows that
    // the collection itself started empty.
    Log::InitializeReadingLogs();
    Motor::Log::Info("next run");
    EXPECT_EQ(Log::CollectedLogs().size(), 1u);
    // Initialising twice registers once.
    Log::InitializeReadingLogs();
    Motor::Log::Info("once");
    // A second registration would have collected "once" twice and made this three.
    EXPECT_EQ(Log::CollectedLogs().size(), 2u);
}

TEST_F(LoggingScreen, FiltersByTextAlsoInTheStackAndByLevel) {
    Log::SetReadingLogs(true);
    Motor::Log::Info("plain");
    Motor::Log::Error("broken");
    Motor::Log::Assertion("odd");
    // Takes the errors from the world only; the screen's collection still holds all three
    // messages.
    world.TakeErrors();
    OpenLog();
    gui.Enter("  ");
    world.StepFrames(2);
    EXPECT_EQ(Lines().size(), 3u) << "Blanks filter nothing";
    // Upper case finds "broken", so the filter ignores case.
    gui.Enter("BROK");
    world.StepFrames(2);
    EXPECT_THAT(Lines(), ElementsAre("Error: broken"));
    // The origin of each line names this file.
    gui.Enter("loggingscreentest");
    world.StepFrames(2);
    EXPECT_EQ(Lines().size(), 3u);

    // The filter text still matches all three lines, so it is the level alone that leaves the
    // assertion.
    Press("Assert");
    EXPECT_THAT(Lines(), ElementsAre("Assertion: odd"));

    // A new screen lists by its own settings, not by the last one's.
    Press("Back");
    Open().PushScreen(std::make_shared<Log>());
    world.Step();
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(LoggingScreen, LevelsTableAndStackTraces) {
    Log screen;
    const Log::LogMessage error("e", "", Log::LogType::Error);
    const Log::LogMessage assertion("a", "", Log::LogType::Assert);
    const Log::LogMessage warning("w", "", Log::LogType::Warning);
    const Log::LogMessage log("l", "", Log::LogType::Log);
    const Log::LogMessage exception("x", "", Log::LogType::Exception);
    const std::vector<const Log::LogMessage*> all{&error, &assertion, &warning, &log, &exception};
    // Returns the letters of the messages that pass, in the order of the list above and not by
    // severity. The results rank the levels Log, Warning, Error, Assert, Exception from lowest to
    // highest, so "ax" for Assert means that the plain error is dropped.
    const auto included = [&](Log::LogType level) {
        screen.SetMinLogLevel(level);
        std::string kept;
        for (const auto* message : all)
            if (screen.IncludeInLogs(*message))
                kept += message->Condition;
        return kept;
    };
    EXPECT_EQ(included(Log::LogType::Error), "eax");
    EXPECT_EQ(included(Log::LogType::Assert), "ax");
    EXPECT_EQ(included(Log::LogType::Warning), "eawx");
    EXPECT_EQ(included(Log::LogType::Log), "eawlx");
    EXPECT_EQ(included(Log::LogType::Exception), "x");

    // The first two lines come from the logging calls themselves. The abbreviated form leaves them
    // out and shows the next three, so "four" is cut; the full form keeps everything.
    const Log::LogMessage traced("t", "at QM:Log\nLog:Tag here\none\ntwo\nthree\nfour", Log::LogType::Warning);
    EXPECT_EQ(traced.ToString(Log::StackTraceDisplayType::None), "<color=yellow>t</color>");
    EXPECT_EQ(traced.ToString(Log::StackTraceDisplayType::Abbreviated), "<color=yellow>t</color>\none\ntwo\nthree");
    EXPECT_EQ(traced.ToString(Log::StackTraceDisplayType::Full),
              "<color=yellow>t</color>\nat QM:Log\nLog:Tag here\none\ntwo\nthree\nfour");
    // A value outside the enumeration gives a readable text instead of failing.
    EXPECT_EQ(traced.ToString(Log::StackTraceDisplayType(7)), "Unknown format 7");
}

TEST_F(LoggingScreen, OutsideTextIsNeverReadAsAFormatAndTheListIsBounded) {
    // Placeholders of two format styles, closing markup and two bytes that are not valid UTF-8.
    // The text has to come through unchanged.
    const std::string hostile = "{0} {1} %s %n </color><b> \xff\xfe";
    EXPECT_EQ(Log::LogMessage(hostile, "", Log::LogType::Error).ToString(Log::StackTraceDisplayType::None),
              "Error: <color=red>" + hostile + "</color>");

    Log::SetReadingLogs(true);
    OpenLog();
    // The second field holds the custom message; the first is the filter.
    gui.Enter(hostile, 1);
    world.StepFrames(2);
    Press("Log Custom Message");
    EXPECT_TRUE(world.Logged(hostile));

    for (std::size_t i = 0; i < Log::MaxLogs + 50; ++i)
        Motor::Log::Info("line " + std::to_string(i));
    const auto kept = Log::CollectedLogs();
    // A bound and not an exact size. The newest line must have survived, so it is older ones that
    // make room.
    EXPECT_LE(kept.size(), Log::MaxLogs);
    EXPECT_EQ(kept.back().Condition, "line " + std::to_string(Log::MaxLogs + 49));
    world.Step();
    // The lines all differ, so nothing folds and the list is as long as the collection.
    EXPECT_EQ(Lines().size(), kept.size());
}

TEST_F(LoggingScreen, SetsTheBackendsLevelAndTheNotificationsLogging) {
    OpenLog();
    Press("Error");
    EXPECT_EQ(Ondrel::Ondrel::DebugMessageLevel(), Ondrel::Ondrel::LogLevel::Error);
    EXPECT_EQ(Motor::Preferences::GetInt(Log::OndrelLogLevelKey), 2);
    Press("Local Notification Logging");
    EXPECT_TRUE(LocalNotificationManager::Instance().LogNotifications);
    // The level is set through a static call and not through the fixture, so it is put back to
    // Verbose by hand.
    Ondrel::Ondrel::SetDebugMessageLevel(Ondrel::Ondrel::LogLevel::Verbose);
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
