#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Base {
class Stream;
}

namespace Zarel::Ondrel {

/// The client of our backend service: the parts that every exchange with it needs, whether or not the session client
/// has been started.
class Ondrel {
public:
    enum class LogLevel { Verbose = 0, Warning = 1, Error = 2, Silent = 3 };

    static constexpr char SessionControlResponseNotification[] = "SessionControlResponseNotification";
    static constexpr char ErrorKey[] = "ErrorKey";
    static constexpr char UserIDKey[] = "UserIDKey";
    static constexpr char AppInstanceIDKey[] = "AppInstanceIDKey";
    static constexpr char AppConfigKey[] = "AppConfigKey";
    static constexpr char SNSResultKey[] = "SNSResultKey";
    static constexpr char TestHostKey[] = "UseOndrelTestHost";
    static constexpr char TimestampSource[] = "analytics";

    static constexpr std::uint8_t DataVersion = 5;
    static constexpr std::uint8_t MinorVersion = 0;

    /// None while the backend client has not been started.
    static Ondrel* Instance();

    /// The setting "backendTestHost" when the preference `TestHostKey` is above 0, else "backendHost": a host with an
    /// optional port. Empty means that the backend is not to be reached at all.
    static std::string HostName();

    /// The four bytes that begin every binary request: the versions, then the app's variation id, big-endian.
    static void WriteOndrelHeader(Base::Stream& outputStream);

    /// Starts at `Verbose` in every process. Any thread.
    static LogLevel DebugMessageLevel();
    static void SetDebugMessageLevel(LogLevel level);

    static void LogVerbose(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

private:
    std::int16_t appVariationID = 0;  ///< This build's variation, which the request header carries.
};

}  // namespace Zarel::Ondrel
