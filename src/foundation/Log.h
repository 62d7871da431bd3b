#pragma once

#include "base/text/Format.h"
#include "engine/core/Log.h"

#include <concepts>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Base {
class Stream;
}

/// The framework's log: the engine's, with a prefix. Any thread.
///
///     Log::W("Invalid operator {0}", name);
///     Log::TagE("Inbox", "Could not read {0}", &error, path);
namespace Zarel::Util::Log {

inline constexpr std::string_view QM_LOG = "QMLog";

/// A format for Base::Format, and the place it was written at. One that does not suit its arguments is printed as is.
struct Message {
    template <std::convertible_to<std::string_view> Text>
    Message(const Text& text, Motor::Log::Where where = Motor::Log::Where::current()) : Format(text), Where(where) {}

    std::string_view Format;
    Motor::Log::Where Where;
};

/// The form that all the others come down to.
void Write(Motor::LogLevel level, std::optional<std::string_view> tag, Message message,
           std::initializer_list<Base::FormatArgument> args, const std::exception* error = nullptr);

void D(Message message, const auto&... args) {
    Write(Motor::LogLevel::Information, std::nullopt, message, {Base::FormatArgument(args)...});
}

void TagD(std::string_view tag, Message message, const auto&... args) {
    Write(Motor::LogLevel::Information, tag, message, {Base::FormatArgument(args)...});
}

void W(Message message, const auto&... args) {
    Write(Motor::LogLevel::Warning, std::nullopt, message, {Base::FormatArgument(args)...});
}

void TagW(std::string_view tag, Message message, const auto&... args) {
    Write(Motor::LogLevel::Warning, tag, message, {Base::FormatArgument(args)...});
}

/// An error, if there is one, follows on a line of its own.
void E(Message message, const std::exception* error = nullptr, const auto&... args) {
    Write(Motor::LogLevel::Error, std::nullopt, message, {Base::FormatArgument(args)...}, error);
}

void TagE(std::string_view tag, Message message, const std::exception* error = nullptr, const auto&... args) {
    Write(Motor::LogLevel::Error, tag, message, {Base::FormatArgument(args)...}, error);
}

/// Our errors carry no stack, so the line shows the error's type and message.
void PrintStackTrace(const std::exception& error, Motor::Log::Where where = Motor::Log::Where::current());

/// The switch for a file copy of the log. This system keeps none: the size is only remembered, and the rest does
/// nothing.
inline void StartLoggingToFile() {}
inline void StopLoggingToFile() {}
inline void CopyLogFile(Base::Stream& /*outputStream*/, std::optional<int> /*maxLength*/ = std::nullopt) {}
void SetLogFileMaxSize(int maxSize);
int GetLogFileMaxSize();

}  // namespace Zarel::Util::Log
