/*
 * Runs single exchanges of an OndrelClient with a test server and checks both ends: what the
 * server received, and the one notification in which the client reports its result. Exchange
 * sends, pumps the world until the task is done and hands over that notification, which the
 * recorder has collected since the fixture was built. Failures of the transport, of the answer's
 * form and of its content arrive the same way, as a text under ErrorKey. What the server is to
 * answer is set before the exchange and stays in force for later ones.
 */
#include "backend/AppConfig.h"
#include "backend/Ondrel.h"
#include "backend/session/OndrelClient.h"
#include "backend/session/SessionParameters.h"
#include "base/io/Gzip.h"
#include "engine/web/WebClient.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeManager.h"
#include "platform/Settings.h"
#include "support/backend/BackendServer.h"
#include "support/base/Hex.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using Testing::BackendServer;
using testing::HasSubstr;
using Testing::Hex;
using testing::StartsWith;

// The client must read Pairs at each exchange, since tests fill them after the client was built.
// The empty text ends the list, so an empty key would cut it short.
struct Parameters : SessionParameters {
    void WriteParametersToStream(::Zarel::Util::ExtendedDataOutputStream& output) override {
        for (const auto& [key, value] : Pairs) {
            output.WriteUTF(key);
            output.WriteUTF(value);
        }
        output.WriteUTF("");
    }
    std::uint64_t CurrentUserID() const override { return 42; }

    std::vector<std::pair<std::string, std::string>> Pairs;
};

struct Recorder : Base::Trackable {
    void Note(const ::Zarel::Util::Notification& note) {
        EXPECT_FALSE(note.Sender);
        // A notification without user info is kept as an empty dictionary, so that it still counts
        // as one.
        Notes.push_back(note.UserInfo ? *note.UserInfo : Base::Dictionary());
    }

    std::vector<Base::Dictionary> Notes;
};

// Gives "" both for no error and for an empty one; KeysOf shows whether the key is there.
std::string ErrorOf(const Base::Dictionary& result) {
    const Base::Variant* error = result.Find(Ondrel::ErrorKey);
    return error ? error->To<std::string>() : "";
}

std::string KeysOf(const Base::Dictionary& result) {
    std::string keys;
    // The keys come in the order in which the result holds them, so a comparison also fixes the
    // order in which the client added them.
    for (const auto& [key, value] : result)
        keys += (keys.empty() ? "" : " ") + key;
    return keys;
}

class SessionTest : public testing::Test {
protected:
    SessionTest() {
        ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&recorder, &Recorder::Note,
                                                                       Ondrel::SessionControlResponseNotification);
    }

    /// The one notification that the exchange posted.
    Base::Dictionary Exchange(OndrelClient& sender, const std::function<void()>& whileUnderWay = {},
                              float timeout = 15) {
        const Base::Task task = sender.Send(timeout);
        ::Zarel::Util::ThreadingUtil::Instance().RunLater(task);
        // Runs after the task was handed over and before the world is pumped for its end; a test
        // can move the clock here to make the exchange seem long.
        if (whileUnderWay)
            whileUnderWay();
        EXPECT_TRUE(world.Await([&task] { return task.Done(); }));
        EXPECT_EQ(recorder.Notes.size(), 1u);
        // Emptying the list lets the next exchange expect exactly one notification again. A failed
        // expectation does not leave the function, so the empty list is handled before back() is
        // called.
        return recorder.Notes.empty() ? Base::Dictionary() : std::exchange(recorder.Notes, {}).back();
    }
    Base::Dictionary Exchange() { return Exchange(client); }

    Testing::World world;
    BackendServer server;
    Parameters parameters;
    OndrelClient client{parameters};
    Recorder recorder;
};

TEST_F(SessionTest, SendsTheParametersAndReportsWhatTheAnswerCarries) {
    parameters.Pairs = {{"k", "v"}, {"deviceID", "d1"}};
    server.Answer({.UserID = 7,
                   .AppInstanceID = 8,
                   .ServerTime = 1'700'000'000'000,
                   .SNSResult = "registered",
                   .AppConfig = std::pair(3u, Base::ToBytes("enciphered")),
                   .SetCookie = "sid=s1; Path=/; HttpOnly"});
    // Read before the exchange, to be compared exactly with the time that the request carries.
    const std::int64_t deviceTime = ::Zarel::Util::TimeManager::CurrentTimeMillis();

    const Base::Dictionary result = Exchange();

    EXPECT_EQ(KeysOf(result), "UserIDKey AppInstanceIDKey AppConfigKey SNSResultKey");
    EXPECT_EQ(result.At(Ondrel::UserIDKey), Base::Variant(std::uint64_t{7}));
    EXPECT_EQ(result.At(Ondrel::AppInstanceIDKey), Base::Variant(std::uint64_t{8}));
    EXPECT_EQ(result.At(Ondrel::AppConfigKey).To<AppConfig>(), (AppConfig{3, Base::ToBytes("enciphered")}));
    EXPECT_EQ(result.At(Ondrel::SNSResultKey), Base::Variant("registered"));
    // Dividing by 1000 compares whole seconds, so a few milliseconds gone by since the answer do
    // not matter.
    EXPECT_EQ(::Zarel::Util::TimeManager::Instance().CurrentTimeMillis(Ondrel::TimestampSource) / 1000, 1'700'000'000);
    EXPECT_TRUE(world.Logged("Client disconnected, appConfigID = 3 current userID = 42 error = "));

    const auto sessions = server.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].DataVersion, 5);
    EXPECT_EQ(sessions[0].MinorVersion, 0);
    EXPECT_EQ(sessions[0].AppVariationID, 0) << "no backend client has been started";
    EXPECT_EQ(sessions[0].DeviceTime, deviceTime);
    EXPECT_EQ(sessions[0].Parameters, (Base::OrderedMap<std::string, std::string>{{"k", "v"}, {"deviceID", "d1"}}));
    EXPECT_TRUE(sessions[0].EndsWell);
    EXPECT_EQ(sessions[0].Cookie, std::nullopt);

    Exchange();
    // Only the name and value of the cookie go back; Path and HttpOnly stay behind.
    EXPECT_EQ(server.Sessions().at(1).Cookie, "sid=s1");
}

TEST_F(SessionTest, TakesTheServerTimeOnlyFromAQuickExchange) {
    auto& times = ::Zarel::Util::TimeManager::Instance();
    server.Answer({.ServerTime = 1'000'000'000'000});
    // The refused case has to come first, because a server time once taken would make
    // HasServerTime true for both. The limit lies at 20 s: an exchange of just that length is
    // already too slow, one of 19.9 s is accepted.
    Exchange(client, [this] { world.Clock().Advance(Base::TimeSpan::FromSeconds(20)); });
    EXPECT_FALSE(times.HasServerTime());

    Exchange(client, [this] { world.Clock().Advance(Base::TimeSpan::FromSeconds(19.9)); });
    EXPECT_TRUE(times.HasServerTime());
}

TEST_F(SessionTest, RefusesAServerWithAnUnknownCertificate) {
    // Empty options take away the certificate file through which the test server is known, so the
    // connection fails before a session reaches it.
    Motor::WebClient::Instance().Configure({});

    const Base::Dictionary result = Exchange();

    EXPECT_THAT(ErrorOf(result), StartsWith("Request Error downloading App Config: "));
    EXPECT_EQ(KeysOf(result), "ErrorKey");
    EXPECT_TRUE(server.Sessions().empty());
}

TEST_F(SessionTest, OpensNoSocketWithoutAHost) {
    Platform::Settings::Instance().Set("backendHost", "");
    // A client of its own, built after the host was emptied.
    OndrelClient unconnected(parameters);
    const int requestsBefore = Motor::WebClient::Instance().RequestCount();

    const Base::Dictionary result = Exchange(unconnected);

    EXPECT_EQ(ErrorOf(result), "Request Error downloading App Config: No backend host is set");
    EXPECT_EQ(Motor::WebClient::Instance().RequestCount(), requestsBefore);
}

TEST_F(SessionTest, EachHostileAnswerGivesOneReportWithItsError) {
    std::string hundred, hundredAndOne;
    for (int count = 0; count < 100; ++count)
        hundred += "09 00000000 ";
    hundredAndOne = hundred + "09 00000000 ";

    // In an answer each segment is a type byte, a signed length of four bytes with the highest
    // first, and that many bytes of content; a type of 0 ends the answer. So "02 0000" is 3 bytes
    // long, and after the type 2 remain, too few for a length, while ffffffff reads as -1. A
    // segment whose content cannot be read is reported and reading goes on, as the case with
    // AppInstanceIDKey after the error shows; a bad length ends the reading. Several errors are
    // joined by a line break.
    const struct {
        std::string Answer;
        std::string Error;
        std::string Keys;
    } cases[] = {
        {"00", "", ""},
        {"", "No Connection", "ErrorKey"},
        {"09 00000000", "No Connection", "ErrorKey"},
        {"02 0000", "Client Error: Response not long enough. Length = 3; Remaining = 2", "ErrorKey"},
        {"01 ffffffff 00", "Client Error: Invalid segment length: -1", "ErrorKey"},
        {"01 7fffffff 00", "Client Error: Segment longer than remaining response. Length = 2147483647; Remaining = 1",
         "ErrorKey"},
        {"02 00000008 0000000000000001 02 00000008 0000000000000002 00",
         "Client Error: The answer holds UserIDKey twice", "UserIDKey ErrorKey"},
        {"02 00000004 00000001 03 00000008 0000000000000009 00", "Error reading response: 2",
         "ErrorKey AppInstanceIDKey"},
        {"02 0000000c 000000000000000100000000 00", "Error reading response: 2", "ErrorKey"},
        {"04 00000002 0001 00", "Error reading response: 4", "ErrorKey"},
        {"04 00000004 00000005 00", "", "AppConfigKey"},
        {"09 00000003 aabbcc 06 00000004 00000001 00", "", ""},
        {"01 00000003 000161 01 00000003 000162 00", "a\r\nb", "ErrorKey"},
        {"01 00000003 000161 02 ffffffff", "a\r\nClient Error: Invalid segment length: -1", "ErrorKey"},
        {hundred + "00", "", ""},
        {hundredAndOne + "00", "Client Error: More than 100 responses", "ErrorKey"},
    };
    for (const auto& hostile : cases) {
        // The spaces in the hex text only set the fields apart for the reader.
        server.AnswerWith(Hex(hostile.Answer));
        const Base::Dictionary result = Exchange();
        EXPECT_EQ(ErrorOf(result), hostile.Error) << hostile.Answer;
        EXPECT_EQ(KeysOf(result), hostile.Keys) << hostile.Answer;
        world.TakeErrors();
    }

    // Compressed answers are not ours: a bomb is read as it came, and its first bytes fail it.
    server.AnswerWith(Base::Gzip(Base::Bytes(std::size_t{64} << 20, 0)), {{"Content-Encoding", "gzip"}});
    EXPECT_THAT(ErrorOf(Exchange()), StartsWith("Client Error: Invalid segment length: -"));
    world.TakeErrors();
}

TEST_F(SessionTest, ATransportErrorIsReportedAndSetsNoCookie) {
    // The body alone would be a valid empty answer, so the status must be what makes the exchange
    // fail. The next request then shows that the cookie was not kept.
    server.AnswerWith(Hex("00"), {{"Set-Cookie", "sid=bad"}}, 503);
    EXPECT_THAT(ErrorOf(Exchange()), StartsWith("Request Error downloading App Config: 503"));

    server.Answer({});
    Exchange();
    EXPECT_EQ(server.Sessions().at(1).Cookie, std::nullopt);
}

TEST_F(SessionTest, AStalledServerEndsInTheTimeOut) {
    server.Stall();
    EXPECT_EQ(ErrorOf(Exchange(client, {}, 1.9f)), "Request Error downloading App Config: Request timeout");
}

TEST_F(SessionTest, AnExchangeThatIsAbandonedPostsNothing) {
    server.Stall();
    // Sent by hand, because Exchange expects a notification and this one must not give any.
    const Base::Task task = client.Send(15);
    ::Zarel::Util::ThreadingUtil::Instance().RunLater(task);
    // Waiting until the server has the request makes sure that Cancel meets an exchange under way
    // and not one that has yet to begin.
    ASSERT_TRUE(world.Await([this] { return !server.Sessions().empty(); }));
    task.Cancel();
    world.StepFrames(2);
    EXPECT_TRUE(recorder.Notes.empty());
}

}  // namespace
}  // namespace Zarel::Ondrel
