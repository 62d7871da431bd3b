/*
 * Checks how OndrelRequest files cookies by host, sends them and keeps them in the preferences.
 * Exchange hands a Set-Cookie value to ParseCookie, then runs a request against a prepared
 * TestServer and reads back the Cookie header it carried. Where the preferences matter, a step of
 * the world comes before they are read, and LoadCookies brings them back after a restart. Two last
 * tests leave the jar aside, for the size limit and for a TestServer with no answers left.
 */
#include "backend/transport/OndrelRequest.h"

#include "engine/preferences/Preferences.h"
#include "platform/Settings.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel::Util {
namespace {

using Motor::Preferences::GetString;
using Motor::Preferences::HasKey;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class CookieJarTest : public testing::Test {
protected:
    /// Takes the cookie that an answer set, and then gives what the next request carries in its "Cookie" header.
    static std::optional<std::string> Exchange(std::string_view host, std::string_view setCookie) {
        // The cookie goes in directly, since the prepared answer's own "ignored=1" must never
        // reach the jar.
        OndrelRequest::ParseCookie(host, setCookie);
        TestServer server({TestResponse({}, {}, {{"Set-Cookie", "ignored=1"}})});
        // The request brings a Cookie header of its own, so "mine" coming back means that the jar
        // held nothing for the host.
        OndrelRequest request(&server, "https://" + std::string(host) + "/sessionControl", {}, {{"Cookie", "mine"}});
        TestServer::SimulateCoroutine(request.MakeRequest(false, 0));
        EXPECT_TRUE(request.Done());
        return server.Requests.at(0).Headers.Find("Cookie");
    }

    // The setting has a port, yet the tests find the backend host's cookies under
    // "backend.example" alone.
    static void Configure() { Platform::Settings::Instance().Set("backendHost", "backend.example:4433"); }

    Testing::World world{&CookieJarTest::Configure};
};

TEST_F(CookieJarTest, SendsTheCookieThatAnAnswerSetWithoutItsAttributes) {
    EXPECT_EQ(Exchange("other.example", ""), "mine");
    EXPECT_EQ(Exchange("backend.example", "sid=abc; Path=/; HttpOnly"), "sid=abc");
    EXPECT_EQ(Exchange("other.example", ""), "mine") << "each host has its own, and prepared answers set none";
}

TEST_F(CookieJarTest, ANameKeepsItsPlaceAndTakesTheNewValue) {
    // After "a=1" and "b=1", the padded " a = 2 " is trimmed and replaces the first value in
    // place. The last three, with an empty name, no equals sign or no text, change nothing.
    for (const char* cookie : {"a=1", "b=1", " a = 2 ", "=abc", "novalue", ""})
        Exchange("backend.example", cookie);
    EXPECT_EQ(OndrelRequest::GetCookieHeader("backend.example"), "a=2; b=1");
}

TEST_F(CookieJarTest, SurvivesARestartWithValuesThatHoldEqualsSigns) {
    // The first equals sign splits name from value, so the name is "token" and the value "a=b==".
    Exchange("backend.example", "token=a=b==");
    Exchange("other.example", "x=1");
    world.Step();
    EXPECT_EQ(GetString("OndrelCookie-backend.example"), "token=a=b==");
    EXPECT_EQ(GetString("OndrelCookieDomains"), "backend.example;other.example");

    world.Restart();
    OndrelRequest::LoadCookies();

    EXPECT_EQ(OndrelRequest::GetCookieHeader("backend.example"), "token=a=b==");
    EXPECT_EQ(OndrelRequest::GetCookieHeader("other.example"), "x=1");
}

TEST_F(CookieJarTest, TheOlderFormIsReadAndGoesWithTheBackendHostsFirstCookie) {
    // The older form is one string without a host, and its cookies count as the backend host's.
    Motor::Preferences::SetString("OndrelCookies", "old=1; =secret; junk");
    OndrelRequest::LoadCookies();
    EXPECT_EQ(OndrelRequest::GetCookieHeader("backend.example"), "old=1");
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning), ElementsAre(testing::EndsWith("Couldn't parse cookie: junk")))
        << "a name and a value, even an empty name, are no parse failure";
    // The nameless cookie is dropped silently, and its value must not turn up in the log.
    EXPECT_THAT(world.Messages(), testing::Each(Not(HasSubstr("secret"))));

    Exchange("other.example", "x=1");
    world.Step();
    EXPECT_TRUE(HasKey("OndrelCookies"));

    // The new cookie joins the one loaded from the older form, and both are written under the
    // host's key before the old key may go.
    Exchange("backend.example", "new=2");
    world.Step();
    EXPECT_FALSE(HasKey("OndrelCookies"));
    EXPECT_EQ(GetString("OndrelCookie-backend.example"), "old=1; new=2");
}

TEST(OndrelRequest, RefusesAnAnswerBeyondTheSizeLimit) {
    // One byte over the limit is enough, and the request then keeps neither the body nor the
    // headers.
    TestServer server({TestResponse(Base::Bytes(OndrelRequest::MaxAnswerSize + 1), {}, {{"Set-Cookie", "a=1"}})});
    OndrelRequest request(&server, "https://backend.example/", {});
    TestServer::SimulateCoroutine(request.MakeRequest(false, 0));
    EXPECT_EQ(request.Error(), OndrelRequest::TooLargeError);
    EXPECT_TRUE(request.Bytes().empty());
    EXPECT_TRUE(request.ResponseHeaders().empty());
}

TEST(TestServer, AnswersInOrderAndThenRunsOut) {
    TestServer server({TestResponse(Base::ToBytes("one"), {}, {}), TestResponse(Base::ToBytes("two"), {}, {})});
    std::vector<std::string> texts;
    for (int count = 0; count < 3; ++count) {
        const TestResponse response = server.PrepareResponse("u", {}, {});
        texts.push_back(response.Text() + "|" + response.Error);
        EXPECT_EQ(response.ResponseHeaders.empty(), true);
    }
    // The third call gets an empty text with an error, but is still recorded among the requests.
    EXPECT_THAT(texts, ElementsAre("one|", "two|", "|Out of responses"));
    EXPECT_EQ(server.Requests.size(), 3u);
}

}  // namespace
}  // namespace Zarel::Ondrel::Util
