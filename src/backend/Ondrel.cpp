#include "backend/Ondrel.h"

#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/preferences/Preferences.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "platform/Settings.h"

#include <atomic>

namespace Zarel::Ondrel {
namespace {

struct LogThreshold {
    std::atomic<Ondrel::LogLevel> Level = Ondrel::LogLevel::Verbose;
};

bool Allows(Ondrel::LogLevel level) {
    return Ondrel::DebugMessageLevel() <= level;
}

}  // namespace

Ondrel* Ondrel::Instance() {
    return Base::Services::Find<Ondrel>();
}

std::string Ondrel::HostName() {
    const bool test = Motor::Preferences::GetInt(TestHostKey, 0) > 0;
    return Platform::Settings::Instance().Text(test ? "backendTestHost" : "backendHost");
}

void Ondrel::WriteOndrelHeader(Base::Stream& outputStream) {
    const Ondrel* const instance = Instance();
    Util::ExtendedDataOutputStream output(outputStream);
    output.WriteByte(DataVersion);
    output.WriteByte(MinorVersion);
    output.WriteShort(instance ? instance->appVariationID : 0);
}

Ondrel::LogLevel Ondrel::DebugMessageLevel() {
    return Base::Services::Get<LogThreshold>().Level;
}

void Ondrel::SetDebugMessageLevel(LogLevel level) {
    Base::Services::Get<LogThreshold>().Level = level;
}

void Ondrel::LogVerbose(std::string_view message) {
    if (Allows(LogLevel::Verbose))
        Motor::Log::Info(message);
}

void Ondrel::LogWarning(std::string_view message) {
    if (Allows(LogLevel::Warning))
        Motor::Log::Warning(message);
}

void Ondrel::LogError(std::string_view message) {
    if (Allows(LogLevel::Error))
        Motor::Log::Error(message);
}

}  // namespace Zarel::Ondrel
