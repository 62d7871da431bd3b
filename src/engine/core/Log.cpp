/*
 * Takes each message through Write, which prints it to standard error if the echo setting allows
 * and then hands it to the listeners on the same thread. The functions named after levels only fix
 * the level. Everything shared sits in one State service.
 */
#include "engine/core/Log.h"

#include "base/Errors.h"
#include "base/Event.h"
#include "base/ScopeExit.h"
#include "base/Services.h"

#include <fmt/core.h>

#include <array>
#include <cstdio>
#include <set>
#include <thread>

namespace Motor::Log {
namespace {

// Mutex guards the listeners and the set of threads now calling them. Echoing is atomic instead,
// so that Write can read it without the lock.
struct State {
    std::mutex Mutex;
    Base::Event<const LogEntry&> Listeners;
    std::set<std::thread::id> ThreadsInListeners;
    std::atomic<Echo> Echoing = Echo::Problems;
};

void Print(LogLevel level, std::string_view message) {
    // Indexed by the value of LogLevel, so the order must match that enum.
    constexpr std::array Labels{"info", "warning", "error", "assertion", "exception"};
    const std::string line = fmt::format("{}: {}\n", Labels[static_cast<std::size_t>(level)], message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string OriginText(const Where& where) {
    const std::string_view path = where.file_name();
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
    return fmt::format("{} ({}:{})", where.function_name(), path.substr(path.rfind('/') + 1), where.line());
}

void TellListeners(State& state, LogLevel level, std::string_view message, const Where& where) {
    std::unique_lock lock(state.Mutex);
    // A copy, so that listeners can be called without the lock and may add or remove listeners
    // themselves. One removed meanwhile may still get this entry.
    const std::vector<Listener> listeners = state.Listeners.Handlers();
    // The insertion fails if this thread is already inside a listener. That ends the recursion
    // when a listener logs, or when Guard below logs a listener's error.
    if (listeners.empty() || !state.ThreadsInListeners.insert(std::this_thread::get_id()).second)
        return;
    lock.unlock();

    // Takes the lock again for the erasure, even after an exception; the unique_lock, declared
    // earlier and so destroyed later, then releases it.
    const Base::ScopeExit leave([&] {
        lock.lock();
        state.ThreadsInListeners.erase(std::this_thread::get_id());
    });
    const LogEntry entry{level, std::string(message), OriginText(where)};
    for (const Listener& listener : listeners)
        Guard([&] { listener(entry); });
}

}  // namespace

void Write(LogLevel level, std::string_view message, Where where) {
    auto& state = Base::Services::Get<State>();
    const Echo echo = state.Echoing;
    if (echo == Echo::Everything || (echo == Echo::Problems && level != LogLevel::Information))
        Print(level, message);
    TellListeners(state, level, message, where);
}

void Info(std::string_view message, Where where) {
    Write(LogLevel::Information, message, where);
}

void Warning(std::string_view message, Where where) {
    Write(LogLevel::Warning, message, where);
}

void Error(std::string_view message, Where where) {
    Write(LogLevel::Error, message, where);
}

void Assertion(std::string_view message, Where where) {
    Write(LogLevel::Assertion, message, where);
}

void Exception(const std::exception& error, Where where) {
    Write(LogLevel::Exception, Base::ErrorText(error), where);
}

void AddListener(Listener listener) {
    auto& state = Base::Services::Get<State>();
    const std::scoped_lock lock(state.Mutex);
    state.Listeners += std::move(listener);
}

void RemoveListener(const Listener& listener) {
    auto& state = Base::Services::Get<State>();
    const std::scoped_lock lock(state.Mutex);
    state.Listeners -= listener;
}

void SetEcho(Echo echo) {
    Base::Services::Get<State>().Echoing = echo;
}

}  // namespace Motor::Log
