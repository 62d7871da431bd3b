#pragma once

#include "backend/client/AppVariation.h"
#include "base/Bytes.h"
#include "base/Ref.h"
#include "base/Variant.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Base {
class Stream;
}

namespace Zarel::Util {
class ExtendedDataInputStream;
class Notification;
}  // namespace Zarel::Util

namespace Zarel::Ondrel {

struct AppConfig;
class AppInstanceManager;
class LifecycleHandler;
class OndrelClient;
class OndrelTimer;
class SessionRequestParameters;

/// The client of our backend service. It owns the session (the app instance, the session exchange and its timer),
/// holds the app configuration in force (the live one from the backend, else the one cached for this build, which the
/// default asset fills at the first start), chooses the host and carries the backend's log level.
///
/// At most one is started in a process, and it is published before anything it makes can look for it. Without a host
/// it is made all the same, and only the network stays off. Main thread, except where stated.
class Ondrel : public Base::Trackable {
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
    static constexpr char CachedConfigVersionKey[] = "CachedConfigVersion";
    /// Posted, with this as the sender and no details, when a live configuration has been installed.
    static constexpr char ConfigurationLoadedNotification[] = "ConfigurationLoadedNotification";
    /// Above 0, the seconds of the session cadence from the start on.
    static constexpr char TestingSetTimerSecondsKey[] = "testingSetTimerSeconds";
    static constexpr char CachedConfigFile[] = "OndrelConfig.bytes";

    static constexpr std::uint8_t DataVersion = 5;
    static constexpr std::uint8_t MinorVersion = 0;

    /// Starts the backend client, unless it has been started already. A passphrase of none reads the configuration
    /// as it comes; a default asset of none leaves the configuration to the backend.
    static void Initialize(std::string encryptionKey, std::optional<Base::Bytes> defaultAppConfigFile,
                           std::string appleID, std::string googlePushRegistrationID, std::string appID,
                           std::string buildType, AppStore store, std::int16_t appVariationID);

    /// None while the backend client has not been started. Any thread.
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

    /// A client for tests: no passphrase, no configuration observer, no inbox and no timer started. A given
    /// configuration asset replaces whatever was cached.
    static void SetupUnitTestingOndrel(std::string appID, std::string buildType,
                                       std::unique_ptr<LifecycleHandler> lifecycleHandler,
                                       std::optional<Base::Bytes> appConfigFile);
    /// Unpublishes the client; it lives on, idle, until the end of the services.
    static void TearDownUnitTestingOndrel();
    /// Reads an answer as an exchange would and drops what it says.
    static void UnitTestFakeServerSendWithTimestamp(::Zarel::Util::ExtendedDataInputStream& fakeServerResponse,
                                                    std::int64_t fakeResponseTime, std::int64_t fakeLength);

    ~Ondrel();
    Ondrel(const Ondrel&) = delete;
    Ondrel& operator=(const Ondrel&) = delete;

    /// The live configuration; unless that is a must, the cached one until it arrives. None if neither. Any thread.
    Base::DictionaryPtr GetConfig(bool mustUseNonCached) const;
    /// The configuration's "app" section, if it is a dictionary. Any thread.
    Base::DictionaryPtr GetAppDictionary() const;

    /// The id of the live configuration; 0 until one arrives. Any thread.
    std::int64_t AppConfigID() const;
    void SetAppConfigID(std::int64_t value);

    const std::string& AppleID() const { return appleID; }
    void SetAppleID(std::string value) { appleID = std::move(value); }

    AppInstanceManager& GetAppInstanceManager() const { return *appInstanceManager; }
    OndrelTimer& Timer() const { return *timer; }

    /// An exchange at once, as the timer allows it.
    void Send();
    /// Restarts a running timer, which sends at once; a stopped one stays so.
    void SendSessionRequestNow();
    void Pause();
    void Resume();
    void Shutdown();

    void TestingPauseTimer();
    void TestingResumeTimer();
    void TestingSetTimerSeconds(int seconds);

private:
    enum class Mode { App, UnitTesting };

    Ondrel(std::int16_t appVariationID);

    static Ondrel& Publish(std::int16_t appVariationID);
    void Build(Mode mode, std::string appID, std::string buildType, AppStore store, std::int16_t appVariationID,
               std::unique_ptr<LifecycleHandler> handler);
    /// What the client makes once its configuration is in place, then its subscriptions and its timer.
    void StartServices(Mode mode, std::string googlePushRegistrationID);
    void InitializeOndrel(std::string key, const std::optional<Base::Bytes>& defaultAppConfigFile,
                          std::string appleIdentifier);
    void SetDefaultFile(Base::ByteView defaultAppConfigFile);
    void AppConfigRefreshed(const ::Zarel::Util::Notification& note);
    void NewAppConfig(const AppConfig& newConfig);
    void CacheConfigData(Base::ByteView data) const;
    static std::filesystem::path GetCacheConfigFilePath();
    std::optional<std::string_view> Passphrase() const;

    const std::int16_t appVariationID;  ///< This build's variation, which the request header carries.
    std::string encryptionKey;
    std::string appleID;

    mutable std::mutex configLock;
    Base::DictionaryPtr ondrelConfig;
    std::int64_t appConfigID = 0;

    mutable std::mutex cacheLock;  ///< Loads of the cached file come from any thread.
    mutable Base::DictionaryPtr cachedConfig;

    std::unique_ptr<AppInstanceManager> appInstanceManager;
    std::unique_ptr<SessionRequestParameters> sessionParameters;
    std::unique_ptr<OndrelClient> client;
    std::unique_ptr<OndrelTimer> timer;
    std::unique_ptr<LifecycleHandler> lifecycleHandler;
};

}  // namespace Zarel::Ondrel
