#pragma once

#include "console/window/DesignConsoleScreen.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// Reads the program's log on the device. While the preference "ReadLogsInConsole" is on, every message, from any
/// thread, is collected into one list, of which the oldest give way once it is full. The screen shows them by level
/// and filter, with repeated lines folded into one.
class DesignConsoleLoggingScreen : public DesignConsoleScreen {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };
    enum class StackTraceDisplayType { None, Abbreviated, Full };

    static constexpr std::string_view ReadLogsKey = "ReadLogsInConsole";
    static constexpr std::string_view OndrelLogLevelKey = "OndrelLogLevel";
    /// Beyond this many, the oldest are dropped: a long session cannot fill the memory.
    static constexpr std::size_t MaxLogs = 2000;

    struct LogMessage {
        LogMessage(std::string condition, std::string stackTrace, LogType type);

        std::string Condition;
        std::string StackTrace;
        DesignConsoleLoggingScreen::LogType LogType;
        std::string_view Format;

        /// The message is put in place of the format's {0} as it stands: it is never read as a format itself.
        std::string ToString(StackTraceDisplayType mode) const;
        std::string AbbreviatedStackTrace() const;
    };

    DesignConsoleLoggingScreen();

    static void InitializeReadingLogs();
    static void SetReadingLogs(bool reading);
    static bool ReadingLogs();
    static void HandleLogMessageReceived(const Motor::LogEntry& entry);
    static void RefreshDisplay();
    static void ClearLogs();
    /// A copy, taken under the list's lock.
    static std::vector<LogMessage> CollectedLogs();

    void SetFilter(std::string text);
    void SetStackTraceDisplay(StackTraceDisplayType mode);
    void SetMinLogLevel(LogType level);
    static void SetLogLevel(int level);
    bool IncludeInLogs(const LogMessage& message) const;

    /// Repeated lines in a row become the first and a line that counts them.
    static void FoldRepeats(std::vector<std::string>& lines);

    void OnPush() override;
    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    std::string customLogMessage;
    StackTraceDisplayType stackTraceDisplay = StackTraceDisplayType::None;
    LogType minLogLevel = LogType::Log;
    std::optional<std::string> filter;
};

}  // namespace Zarel::Util::DesignConsole
