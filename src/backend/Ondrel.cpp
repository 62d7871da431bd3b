/*
 * Starts the backend client, keeps its configuration and passes most other calls on to the timer.
 * Start-up has a fixed order: the object is published, its session parts are built, the default
 * asset and the observer are put in place, and the services follow, with the timer started after
 * them. Session answers come back as notifications; a configuration found in one is decoded, put
 * in force under `configLock`, announced and written to a file. `GetConfig` prefers that live
 * configuration and otherwise loads the file, which counts only for the build whose number the
 * preferences hold.
 */
#include "backend/Ondrel.h"

#include "backend/AppConfig.h"
#include "backend/OndrelHooks.h"
#include "backend/PublishedInstance.h"
#include "backend/SocialManager.h"
#include "backend/client/AppInstanceManager.h"
#include "backend/client/RequestParameters.h"
#include "backend/client/SessionRequestParameters.h"
#include "backend/client/StoredInfo.h"
#include "backend/prompts/RatingsPromptManager.h"
#include "backend/prompts/VersionManager.h"
#include "backend/push/PushManager.h"
#include "backend/session/LifecycleHandler.h"
#include "backend/session/OndrelClient.h"
#include "backend/session/OndrelTimer.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/BinaryReader.h"
#include "base/io/Endian.h"
#include "engine/core/Log.h"
#include "engine/preferences/Preferences.h"
#include "engine/web/WebClient.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/BuildInfo.h"
#include "platform/Settings.h"

#include <atomic>

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::NotificationCenter;
using Published = PublishedInstance<Ondrel>;

// Kept by the services and not by the client, so the log methods work with no client published.
// The level is atomic because any thread may read or change it.
struct LogThreshold {
    std::atomic<Ondrel::LogLevel> Level = Ondrel::LogLevel::Verbose;
};

// A message passes when its level is at or above the threshold: at `Warning` (1) an error (2) is
// written and a verbose line (0) is not. `Silent` (3) lies above the levels of all three log
// methods and so stops them all.
bool Allows(Ondrel::LogLevel level) {
    return Ondrel::DebugMessageLevel() <= level;
}

/// The extra certificate authority of the settings, for a backend whose certificate the system does not know.
void TrustConfiguredAuthority() {
    if (const std::string& caFile = Platform::Settings::Instance().Text("caFile"); !caFile.empty())
        Motor::WebClient::Instance().Configure({.CaFile = caFile});
}

/// The enciphered configuration inside the default asset: a byte that is ignored, a 32-bit big-endian length, then
/// that many bytes, or what there is of them.
Base::ByteView PayloadOfDefaultAsset(Base::ByteView asset) {
    // One ignored byte and four of length. After a head of 00 00 00 00 03, an asset with five more
    // bytes yields the first three, and one with only two more yields those two.
    constexpr std::size_t HeadSize = 5;
    if (asset.size() < HeadSize)
        throw Base::EndOfStreamError("The default configuration is shorter than its head");
    // Read as signed, so a length with its top bit set, such as FF FF FF FF, becomes -1 and is
    // refused below instead of passing as a huge size.
    const auto length = static_cast<std::int32_t>(Base::LoadUnsigned(asset.subspan(1, 4), Base::Endian::Big));
    if (length < 0)
        throw Base::FormatError("The default configuration has a negative length: " + std::to_string(length));
    // The result is a view into the asset, not a copy, so the asset must outlive its use.
    return asset.subspan(HeadSize, std::min<std::size_t>(static_cast<std::size_t>(length), asset.size() - HeadSize));
}

// Callers take a null result to mean that the list has no usable root.
Base::DictionaryPtr DictionaryRoot(const ::Zarel::Util::PropertyList& list) {
    return list.RootObject().AsDictionary();
}

}  // namespace

Ondrel::Ondrel(std::int16_t appVariationID) : appVariationID(appVariationID) {}

Ondrel::~Ondrel() = default;

// The constructor is private, which rules out `std::make_unique`. At this point only the variation
// id is set: code that finds the client now can have the header written, but the timer, the client
// and the app instance manager are null until `Build` has made them.
Ondrel& Ondrel::Publish(std::int16_t appVariationID) {
    // Everything made from here on, and the request header, can already reach the client.
    return Published::Publish(std::unique_ptr<Ondrel>(new Ondrel(appVariationID)));
}

void Ondrel::Initialize(std::string encryptionKey, std::optional<Base::Bytes> defaultAppConfigFile, std::string appleID,
                        std::string googlePushRegistrationID, std::string appID, std::string buildType, AppStore store,
                        std::int16_t appVariationID) {
    // A later call changes nothing, and its arguments are dropped.
    if (Instance())
        return;
    // Comes before the timer starts, so the first session exchange already has the authority in
    // place.
    TrustConfiguredAuthority();
    Ondrel& ondrel = Publish(appVariationID);
    ondrel.Build(Mode::App, std::move(appID), std::move(buildType), store, appVariationID,
                 std::make_unique<ClientLifecycleHandler>());

    // The version check listens before any live configuration can arrive; the ad manager, made next, reads the one in
    // force as it is made.
    ondrel.InitializeOndrel(std::move(encryptionKey), defaultAppConfigFile, std::move(appleID));
    ondrel.StartServices(Mode::App, std::move(googlePushRegistrationID));
}

void Ondrel::SetupUnitTestingOndrel(std::string appID, std::string buildType,
                                    std::unique_ptr<LifecycleHandler> lifecycleHandler,
                                    std::optional<Base::Bytes> appConfigFile) {
    constexpr std::int16_t TestingVariationID = 124;
    Ondrel& ondrel = Publish(TestingVariationID);
    ondrel.Build(Mode::UnitTesting, std::move(appID), std::move(buildType), AppStore::Generic, TestingVariationID,
                 std::move(lifecycleHandler));
    if (appConfigFile) {
        // `GetConfig` accepts the cached file only if this number equals the build's, so -1
        // disowns a file left by an earlier run. Otherwise `SetDefaultFile` would find that
        // configuration and ignore the given asset.
        Motor::Preferences::SetInt(CachedConfigVersionKey, -1);
        ondrel.SetDefaultFile(*appConfigFile);
    }
    ondrel.StartServices(Mode::UnitTesting, {});
}

void Ondrel::TearDownUnitTestingOndrel() {
    Published::Withdraw();
}

void Ondrel::UnitTestFakeServerSendWithTimestamp(::Zarel::Util::ExtendedDataInputStream& fakeServerResponse,
                                                 std::int64_t fakeResponseTime, std::int64_t fakeLength) {
    // With no client published, the answer is left unread.
    if (Ondrel* const ondrel = Instance())
        ondrel->client->UnitTestFakeServerSendWithTimestamp(fakeServerResponse, fakeResponseTime, fakeLength);
}

// Makes the session parts in the order of their dependencies: the parameters are given the app
// instance manager, the client the parameters, and the timer the client. The handler is asked for
// the current app instance first and moved into its member only afterwards.
void Ondrel::Build(Mode mode, std::string appID, std::string buildType, AppStore store, std::int16_t variationID,
                   std::unique_ptr<LifecycleHandler> handler) {
    if (!handler)
        handler = std::make_unique<ClientLifecycleHandler>();
    appInstanceManager = std::make_unique<AppInstanceManager>(std::move(appID), std::move(buildType), store,
                                                              variationID, handler->GetCurrentAppInstance());
    // The first use makes the parameters, which read their file and start to listen to the answers.
    RequestParameters& parameters = RequestParameters::Instance();
    if (mode == Mode::App)
        parameters.SetParameters(nullptr);
    sessionParameters = std::make_unique<SessionRequestParameters>(*appInstanceManager);
    // The address is fixed now: a change of the test host's preference counts from the next launch.
    client = std::make_unique<OndrelClient>(*sessionParameters);
    timer = std::make_unique<OndrelTimer>(*client);
    lifecycleHandler = std::move(handler);
    VersionManager::Initialize();
}

// Both modes come through here. A hook that nobody has connected is skipped, so the client also
// starts without an ad manager or an inbox.
void Ondrel::StartServices(Mode mode, std::string googlePushRegistrationID) {
    OndrelHooks& hooks = OndrelHooks::Instance();
    if (hooks.InitializeAdManager)
        hooks.InitializeAdManager();
    PushManager::Initialize(std::move(googlePushRegistrationID));
    SocialManager::Initialize();
    RatingsPromptManager::Initialize();
    if (mode == Mode::App && hooks.CheckForMailNow)
        hooks.CheckForMailNow();

    lifecycleHandler->Init();
    // Last, once every observer of the first answer exists.
    if (mode == Mode::App)
        timer->Start();
    // Applies in both modes, even to a test's timer that has not been started. Zero, a negative
    // number or no preference leaves the timer's own cadence.
    if (const int seconds = Motor::Preferences::GetInt(TestingSetTimerSecondsKey, 0); seconds > 0)
        timer->TestingSetNormalDelayAsSeconds(seconds);
}

// The key must be set before the default asset is handled, because `SetDefaultFile` first tries
// the cached file, which is read with that key. The observer comes last, so no answer is handled
// before the default is in place.
void Ondrel::InitializeOndrel(std::string key, const std::optional<Base::Bytes>& defaultAppConfigFile,
                              std::string appleIdentifier) {
    encryptionKey = std::move(key);
    appleID = std::move(appleIdentifier);
    if (defaultAppConfigFile)
        SetDefaultFile(*defaultAppConfigFile);
    NotificationCenter::DefaultCenter().AddObserver(this, &Ondrel::AppConfigRefreshed,
                                                    SessionControlResponseNotification);
}

Ondrel* Ondrel::Instance() {
    return Published::Find();
}

std::string Ondrel::HostName() {
    const bool test = Motor::Preferences::GetInt(TestHostKey, 0) > 0;
    return Platform::Settings::Instance().Text(test ? "backendTestHost" : "backendHost");
}

void Ondrel::WriteOndrelHeader(Base::Stream& outputStream) {
    const Ondrel* const instance = Instance();
    ::Zarel::Util::ExtendedDataOutputStream output(outputStream);
    output.WriteByte(DataVersion);
    output.WriteByte(MinorVersion);
    // Variation 124 gives the bytes 05 00 00 7C. Before a client is published the variation goes
    // out as 0.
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

// The two locks are taken one after the other and never together, so a slow load of the file does
// not hold up a reader of the live configuration. A caller that insists on the live one gets null
// until it arrives.
Base::DictionaryPtr Ondrel::GetConfig(bool mustUseNonCached) const {
    {
        const std::scoped_lock lock(configLock);
        if (mustUseNonCached || ondrelConfig)
            return ondrelConfig;
    }
    const std::scoped_lock lock(cacheLock);
    const std::filesystem::path path = GetCacheConfigFilePath();
    // After an update the preference still holds the old number, say 41 against build 42, so the
    // old file is passed over and the result is null. Once loaded, the cached dictionary stays for
    // the life of this client, even when a newer file is written.
    if (cachedConfig || Motor::Preferences::GetInt(CachedConfigVersionKey, 0) != BuildInfo::BuildNumber ||
        !std::filesystem::exists(path))
        return cachedConfig;
    // A file that fails is tried again at the next call.
    try {
        if (Base::DictionaryPtr root = DictionaryRoot(::Zarel::Util::PropertyList(path, Passphrase())))
            cachedConfig = std::move(root);
    } catch (const std::exception& failure) {
        LogVerbose("File: " + path.string() + " Exception while trying to load cached config: " + failure.what());
    }
    return cachedConfig;
}

Base::DictionaryPtr Ondrel::GetAppDictionary() const {
    // This local pointer keeps the dictionary alive while `app` points into it, even if another
    // thread installs a new configuration meanwhile.
    const Base::DictionaryPtr config = GetConfig(false);
    const Base::Variant* app = config ? config->Find("app") : nullptr;
    return app ? app->AsDictionary() : nullptr;
}

std::int64_t Ondrel::AppConfigID() const {
    const std::scoped_lock lock(configLock);
    return appConfigID;
}

// Changes the id alone; the configuration in force stays as it is.
void Ondrel::SetAppConfigID(std::int64_t value) {
    const std::scoped_lock lock(configLock);
    appConfigID = value;
}

void Ondrel::Send() {
    timer->Trigger();
}

void Ondrel::SendSessionRequestNow() {
    if (timer->IsRunning())
        timer->Start();
}

void Ondrel::Pause() {
    timer->Stop();
}

void Ondrel::Resume() {
    timer->Start();
}

// Stops the timer just as `Pause` does; the client stays published.
void Ondrel::Shutdown() {
    timer->Stop();
}

void Ondrel::TestingPauseTimer() {
    timer->PauseForTesting();
}

void Ondrel::TestingResumeTimer() {
    timer->ResumeForTesting();
}

void Ondrel::TestingSetTimerSeconds(int seconds) {
    timer->TestingSetNormalDelayAsSeconds(seconds);
}

// A configuration already there, live or cached for this build, wins over the asset. Otherwise the
// payload goes to the cache file still enciphered, and a later `GetConfig` loads it from there. A
// damaged asset is logged and start-up goes on without it.
void Ondrel::SetDefaultFile(Base::ByteView defaultAppConfigFile) {
    if (GetConfig(false))
        return;
    try {
        CacheConfigData(PayloadOfDefaultAsset(defaultAppConfigFile));
    } catch (const std::exception& failure) {
        LogError(std::string("Unable to copy default files: ") + failure.what());
    }
}

void Ondrel::AppConfigRefreshed(const ::Zarel::Util::Notification& note) {
    // An answer without details, without this key or with a value of another type is ignored
    // silently.
    const Base::Variant* config = note.UserInfo ? note.UserInfo->Find(AppConfigKey) : nullptr;
    if (const std::optional<AppConfig> received = config ? config->TryTo<AppConfig>() : std::nullopt)
        NewAppConfig(*received);
}

// Every check and the decoding come before any state changes, so a rejected configuration leaves
// the previous one in force and the cached file untouched.
void Ondrel::NewAppConfig(const AppConfig& newConfig) {
    if (newConfig.appConfigData.empty())
        return LogWarning("No config data supplied for app config " + std::to_string(newConfig.appConfigID));
    if (newConfig.appConfigID == AppConfig::NoID)
        return LogWarning("No app config ID supplied for app config");

    // Decoded outside the lock, so readers keep getting the old configuration during the work.
    Base::DictionaryPtr root;
    try {
        root = DictionaryRoot(::Zarel::Util::PropertyList(newConfig.appConfigData, Passphrase()));
    } catch (const std::exception& failure) {
        return LogError(std::string("Error loading new config: ") + failure.what());
    }
    if (!root)
        return;
    {
        // The configuration and its id change under one lock. It must be released before the
        // notification: an observer that calls `GetConfig` would otherwise wait for a mutex its
        // own thread holds.
        const std::scoped_lock lock(configLock);
        ondrelConfig = std::move(root);
        appConfigID = newConfig.appConfigID;
    }
    NotificationCenter::DefaultCenter().PostNotification(ConfigurationLoadedNotification, this);
    // The bytes as they came are what the next launch starts from.
    CacheConfigData(newConfig.appConfigData);
}

// The preference is set on the main thread without waiting, so a caller cannot count on it being
// stored on return. The data is written as given, which is why `GetConfig` needs the passphrase to
// read it.
void Ondrel::CacheConfigData(Base::ByteView data) const {
    ::Zarel::Util::ThreadingUtil::Instance().RunOnMotorMainThread(
        [] { Motor::Preferences::SetInt(CachedConfigVersionKey, BuildInfo::BuildNumber); },
        ::Zarel::Util::ThreadingUtil::Completion::DontWait);
    ::Zarel::Util::SaveUtil::WriteAllBytes(GetCacheConfigFilePath(), data);
}

std::filesystem::path Ondrel::GetCacheConfigFilePath() {
    return StoredInfo::PathOf(CachedConfigFile);
}

// The view points into `encryptionKey` and holds only while that string is unchanged.
std::optional<std::string_view> Ondrel::Passphrase() const {
    return encryptionKey.empty() ? std::nullopt : std::optional<std::string_view>(encryptionKey);
}

}  // namespace Zarel::Ondrel
