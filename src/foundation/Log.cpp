#include "foundation/Log.h"

#include "base/Errors.h"
#include "base/Services.h"

#include <fmt/core.h>

#include <atomic>

namespace Zarel::Util::Log {
namespace {

struct LogFileSettings {
    std::atomic<int> MaxSize = 16384;
};

std::string Formatted(std::string_view format, std::span<const Base::FormatArgument> args) {
    try {
        return Base::FormatList(format, args);
    } catch (const Base::FormatError&) {
        return std::string(format);
    }
}

}  // namespace

void Write(Motor::LogLevel level, std::optional<std::string_view> tag, Message message,
           std::initializer_list<Base::FormatArgument> args, const std::exception* error) {
    const std::string prefix = tag ? fmt::format("{}:{}: ", QM_LOG, *tag) : fmt::format("{}: ", QM_LOG);
    Motor::Log::Write(level, prefix + Formatted(message.Format, args), message.Where);
    if (error)
        PrintStackTrace(*error, message.Where);
}

void PrintStackTrace(const std::exception& error, Motor::Log::Where where) {
    Motor::Log::Error(fmt::format("{}: {}", QM_LOG, Base::ErrorText(error)), where);
}

void SetLogFileMaxSize(int maxSize) {
    Base::Services::Get<LogFileSettings>().MaxSize = maxSize;
}

int GetLogFileMaxSize() {
    return Base::Services::Get<LogFileSettings>().MaxSize;
}

}  // namespace Zarel::Util::Log
