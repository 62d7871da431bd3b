/*
 * Drives the backend client from host choice and referrer texts to its exchanges with a server.
 * The early tests need no server. The later ones share a fixture that joins a world, a fake server
 * and a counter of notifications: a start-up object answers DoInitialization, the client contacts
 * the server, and the test waits for exchanges to arrive or end before it looks at sessions, the
 * cached file and the preferences. What the server answers, or that it stalls, has to be set
 * before the step that triggers the exchange.
 */
#include "backend/Ondrel.h"

#include "backend/OndrelBehaviour.h"
#include "backend/RegisterTypes.h"
#include "backend/analytics/AnalyticsManager.h"
#include "backend/client/AppInstanceManager.h"
#include "backend/identity/DeviceUID.h"
#include "backend/session/LifecycleHandler.h"
#include "backend/session/OndrelTimer.h"
#include "base/Limits.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "engine/core/Engine.h"
#include "engine/preferences/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/web/WebClient.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/time/TimeManager.h"
#include "platform/BuildInfo.h"
#include "platform/Settings.h"
#include "support/backend/BackendFakes.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedDeviceIdentifier.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using Testing::BackendServer;
using testing::HasSubstr;

constexpr char Passphrase[] = "a passphrase";

/// A binary property list of lists, each holding the next, as deep as asked (up to 255).
Base::Bytes NestedPropertyList(int depth) {
    Base::Bytes document = Base::ToBytes("bplist00");
    std::vector<std::size_t> offsets;
    // Each level adds one object: 0xA1 is a list of one, followed by the number of the object it
    // holds, and 0xA0 is the empty list that ends the chain. A depth of 2 gives A1 01 at offset 8,
    // after the header, and A0 at offset 10, so the table starts at 11.
    for (int level = 0; level < depth; ++level) {
        offsets.push_back(document.size());
        const bool innermost = level + 1 == depth;
        document.push_back(innermost ? 0xA0 : 0xA1);
        if (!innermost)
            document.push_back(static_cast<std::uint8_t>(level + 1));
    }
    const std::size_t table = document.size();
    // One byte would not hold the offsets of a deep document: level 124 already starts at 8 + 2 *
    // 124 = 256.
    for (const std::size_t offset : offsets)
        document.insert(document.end(), {static_cast<std::uint8_t>(offset >> 8), static_cast<std::uint8_t>(offset)});
    // Two bytes to an offset and one to a reference, then the number of objects, the top one and the table's place.
    document.insert(document.end(), {0, 0, 0, 0, 0, 0, 2, 1});
    for (const std::size_t field : {static_cast<std::size_t>(depth), std::size_t{0}, table})
        for (int shift = 56; shift >= 0; shift -= 8)
            document.push_back(static_cast<std::uint8_t>(field >> shift));
    return document;
}

std::string ParameterOf(const BackendServer::Session& session, std::string_view key) {
    const std::string* value = session.Parameters.Find(key);
    return value ? *value : "absent";
}

TEST(Ondrel, LogsWhatItsLevelAllows) {
    Testing::World world;
    const auto count = [&world](std::string_view text) {
        return std::ranges::count_if(world.Messages(),
                                     [text](const std::string& line) { return line.find(text) != line.npos; });
    };
    // A line is counted once for each level that lets it through. The warning passes at Verbose
    // and at Warning, which makes 2; the error passes at Error too, which makes 3; Silent adds
    // nothing to either.
    for (const Ondrel::LogLevel level :
         {Ondrel::LogLevel::Verbose, Ondrel::LogLevel::Warning, Ondrel::LogLevel::Error, Ondrel::LogLevel::Silent}) {
        Ondrel::SetDebugMessageLevel(level);
        Ondrel::LogVerbose("verbose line");
        Ondrel::LogWarning("warning line");
        Ondrel::LogError("error line");
    }
    EXPECT_EQ(count("verbose line"), 1);
    EXPECT_EQ(count("warning line"), 2);
    EXPECT_EQ(count("error line"), 3);
    world.TakeErrors();
}

TEST(Ondrel, ChoosesTheTestHostByPreferenceAndWritesAHeaderWithoutAClient) {
    Testing::World world;
    Platform::Settings& settings = Platform::Settings::Instance();
    EXPECT_EQ(Ondrel::HostName(), "") << "as shipped";
    settings.Set("backendHost", "live.example");
    settings.Set("backendTestHost", "test.example:8443");
    EXPECT_EQ(Ondrel::HostName(), "live.example");
    // Both hosts are already set, so the change of answer comes from the preference and not from
    // the mere presence of a test host.
    Motor::Preferences::SetInt(Ondrel::TestHostKey, 1);
    EXPECT_EQ(Ondrel::HostName(), "test.example:8443");

    Base::MemoryStream header;
    Ondrel::WriteOndrelHeader(header);
    EXPECT_EQ(header.Data(), (Base::Bytes{5, 0, 0, 0}));
}

TEST(Ondrel, FormatsTheInstallReferrersSourceAndMedium) {
    Testing::World world;
    // A repeated key takes its last value, so sources a and c give c. A key without an equals sign
    // is present but empty, while a missing key gets its placeholder. A value ends at a second
    // equals sign, so a=b gives a. An empty referrer gives empty text, with no placeholders.
    const std::pair<std::string, std::string> cases[] = {
        {"utm_source=a&utm_medium=b", "a / b"},
        {"utm_medium=b&utm_source=a&utm_source=c", "c / b"},
        {"gclid=x&other=y", "(no source) / (no medium)"},
        {"utm_source&utm_medium=m", " / m"},
        {"utm_source=a=b", "a / (no medium)"},
        {"", ""},
    };
    for (const auto& [referrer, formatted] : cases)
        EXPECT_EQ(OndrelBehaviour::GetFormattedReferrerString(referrer), formatted) << referrer;
}

TEST(Ondrel, LogsTheReferrerOnlyOnTheDebugDevicesOfTheSettings) {
    Testing::World world;
    Testing::ScriptedDeviceIdentifier& device = Testing::ScriptedDeviceIdentifier::Install();
    // In the last case the listed id and the device's id are both empty and so equal, yet nothing
    // may be logged: a device without an id does not count as a debug device.
    const struct {
        std::vector<std::string> DebugIDs;
        std::string DeviceID;
        bool Logged;
    } cases[] = {
        {{}, "androidAdID:1", false},
        {{"androidAdID:2", "androidAdID:1"}, "androidAdID:1", true},
        {{"androidAdID:2"}, "androidAdID:1", false},
        {{""}, "", false},
    };
    for (const auto& debug : cases) {
        Platform::Settings::Instance().Set("referrerDebugIds", debug.DebugIDs);
        device.Answer = Platform::DeviceIdentity{.Id = debug.DeviceID};
        DeviceUID::CacheDeviceUIDNow();
        const auto before = world.Messages().size();
        OndrelBehaviour::LogReferrerDebug("probe");
        EXPECT_EQ(world.Messages().size() > before, debug.Logged) << debug.DeviceID;
    }
}

TEST(Ondrel, ATestingClientTakesItsConfigurationAsItIsAndSendsNothing) {
    Testing::World world([] { Platform::Settings::Instance().Set("backendHost", "backend.example"); });
    // This number marks a cached configuration as the running build's own, the state in which a
    // normal start prefers the cache. The testing client must go by the asset it is handed all the
    // same.
    Motor::Preferences::SetInt(Ondrel::CachedConfigVersionKey, BuildInfo::BuildNumber);
    const Base::Bytes plain = Testing::EncipheredAppConfig(
        {{"app", std::make_shared<Base::Dictionary>(Base::Dictionary{{"k", "plain"}})}}, std::nullopt);
    Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, Testing::DefaultAppConfigAsset(plain));

    Ondrel& ondrel = *Ondrel::Instance();
    EXPECT_EQ(ondrel.GetAppDictionary()->At("k"), Base::Variant("plain")) << "it replaced what was cached";
    EXPECT_EQ(ondrel.GetAppInstanceManager().AppVariation.Store, AppStore::Generic);
    EXPECT_FALSE(ondrel.Timer().IsRunning());
    Base::MemoryStream header;
    Ondrel::WriteOndrelHeader(header);
    EXPECT_EQ(header.Data(), (Base::Bytes{5, 0, 0, 124}));

    Base::MemoryStream answer(Base::Bytes{5, 0, 0, 0, 8, 0, 0, 1, 0x8B, 0xCF, 0xE5, 0x68, 0, 0});
    ::Zarel::Util::ExtendedDataInputStream input(answer);
    Ondrel::UnitTestFakeServerSendWithTimestamp(input, ::Zarel::Util::TimeManager::GetElapsedRealtime(),
                                                answer.Length());
    EXPECT_TRUE(::Zarel::Util::TimeManager::Instance().HasServerTime());

    Ondrel::TearDownUnitTestingOndrel();
    EXPECT_EQ(Ondrel::Instance(), nullptr);
}

// Counts the announcements of a loaded configuration and checks each as it arrives: it comes from
// the current client and carries no extra data.
struct ConfigurationNotes : Base::Trackable {
    void Note(const ::Zarel::Util::Notification& note) {
        EXPECT_EQ(note.Sender.As<Ondrel>(), Ondrel::Instance());
        EXPECT_FALSE(note.UserInfo);
        ++Count;
    }
    int Count = 0;
};

// Starts the client through a start-up object. The world is built first and the notes last, and
// they are destroyed in reverse, so the observer is registered while the world is up and the notes
// go before it does.
class OndrelStartTest : public testing::Test {
protected:
    OndrelStartTest() {
        ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&notes, &ConfigurationNotes::Note,
                                                                       Ondrel::ConfigurationLoadedNotification);
    }

    // The passphrase is the one Configure puts in the settings, as the client has to decipher the
    // result. Tests compare the cached file with a fresh call, so equal values must give equal
    // bytes. AppValue reads the same "k" back, which tells the documents apart.
    static Base::Bytes Enciphered(std::string_view value) {
        return Testing::EncipheredAppConfig(
            {{"app", std::make_shared<Base::Dictionary>(Base::Dictionary{{"k", std::string(value)}})}}, Passphrase);
    }

    // Reads the configuration in force or, with live set, the one the server sent in this launch.
    // "none" means no client or no configuration, "no app" a configuration without an app
    // dictionary.
    static std::string AppValue(bool live = false) {
        const Ondrel* const ondrel = Ondrel::Instance();
        const Base::DictionaryPtr config = ondrel ? ondrel->GetConfig(live) : nullptr;
        if (!config)
            return "none";
        const Base::DictionaryPtr app = config->At("app").AsDictionary();
        return app ? app->At("k").To<std::string>() : "no app";
    }

    /// The start-up object of the first scene, answering "DoInitialization".
    void StartUp(std::optional<std::string_view> defaultValue = "default") {
        OndrelBehaviour& behaviour = world.Add<OndrelBehaviour>();
        behaviour.AppID = "hearts";
        behaviour.BuildType = "release";
        behaviour.AppVariationIDAndroid = 7;
        if (defaultValue) {
            behaviour.defaultAndroidAppConfigFile = std::make_shared<Motor::TextAsset>();
            behaviour.defaultAndroidAppConfigFile->Text =
                std::string(Base::AsText(Testing::DefaultAppConfigAsset(Enciphered(*defaultValue))));
        }
        behaviour.Object().SendMessage("DoInitialization");
    }

    /// Until that many exchanges have ended, restarts included.
    [[nodiscard]] bool AwaitSessions(std::size_t count) {
        // The log lines add up over the test, so the count is a running total: after awaiting 2,
        // the next exchange is awaited with 3. More than asked for also ends the wait.
        return world.Await([&] {
            return std::ranges::count_if(world.Messages(), [](const std::string& line) {
                       return line.starts_with("Client disconnected");
                   }) >= static_cast<std::ptrdiff_t>(count);
        });
    }

    static Base::Bytes CachedFile() {
        return Base::ReadFileIfExists(::Zarel::Util::SaveUtil::PersistentDataPath() / Ondrel::CachedConfigFile)
            .value_or(Base::Bytes());
    }

    static void Configure() {
        RegisterTypes();
        Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
    }

    Testing::World world{&OndrelStartTest::Configure};
    BackendServer server;
    ConfigurationNotes notes;
};

TEST_F(OndrelStartTest, ASessionKeepsAliveAndFollowsTheAppsLifecycle) {
    // The answer stays in place for later exchanges, so the second one brings configuration 3
    // again and is announced again.
    server.Answer({.AppConfig = std::pair(3u, Enciphered("live")), .SetCookie = "sid=s1; Path=/"});
    StartUp();
    ASSERT_TRUE(AwaitSessions(1));

    const auto first = server.Sessions().at(0);
    EXPECT_EQ(first.AppVariationID, 7);
    EXPECT_EQ(ParameterOf(first, "appID"), "hearts");
    EXPECT_EQ(AppValue(true), "live");
    EXPECT_EQ(Ondrel::Instance()->AppConfigID(), 3);
    EXPECT_EQ(notes.Count, 1);
    EXPECT_EQ(CachedFile(), Enciphered("live")) << "the bytes as received, for the next launch";
    EXPECT_EQ(Motor::Preferences::GetInt(Ondrel::CachedConfigVersionKey), BuildInfo::BuildNumber);

    // An idle client repeats its exchange after about 300 seconds: there is still one session at
    // 299 and a second follows by 301.
    world.Step(299);
    EXPECT_EQ(server.Sessions().size(), 1u);
    world.Step(2);
    ASSERT_TRUE(AwaitSessions(2));
    EXPECT_EQ(server.Sessions().at(1).Cookie, "sid=s1");
    EXPECT_EQ(notes.Count, 2) << "each configuration is announced";

    Motor::Engine& engine = Motor::Engine::Instance();
    engine.SetPaused(true);
    ASSERT_TRUE(AwaitSessions(3)) << "one last exchange on pausing";
    world.StepFor(900, 10);
    EXPECT_EQ(server.Sessions().size(), 3u);
    // Even an outright request is ignored while paused; the frames after it give a session the
    // time to show up.
    Ondrel::Instance()->SendSessionRequestNow();
    world.StepFrames(3);
    EXPECT_EQ(server.Sessions().size(), 3u) << "not while stopped";

    engine.SetPaused(false);
    ASSERT_TRUE(AwaitSessions(4)) << "at once on resuming";
    engine.Quit();
    EXPECT_TRUE(Ondrel::Instance()->Timer().ExchangeUnderWay()) << "what the app waits for as it ends";
    ASSERT_TRUE(AwaitSessions(5)) << "and a last one as the app ends";
    EXPECT_FALSE(Ondrel::Instance()->Timer().ExchangeUnderWay());
    world.StepFor(900, 10);
    EXPECT_EQ(server.Sessions().size(), 5u);
}

TEST_F(OndrelStartTest, StartsFromTheFieldsOfTheStartUpObjectsTemplate) {
    Motor::Resources::AddFile("backend/DefaultConfig.bytes",
                              std::string(Base::AsText(Testing::DefaultAppConfigAsset(Enciphered("templated")))));
    // The configuration is named by its resource path without the extension. The variation id
    // 65543 is 65536 + 7, so its low 16 bits are 7.
    Motor::SceneObject& root = Motor::Template::Parse(R"({"OndrelBehaviour": {
        "defaultAndroidAppConfigFile": "backend/DefaultConfig", "AppID": "hearts", "BuildType": "release",
        "AppVariationIDAndroid": 65543, "EnableAndroidAnalytics": false, "AdjustEventTokens": {"Game Won": "t1"}}})",
                                                      "Start")
                                   ->Instantiate();
    // With the answer held back no live configuration can replace the templated one, and the wait
    // below is for the session to reach the server, not for the exchange to end.
    server.Stall();
    root.SendMessage("DoInitialization");

    EXPECT_EQ(AppValue(), "templated");
    ASSERT_TRUE(world.Await([this] { return server.Sessions().size() == 1; }));
    EXPECT_EQ(server.Sessions().at(0).AppVariationID, 7) << "the variation id is 16 bits";
    EXPECT_EQ(ParameterOf(server.Sessions().at(0), "build"), "release");
}

struct ReferrerEvents : Analytics::IAnalytics {
    void LogEvent(const Analytics::EventParameters& event) override {
        Lines.push_back(event.EventName + ": " + event["value"].ToString());
    }
    std::vector<std::string> Lines;
};

TEST_F(OndrelStartTest, SubmitsAReferrerAtTheStartAndBeforeEachExchange) {
    const auto events = std::make_shared<ReferrerEvents>();
    Analytics::AnalyticsManager::SetAnalyticsInstance(events);
    Testing::ScriptedInstallReferrer& referrer = Testing::ScriptedInstallReferrer::Install();
    referrer.Waiting = {"utm_source=a&utm_medium=b"};
    StartUp();
    EXPECT_THAT(events->Lines,
                testing::ElementsAre("Set Referrer: a / b", "Set Full Referrer: utm_source=a&utm_medium=b"));
    ASSERT_TRUE(AwaitSessions(1));

    // An empty referrer is still reported, under a text for direct visits, but there is no full
    // referrer to send with it. It adds one line to the two from the start, which makes 3.
    referrer.Waiting = {""};
    Ondrel::Instance()->Send();
    ASSERT_TRUE(AwaitSessions(2));
    EXPECT_EQ(events->Lines.back(), "Set Referrer: (direct) / (none)");
    EXPECT_EQ(events->Lines.size(), 3u);
}

TEST_F(OndrelStartTest, TheNextLaunchStartsFromWhatTheLastOneWasTold) {
    // The three ids differ so that a mix-up in storing them would show. The cookie's value
    // contains an equals sign itself, so splitting at any but the first one would lose part of
    // a=b.
    server.Answer(
        {.UserID = 41, .AppInstanceID = 42, .AppConfig = std::pair(43u, Enciphered("live")), .SetCookie = "sid=a=b"});
    StartUp();
    ASSERT_TRUE(AwaitSessions(1));
    world.StepFrames(2);  // the cookie is stored in the next pump

    world.Restart();
    server.Reconnect();
    server.Stall();
    StartUp();
    EXPECT_EQ(AppValue(), "live") << "the cached configuration is in force";
    EXPECT_EQ(AppValue(true), "none");
    ASSERT_TRUE(world.Await([this] { return server.Sessions().size() == 2; }));
    const auto second = server.Sessions().at(1);
    EXPECT_EQ(second.Cookie, "sid=a=b");
    EXPECT_EQ(ParameterOf(second, "userID"), "41");
    EXPECT_EQ(ParameterOf(second, "appInstanceID"), "42");
    EXPECT_EQ(ParameterOf(second, "appConfigID"), "43");
}

TEST_F(OndrelStartTest, TheDefaultConfigurationServesUntilALiveOneArrivesAndReplacesAnotherBuilds) {
    ::Zarel::Util::SaveUtil::WriteAllBytes(::Zarel::Util::SaveUtil::PersistentDataPath() / Ondrel::CachedConfigFile,
                                           Enciphered("older build"));
    // One below the running build makes the cached file another build's. The start then passes it
    // over for the asset and replaces both the file and the stored number.
    Motor::Preferences::SetInt(Ondrel::CachedConfigVersionKey, BuildInfo::BuildNumber - 1);
    server.Stall();
    StartUp("default");

    EXPECT_EQ(AppValue(), "default");
    EXPECT_EQ(AppValue(true), "none");
    EXPECT_EQ(Ondrel::Instance()->GetAppDictionary()->At("k"), Base::Variant("default"));
    EXPECT_EQ(CachedFile(), Enciphered("default"));
    EXPECT_EQ(Motor::Preferences::GetInt(Ondrel::CachedConfigVersionKey), BuildInfo::BuildNumber);
    EXPECT_EQ(notes.Count, 0) << "only a live configuration is announced";
}

TEST_F(OndrelStartTest, AConfigurationThatCannotBeUsedChangesNothing) {
    // The answers fail in different ways: no bytes, bytes that are no enciphered document, a text
    // where a dictionary belongs, lists nested beyond the limit, and contents one byte over the
    // size that may be inflated. An empty Logged means that no message is looked for, not that
    // none is written.
    const struct {
        BackendServer::Reply Answer;
        std::string Logged;
    } cases[] = {
        {{.AppConfig = std::pair(5u, Base::Bytes())}, "No config data supplied for app config 5"},
        {{.AppConfig = std::pair(6u, Base::Bytes(32, 0xAB))}, "Error loading new config: "},
        {{.AppConfig = std::pair(7u, Testing::EncipheredAppConfigRoot(Base::Variant("a text"), Passphrase))}, ""},
        {{.AppConfig = std::pair(
              8u, Testing::EncipheredAppConfigBytes(NestedPropertyList(Base::MaxNestingDepth + 2), Passphrase))},
         "Error loading new config: The property list is nested too deeply."},
        {{.AppConfig =
              std::pair(9u, Testing::EncipheredAppConfigBytes(Base::Bytes(Base::MaxInflatedSize + 1, 0), Passphrase))},
         "Error loading new config: "},
    };
    StartUp();
    ASSERT_TRUE(AwaitSessions(1));
    // Starts at 1 because the exchange of the start-up has already ended; the five cases then wait
    // for totals of 2 to 6.
    for (std::size_t sent = 1; const auto& unusable : cases) {
        server.Answer(unusable.Answer);
        Ondrel::Instance()->Send();
        ASSERT_TRUE(AwaitSessions(++sent));
        EXPECT_EQ(AppValue(), "default");
        // Each answer carried an id of its own, so 0 shows that the id is not taken over without
        // its configuration.
        EXPECT_EQ(Ondrel::Instance()->AppConfigID(), 0);
        if (!unusable.Logged.empty()) {
            EXPECT_TRUE(world.Logged(unusable.Logged)) << unusable.Logged;
        }
    }
    EXPECT_EQ(notes.Count, 0);
    EXPECT_EQ(CachedFile(), Enciphered("default"));
    world.TakeErrors();
}

TEST_F(OndrelStartTest, ADefaultAssetCutShortIsReported) {
    server.Stall();
    OndrelBehaviour& behaviour = world.Add<OndrelBehaviour>();
    behaviour.AppID = "hearts";
    behaviour.BuildType = "release";
    behaviour.defaultAndroidAppConfigFile = std::make_shared<Motor::TextAsset>();
    // The length is passed because the text consists of null bytes, and a plain literal would end
    // at the first.
    behaviour.defaultAndroidAppConfigFile->Text = std::string("\0\0\0", 3);
    behaviour.Object().SendMessage("DoInitialization");

    EXPECT_NE(Ondrel::Instance(), nullptr);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(HasSubstr("Unable to copy default files: ")));
    EXPECT_EQ(AppValue(), "none");
}

TEST_F(OndrelStartTest, TrustsTheAuthorityOfTheSettings) {
    // Empties the web client's configuration, so that the authority's file has to reach it from
    // the settings during the start.
    Motor::WebClient::Instance().Configure({});
    Platform::Settings::Instance().Set("caFile", server.CaFile());
    StartUp();
    ASSERT_TRUE(AwaitSessions(1));
    EXPECT_EQ(server.Sessions().size(), 1u) << "the server was reached";
}

TEST_F(OndrelStartTest, StartsOnceAndWithoutAnAssetNotAtAll) {
    StartUp(std::nullopt);
    EXPECT_TRUE(world.Logged("No config provided. Not initializing Ondrel."));
    EXPECT_EQ(Ondrel::Instance(), nullptr);
    Base::MemoryStream header;
    Ondrel::WriteOndrelHeader(header);
    EXPECT_EQ(header.Data(), (Base::Bytes{5, 0, 0, 0}));

    // The refused start does not stand in the way of a later one with an asset. After that a
    // further start keeps the client that exists.
    StartUp();
    const Ondrel* const first = Ondrel::Instance();
    ASSERT_NE(first, nullptr);
    StartUp("another");
    EXPECT_EQ(Ondrel::Instance(), first);
    ASSERT_TRUE(world.Await([this] { return server.Sessions().size() == 1; }));
}

TEST_F(OndrelStartTest, WithoutAHostTheClientStartsButNothingReachesTheNetwork) {
    // Takes the host away before the start. The test then tries what causes exchanges elsewhere:
    // waiting past the interval, both kinds of request, pausing and resuming.
    Platform::Settings::Instance().Set("backendHost", "");
    const int requestsBefore = Motor::WebClient::Instance().RequestCount();
    StartUp();
    ASSERT_NE(Ondrel::Instance(), nullptr);
    EXPECT_EQ(AppValue(), "default");

    world.StepFor(900, 10);
    Ondrel::Instance()->Send();
    Ondrel::Instance()->SendSessionRequestNow();
    Motor::Engine::Instance().SetPaused(true);
    Motor::Engine::Instance().SetPaused(false);
    world.StepFor(900, 10);

    EXPECT_EQ(Motor::WebClient::Instance().RequestCount(), requestsBefore);
    EXPECT_TRUE(server.Sessions().empty());
    EXPECT_TRUE(world.Messages(Motor::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Zarel::Ondrel
