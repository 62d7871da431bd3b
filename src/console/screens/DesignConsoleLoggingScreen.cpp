/*
 * Collects the program's log messages into one list and draws it as filtered text with repeats
 * folded. While reading is switched on, a registered listener hands each entry to the handler,
 * which appends it and empties the cached lines; the next drawing pass builds them again by its
 * own screen's filter, level and stack trace setting. The list, the cache and their lock are
 * shared by the logging screens, whereas those settings belong to one screen. Code that changes
 * the list or a setting has to call `RefreshDisplay` afterwards, without holding the lock.
 */
#include "console/screens/DesignConsoleLoggingScreen.h"

#include "backend/Ondrel.h"
#include "base/Services.h"
#include "base/text/Text.h"
#include "base/text/Unicode.h"
#include "console/controls/DesignConsoleTextControl.h"
#include "engine/preferences/Preferences.h"
#include "foundation/Log.h"
#include "ui/notifications/LocalNotificationManager.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace Zarel::Util::DesignConsole {
namespace {

using Screen = DesignConsoleLoggingScreen;

/// Shared by every logging screen; the collector reaches it from any thread.
struct CollectedLog {
    static CollectedLog& Instance() { return Base::Services::Get<CollectedLog>(); }

    std::mutex Lock;
    std::vector<Screen::LogMessage> Logs;  ///< Oldest first. Under `Lock`.
    /// The lines last built, by the filter of `BuiltFor`; a new message empties it. Under `Lock`. A pass draws the list
    /// it took, so it may be replaced meanwhile.
    std::shared_ptr<const std::vector<std::string>> DisplayedLogs;
    // Only compared with `this`, never dereferenced, so it may outlive the screen it points to.
    const Screen* BuiltFor = nullptr;
    std::uint64_t Refreshes = 0;  ///< How often `DisplayedLogs` was emptied. Under `Lock`.
    // Set for the length of a screen's `OnGUI`. The collector returns at once while it is set, so
    // a message logged by the drawing itself does not empty the list being drawn. Atomic because
    // it is read without `Lock`.
    std::atomic<bool> DisplayingLog = false;
    // Kept as a member because removing and adding must name the same listener object.
    Motor::Log::Listener Collector{&Screen::HandleLogMessageReceived};
};

Screen::LogType TypeOf(Motor::LogLevel level) {
    switch (level) {
    case Motor::LogLevel::Warning: return Screen::LogType::Warning;
    case Motor::LogLevel::Error: return Screen::LogType::Error;
    case Motor::LogLevel::Assertion: return Screen::LogType::Assert;
    case Motor::LogLevel::Exception: return Screen::LogType::Exception;
    case Motor::LogLevel::Information: break;
    }
    return Screen::LogType::Log;
}

// Each format must contain "{0}": `ToString` cuts the string around it without checking. The views
// point to string literals, so a message can keep its format for as long as it lives.
std::string_view FormatOf(Screen::LogType type) {
    switch (type) {
    case Screen::LogType::Error: return "Error: <color=red>{0}</color>";
    case Screen::LogType::Assert: return "Assertion: <color=red>{0}</color>";
    case Screen::LogType::Warning: return "<color=yellow>{0}</color>";
    case Screen::LogType::Exception: return "Exception: <color=red>{0}</color>";
    case Screen::LogType::Log: break;
    }
    return "{0}";
}

bool Blank(std::string_view text) {
    return Base::Trim(text).empty();
}

}  // namespace

Screen::LogMessage::LogMessage(std::string condition, std::string stackTrace, DesignConsoleLoggingScreen::LogType type)
    : Condition(std::move(condition)), StackTrace(std::move(stackTrace)), LogType(type), Format(FormatOf(type)) {}

std::string Screen::LogMessage::ToString(StackTraceDisplayType mode) const {
    const std::size_t at = Format.find("{0}");
    // The 3 is the length of "{0}". A warning "low" becomes "<color=yellow>" + "low" + "</color>".
    std::string line = std::string(Format.substr(0, at)) + Condition + std::string(Format.substr(at + 3));
    switch (mode) {
    case StackTraceDisplayType::None: return line;
    case StackTraceDisplayType::Abbreviated: return line + "\n" + AbbreviatedStackTrace();
    case StackTraceDisplayType::Full: return line + "\n" + StackTrace;
    }
    return "Unknown format " + std::to_string(static_cast<int>(mode));
}

// Skips the leading frames that belong to the logging calls, then keeps up to three lines. With
// five lines of which the first two match, the third to fifth are shown; if all of them match, the
// result is empty.
std::string Screen::LogMessage::AbbreviatedStackTrace() const {
    const std::vector<std::string> lines = Base::Split(StackTrace, '\n');
    std::size_t first = 0;
    while (first < lines.size() && (Base::Contains(lines[first], ":Log") || Base::Contains(lines[first], "Log:Tag")))
        ++first;
    std::string shown;
    for (std::size_t i = first; i < lines.size() && i < first + 3; ++i)
        shown += (i == first ? "" : "\n") + lines[i];
    return shown;
}

DesignConsoleLoggingScreen::DesignConsoleLoggingScreen() : DesignConsoleScreen("Logging") {}

void DesignConsoleLoggingScreen::InitializeReadingLogs() {
    const Motor::Log::Listener& collector = CollectedLog::Instance().Collector;
    // Removed first in either case, so that calling this again while reading is on does not leave
    // the collector registered twice.
    Motor::Log::RemoveListener(collector);
    if (ReadingLogs())
        Motor::Log::AddListener(collector);
}

void DesignConsoleLoggingScreen::SetReadingLogs(bool reading) {
    // Stored before the call below, which reads the preference back to decide whether to listen.
    Motor::Preferences::SetInt(ReadLogsKey, reading ? 1 : 0);
    InitializeReadingLogs();
}

bool DesignConsoleLoggingScreen::ReadingLogs() {
    return Motor::Preferences::GetInt(ReadLogsKey, 0) != 0;
}

void DesignConsoleLoggingScreen::HandleLogMessageReceived(const Motor::LogEntry& entry) {
    CollectedLog& log = CollectedLog::Instance();
    if (log.DisplayingLog)
        return;
    {
        // Held only for this block: `RefreshDisplay` locks the same mutex, which a thread cannot
        // lock twice. `ClearLogs` is laid out the same way.
        const std::lock_guard lock(log.Lock);
        if (log.Logs.size() >= MaxLogs) {
            // Drops a tenth at once, so the costly shift of the whole vector does not come with
            // every message. At 2000 entries the oldest 200 go, and the next shift is 200 messages
            // away.
            log.Logs.erase(log.Logs.begin(), log.Logs.begin() + static_cast<std::ptrdiff_t>(MaxLogs / 10));
        }
        log.Logs.emplace_back(entry.Message, entry.Origin, TypeOf(entry.Level));
    }
    RefreshDisplay();
}

void DesignConsoleLoggingScreen::RefreshDisplay() {
    CollectedLog& log = CollectedLog::Instance();
    const std::lock_guard lock(log.Lock);
    log.DisplayedLogs.reset();
    ++log.Refreshes;
}

void DesignConsoleLoggingScreen::ClearLogs() {
    CollectedLog& log = CollectedLog::Instance();
    {
        const std::lock_guard lock(log.Lock);
        log.Logs.clear();
    }
    RefreshDisplay();
}

std::vector<Screen::LogMessage> DesignConsoleLoggingScreen::CollectedLogs() {
    CollectedLog& log = CollectedLog::Instance();
    const std::lock_guard lock(log.Lock);
    return log.Logs;
}

// As in the two setters below, the built list has to be emptied: `BuiltFor` would still match this
// screen, and the next pass would go on showing lines chosen by the old setting.
void DesignConsoleLoggingScreen::SetFilter(std::string text) {
    filter = std::move(text);
    RefreshDisplay();
}

void DesignConsoleLoggingScreen::SetStackTraceDisplay(StackTraceDisplayType mode) {
    stackTraceDisplay = mode;
    RefreshDisplay();
}

void DesignConsoleLoggingScreen::SetMinLogLevel(LogType level) {
    minLogLevel = level;
    RefreshDisplay();
}

void DesignConsoleLoggingScreen::SetLogLevel(int level) {
    Ondrel::Ondrel::SetDebugMessageLevel(static_cast<Ondrel::Ondrel::LogLevel>(level));
    Motor::Preferences::SetInt(OndrelLogLevelKey, level);
}

// A message must pass both the text filter and the level. The filter ignores case and may match
// the message or its stack trace; a blank one lets everything through.
bool DesignConsoleLoggingScreen::IncludeInLogs(const LogMessage& message) const {
    if (filter && !Blank(*filter)) {
        const std::string wanted = Base::ToLower(*filter);
        if (!Base::Contains(Base::ToLower(message.Condition), wanted) &&
            !Base::Contains(Base::ToLower(message.StackTrace), wanted))
            return false;
    }
    const LogType type = message.LogType;
    // The enum's order is not the order of severity, so the levels are spelled out instead of
    // compared. From low to high they rank Log, Warning, Error, Assert, Exception; at Assert, for
    // instance, a plain Error is hidden.
    switch (minLogLevel) {
    case LogType::Error: return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    case LogType::Assert: return type == LogType::Assert || type == LogType::Exception;
    case LogType::Warning: return type != LogType::Log;
    case LogType::Exception: return type == LogType::Exception;
    case LogType::Log: break;
    }
    return true;
}

// Compares the built text, so messages that differ only in their stack traces fold when traces are
// not displayed. For "a", "a", "a", "b" the result is "a", the line saying "repeated 3 times" with
// a newline, and "b".
void DesignConsoleLoggingScreen::FoldRepeats(std::vector<std::string>& lines) {
    const auto repeatLine = [](int repeats) {
        return "<b>Last message repeated " + std::to_string(repeats + 1) + " times</b>";
    };
    std::size_t i = 1;
    int repeats = 0;
    while (i < lines.size()) {
        // The previous line has not been given its newline yet, so the texts are compared as they
        // were built.
        if (lines[i] == lines[i - 1]) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            ++repeats;
            continue;
        }
        if (repeats > 0) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), repeatLine(repeats));
            ++i;
            repeats = 0;
        }
        // After an insertion this is the counting line, not the repeated message.
        lines[i - 1] += "\n";
        ++i;
    }
    // A run that reaches the end meets no differing line that would have inserted its count.
    if (repeats > 0)
        lines.push_back(repeatLine(repeats));
}

void DesignConsoleLoggingScreen::OnPush() {
    // A new screen lists by its own filter, not by the one the list was last built with.
    RefreshDisplay();
    AddSelectionGrid("Ondrel Logging", static_cast<int>(Ondrel::Ondrel::DebugMessageLevel()),
                     {"Verbose", "Warning", "Error", "Silent"}, &SetLogLevel, 2);
    AddToggle("Local Notification Logging", Util::LocalNotificationManager::Instance().LogNotifications,
              [](bool on) { Util::LocalNotificationManager::Instance().LogNotifications = on; });
    AddToggle("Read Logs Here", DesignConsoleToggleControl::GetValue(&ReadingLogs), &SetReadingLogs);
    // The chosen index is cast to the enum, so the labels must keep the enum's order. The same
    // holds for the level grid below.
    AddSelectionGrid(
        "Stack Trace Display", static_cast<int>(stackTraceDisplay), {"None", "Abbreviated", "Full"},
        [this](int mode) { SetStackTraceDisplay(static_cast<StackTraceDisplayType>(mode)); }, 3);
    AddSelectionGrid(
        "Min Log Level", static_cast<int>(minLogLevel), {"Error", "Assert", "Warning", "Log", "Exception"},
        [this](int level) { SetMinLogLevel(static_cast<LogType>(level)); }, 2);
    AddButton("Clear Logs", &ClearLogs);
    AddTextField("Filter", filter.value_or(""), [this](const std::string& text) { SetFilter(text); });
    AddText("");
    AddTextField(
        std::nullopt, [this] { return customLogMessage; },
        [this](const std::string& text) { customLogMessage = text; });
    AddButton("Log Custom Message", [this] {
        if (!Blank(customLogMessage))
            Log::D("{0}", customLogMessage);
    });
    AddText("");
}

void DesignConsoleLoggingScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    CollectedLog& log = CollectedLog::Instance();
    log.DisplayingLog = true;
    // Clears the flag however the method is left, by an exception too; otherwise collecting would
    // stop for good.
    struct Done {
        CollectedLog& Log;
        ~Done() { Log.DisplayingLog = false; }
    } done{log};
    // Called before the lock is taken, since control actions such as `ClearLogs` and `SetFilter`
    // lock it themselves.
    DesignConsoleScreen::OnGUI(displayer);
    std::shared_ptr<const std::vector<std::string>> lines;
    std::optional<std::vector<std::string>> built;
    std::uint64_t builtAt = 0;
    {
        const std::lock_guard lock(log.Lock);
        // Another screen's list was built by that screen's filter.
        if (!log.DisplayedLogs || log.BuiltFor != this) {
            built.emplace();
            for (const LogMessage& message : log.Logs)
                if (IncludeInLogs(message))
                    built->push_back(message.ToString(stackTraceDisplay));
            builtAt = log.Refreshes;
        }
        // May be null or another screen's list, but in those cases `built` is set and `lines` is
        // replaced before the loop below reads it.
        lines = log.DisplayedLogs;
    }
    if (built) {
        // Folding takes its time, and other threads log on meanwhile. A message that came in the while leaves the list
        // to be built again by a later pass.
        FoldRepeats(*built);
        lines = std::make_shared<const std::vector<std::string>>(std::move(*built));
        const std::lock_guard lock(log.Lock);
        if (log.Refreshes == builtAt) {
            log.DisplayedLogs = lines;
            log.BuiltFor = this;
        }
    }
    for (const std::string& line : *lines)
        DesignConsoleTextControl::DisplayOnce(line, false);
}

}  // namespace Zarel::Util::DesignConsole
