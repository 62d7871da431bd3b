/*
 * Checks how a push token, or the wish for no pushes, travels from the platform's push service
 * through PushManager into the parameters of a backend session. In the first fixture a test
 * scripts the service, calls Initialize, steps the world until the token is found, reads what the
 * next session would carry and posts the session's answer itself as a notification. The second
 * fixture runs sessions against a test server and follows them by their log lines. The service
 * must be scripted before Initialize, because the search for a token starts with that call.
 */
#include "backend/push/PushManager.h"

#include "backend/Ondrel.h"
#include "engine/core/Application.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "platform/Settings.h"
#include "support/backend/BackendFakes.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using Motor::Preferences::GetString;

class PushManagerTest : public testing::Test {
protected:
    static void Configure() {
        Testing::ScriptedPushService::Install();
        Motor::Application::Instance().Version = "2.1";
    }

    static Testing::ScriptedPushService& Service() {
        // The cast is unchecked. It holds because Configure installs the scripted service in place
        // of the platform's own.
        return static_cast<Testing::ScriptedPushService&>(Platform::PushService::Instance());
    }

    static std::string PushParameters() {
        RequestParameters::Parameters parameters;
        PushManager::AddSNSTokenParameters(parameters);
        std::string text;
        // Pairs are joined without a separator, so comparing the text with one pair also proves
        // that no second parameter was added.
        for (const auto& [key, value] : parameters)
            text += key + "=" + value;
        return text;
    }

    // Stands in for a finished session: PushManager learns from this notification whether the
    // parameters it added last were delivered.
    static void Answer(Base::Dictionary result) {
        ::Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(Ondrel::SessionControlResponseNotification,
                                                                            {}, std::move(result));
    }

    Testing::World world{&PushManagerTest::Configure};
};

TEST_F(PushManagerTest, LooksForTheTokenEverLessOftenButAtLeastOnceAMinute) {
    Service().LooksBeforeToken = 1000;
    PushManager::Initialize("sender");
    EXPECT_THAT(Service().Registrations, testing::ElementsAre(true)) << "pushes count as wanted until switched off";

    // After waits of 0.2 s, doubling up to 51.2 s, then a minute each.
    const std::pair<float, int> looks[] = {{0.1f, 1}, {50.5f, 8},   {51.5f, 9}, {101.5f, 9}, {103, 10},
                                           {161, 10}, {163.5f, 11}, {222, 11},  {224, 12}};
    float now = 0;
    // Adding up the waits puts the looks at 0, 0.2, 0.6, 1.4, 3, 6.2, 12.6, 25.4, 51, 102.2, 162.2
    // and 222.2 s. So 8 looks are due by 50.5 s and the ninth by 51.5 s. The times checked keep a
    // distance from each look because frames of 0.05 s can make it a little late.
    for (const auto& [at, count] : looks) {
        world.StepFor(at - now, 0.05f);
        now = at;
        EXPECT_EQ(Service().Looks, count) << "at " << at << " s";
    }
}

TEST_F(PushManagerTest, HandsANewTokenToTheNextSessionAndRemembersWhatTheBackendTook) {
    Service().Token = "tok";
    Service().LooksBeforeToken = 2;
    PushManager::Initialize("sender");
    EXPECT_EQ(PushParameters(), "") << "no token yet";
    // One second covers the looks at 0, 0.2 and 0.6 s, enough for a token that is held back for
    // two looks.
    world.StepFor(1);
    EXPECT_EQ(PushParameters(), "registerSNSWithToken=tok");

    Answer({{Ondrel::SNSResultKey, "not registered"}});
    EXPECT_TRUE(world.Logged("Error while registering SNS Token: not registered"));
    EXPECT_EQ(PushParameters(), "registerSNSWithToken=tok") << "tried again with the next session";
    Answer({});
    EXPECT_EQ(PushParameters(), "registerSNSWithToken=tok") << "an answer without a result delivers no token";

    Answer({{Ondrel::SNSResultKey, "success"}});
    EXPECT_EQ(PushParameters(), "");
    EXPECT_EQ(GetString(PushManager::LastReportedToken), "tok");
    EXPECT_EQ(GetString(PushManager::LastReportedTokenForAppVersion), "2.1");
    EXPECT_FALSE(PushManager::Instance()->NeedsAndroidRegistration());
    world.TakeErrors();
}

TEST_F(PushManagerTest, AStopRequestStaysUntilAnExchangeHasDeliveredIt) {
    Motor::Preferences::SetString(PushManager::PushesEnabledKey, "false");
    Service().Token = "tok";
    PushManager::Initialize("sender");
    world.StepFor(1);
    EXPECT_THAT(Service().Registrations, testing::ElementsAre(false));
    EXPECT_EQ(PushParameters(), "unregisterSNS=true") << "a player who switched pushes off is not registered";

    Answer({{Ondrel::ErrorKey, "No Connection"}});
    EXPECT_EQ(PushParameters(), "unregisterSNS=true") << "a failed exchange delivered nothing";
    // An empty answer is enough to settle a stop request, whereas a token needs an explicit
    // "success" before it counts as delivered.
    Answer({});
    EXPECT_EQ(PushParameters(), "");
}

TEST_F(PushManagerTest, SwitchingPushesOffAndOn) {
    Service().Token = "tok";
    PushManager::Initialize("sender");
    world.StepFor(1);
    PushManager& manager = *PushManager::Instance();

    manager.SetPushesEnabled(false);
    EXPECT_EQ(GetString(PushManager::PushesEnabledKey), "false");
    // The parameter changes inside the call, while the platform's own unregistration is looked for
    // only after a step.
    EXPECT_EQ(PushParameters(), "unregisterSNS=true");
    world.Step();
    EXPECT_EQ(Service().Unregistrations, 1);

    manager.SetPushesEnabled(true);
    EXPECT_TRUE(PushManager::ArePushesEnabled());
    EXPECT_EQ(PushParameters(), "registerSNSWithToken=tok");
}

class PushSessionTest : public testing::Test {
protected:
    static void Configure() {
        Testing::ScriptedPushService::Install().Token = "tok";
        Platform::Settings::Instance().Set("backendPassphrase", "p");
    }

    // Counts the lines logged at the end of exchanges since the world began, so the count is a
    // running total: 3 waits for the third session, not for three more.
    [[nodiscard]] bool AwaitSessions(std::size_t count) {
        return world.Await([&] {
            return std::ranges::count_if(world.Messages(), [](const std::string& line) {
                       return line.starts_with("Client disconnected");
                   }) >= static_cast<std::ptrdiff_t>(count);
        });
    }

    std::string Parameter(std::size_t session, std::string_view key) const {
        const auto sessions = server.Sessions();
        // The pointer leads into the local list of sessions, so the text is copied out before that
        // list goes. A missing key gives "absent", which keeps it apart from an empty value.
        const std::string* value = sessions.at(session).Parameters.Find(key);
        return value ? *value : "absent";
    }

    Testing::World world{&PushSessionTest::Configure};
    Testing::BackendServer server;
};

TEST_F(PushSessionTest, SwitchingPushesOffSendsAtOnceButAtMostOnceAMinute) {
    Ondrel::Initialize("p", std::nullopt, "", "sender", "hearts", "release", AppStore::Google, 1);
    ASSERT_TRUE(AwaitSessions(1));
    EXPECT_EQ(Parameter(0, "registerSNSWithToken"), "absent") << "the first exchange comes before the token";

    server.Answer({.SNSResult = "success"});
    Ondrel::Instance()->Send();
    ASSERT_TRUE(AwaitSessions(2));
    EXPECT_EQ(Parameter(1, "registerSNSWithToken"), "tok");

    PushManager& manager = *PushManager::Instance();
    // The exchange just before was asked for with Send and does not use up the minute, so this
    // first switch goes out at once.
    manager.SetPushesEnabled(false);
    ASSERT_TRUE(AwaitSessions(3));
    EXPECT_EQ(Parameter(2, "unregisterSNS"), "true");

    manager.SetPushesEnabled(true);
    manager.SetPushesEnabled(false);
    world.StepFrames(3);
    EXPECT_EQ(server.Sessions().size(), 3u) << "within the minute both wait for the timer";

    // 61 s take the clock just past the limit. The last switch left pushes off, so turning them on
    // is again a change that has to be sent.
    world.Clock().Advance(Base::TimeSpan::FromSeconds(61));
    manager.SetPushesEnabled(true);
    ASSERT_TRUE(AwaitSessions(4));
    EXPECT_EQ(Parameter(3, "registerSNSWithToken"), "tok");
}

}  // namespace
}  // namespace Zarel::Ondrel
