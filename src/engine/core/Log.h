#pragma once

#include "base/Delegate.h"

#include <exception>
#include <source_location>
#include <string>
#include <string_view>

namespace Motor {

/// From the mildest to the gravest.
enum class LogLevel { Information, Warning, Error, Assertion, Exception };

struct LogEntry {
    LogLevel Level = LogLevel::Information;
    std::string Message;
    std::string Origin;  ///< The function, file and line that wrote it.
};

/// The program's log. Any thread.
namespace Log {

using Listener = Base::Delegate<void(const LogEntry&)>;
using Where = std::source_location;

void Write(LogLevel level, std::string_view message, Where where = Where::current());
void Info(std::string_view message, Where where = Where::current());
void Warning(std::string_view message, Where where = Where::current());
void Error(std::string_view message, Where where = Where::current());

/// Reports something that should not have happened. The program goes on.
void Assertion(std::string_view message, Where where = Where::current());
void Exception(const std::exception& error, Where where = Where::current());

/// Runs `action` and logs the error that it raises, if any. Returns whether it ran to its end.
template <class Action>
bool Guard(Action&& action, Where where = Where::current()) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Exception(error, where);
        return false;
    }
}

/// A listener is called on the thread that writes. What it writes itself is printed, but not handed to listeners.
void AddListener(Listener listener);
void RemoveListener(const Listener& listener);

enum class Echo { Nothing, Problems, Everything };

/// Chooses what goes to standard error; at first, warnings and worse.
void SetEcho(Echo echo);

}  // namespace Log
}  // namespace Motor
