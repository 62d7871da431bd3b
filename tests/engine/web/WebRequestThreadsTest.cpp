/*
 * Runs web requests against a local test server and compares what the caller receives with what
 * the server saw. Most tests send a request and block until its response is there; those on
 * refusal and abortion read the response without waiting, because it must be ready at once.
 * Failures are expected as text in the response, not as exceptions, except when a response is read
 * too early.
 */
#include "engine/web/WebRequest.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/web/WebClient.h"
#include "support/base/Paths.h"
#include "support/engine/HttpServer.h"

#include <gmock/gmock.h>

#include <future>

namespace Motor {
namespace {

using Testing::HttpServer;

HttpResponse Exchange(HttpRequest request) {
    return WebRequest::Send(std::move(request))->Wait();
}

// Leaves the client without an answer, so that a request ends only through a time limit, an abort
// or the end of the services.
HttpResponse Silent(const HttpServer::Request&) {
    return HttpServer::NoAnswer();
}

TEST(WebRequest, SendsOnlyWhatItWasGivenAndKeepsNoCookies) {
    const HttpServer server([](const auto&) { return HttpServer::Ok("pong", {{"Set-Cookie", "a=1"}}); });
    // 2 << 20 is 2,097,152 bytes, a body of 2 MiB.
    const Base::Bytes large(2 << 20, 0);

    // Has to go first: its answer sets a cookie, which the later requests could then wrongly send
    // back.
    const HttpResponse first = Exchange({.Url = server.Url("/ping?x=1")});
    Exchange({.Url = server.Url(), .Method = "POST", .Headers = {{"X-Token", "t"}}, .Body = large});
    Exchange(HttpRequest::Form(server.Url(), {{"a b", "c&d"}, {"e", ""}}));

    EXPECT_TRUE(first.Succeeded());
    EXPECT_EQ(first.Text(), "pong");
    EXPECT_EQ(first.Headers.Find("SET-COOKIE"), "a=1");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Method + seen[0].Path + seen[0].Query, "GET/pingx=1");
    EXPECT_TRUE(seen[1].Body == large);
    // The match is exact, so a Cookie header or any default header beyond these four fails the
    // test.
    EXPECT_THAT(std::vector(seen[1].Headers.begin(), seen[1].Headers.end()),
                testing::UnorderedElementsAre(testing::Key("Host"), testing::Key("Accept"),
                                              testing::Key("Content-Length"), testing::Key("X-Token")));
    // A space becomes %20 and not a plus sign, the ampersand inside a value is escaped, and an
    // empty value keeps its equals sign.
    EXPECT_EQ(Base::AsText(seen[2].Body), "a%20b=c%26d&e=");
}

TEST(WebRequest, AnErrorStatusIsAnErrorThatBeginsWithItsDigits) {
    HttpServer server;
    server.Serve("/busy", {.Status = 503, .Body = Base::ToBytes("later")});
    server.Serve("/bad", {.Status = 400});
    // 399 is the last status below the errors, which begin at 400.
    server.Serve("/odd", {.Status = 399});

    const HttpResponse busy = Exchange({.Url = server.Url("/busy")});

    EXPECT_THAT(busy.Error, testing::StartsWith("503"));
    EXPECT_EQ(busy.Text(), "later");
    EXPECT_THAT(Exchange({.Url = server.Url("/bad")}).Error, testing::StartsWith("400"));
    EXPECT_TRUE(Exchange({.Url = server.Url("/odd")}).Succeeded());
}

TEST(WebRequest, FollowsRedirectsOnTheWebOnly) {
    HttpServer server;
    server.Serve("/old", {.Status = 302, .Headers = {{"Location", "/new"}}});
    server.Serve("/new", HttpServer::Ok("here"));
    server.Serve("/trap", {.Status = 302, .Headers = {{"Location", "file:///etc/passwd"}}});

    const HttpResponse moved = Exchange({.Url = server.Url("/old")});
    // AllowFile covers the address the caller gives, not one that a server redirects to.
    const HttpResponse trapped = Exchange({.Url = server.Url("/trap"), .AllowFile = true});

    EXPECT_EQ(moved.Text(), "here");
    // The headers belong to the last answer alone; those of the redirect are dropped.
    EXPECT_FALSE(moved.Headers.Find("Location"));
    EXPECT_FALSE(trapped.Succeeded());
    EXPECT_TRUE(trapped.Body.empty());
}

TEST(WebRequest, RefusesBadAddressesAndHeadersWithoutTheNetwork) {
    // In turn: no address, no host, a foreign scheme, a file without permission, and line breaks
    // that would smuggle extra lines into a header or the request line.
    const std::vector<HttpRequest> refused = {
        {.Url = ""},
        {.Url = "https:///path"},
        {.Url = "ftp://127.0.0.1/"},
        {.Url = "file:///etc/passwd"},
        {.Url = "http://127.0.0.1/", .Headers = {{"A", "b\r\nInjected: yes"}}},
        {.Url = "http://127.0.0.1/", .Method = "GET / HTTP/1.1\r\n"},
    };
    // Response throws while a request is still running, so reading it without Wait also shows that
    // the refusal is complete when Send returns.
    for (const HttpRequest& request : refused)
        EXPECT_FALSE(WebRequest::Send(request)->Response().Succeeded()) << request.Url;
    EXPECT_EQ(WebClient::Instance().RequestCount(), 0);
}

TEST(WebRequest, ReadsAFileWhenAllowedTo) {
    const Testing::TemporaryDirectory directory;
    // The space and the percent sign show that the path is taken literally, without percent
    // decoding.
    Base::WriteFileAtomically(directory / "100% local", "contents");
    const std::string folder = "file:///" + directory.Path().string();

    EXPECT_EQ(Exchange({.Url = folder + "/100% local", .AllowFile = true}).Text(), "contents");
    EXPECT_FALSE(Exchange({.Url = folder + "/missing", .AllowFile = true}).Succeeded());
}

TEST(WebRequest, VerifiesCertificates) {
    const HttpServer server([](const auto&) { return HttpServer::Ok("secret"); }, HttpServer::Security::Tls);

    EXPECT_FALSE(Exchange({.Url = server.Url()}).Succeeded());
    // The connection fails before any request is sent, so the server has nothing on record until
    // its certificate is trusted.
    EXPECT_TRUE(server.Requests().empty());
    server.Trust();
    EXPECT_EQ(Exchange({.Url = server.Url()}).Text(), "secret");
}

TEST(WebRequest, ASilentServerFailsWithOrWithoutATimeOut) {
    const HttpServer server(Silent);

    EXPECT_EQ(Exchange({.Url = server.Url(), .TimeoutSeconds = 0.05f}).Error, "Request timeout");
    // Without a timeout of its own, the second request is ended by the client's stall limit, and
    // with the same message.
    WebClient::Instance().Configure({.StallSeconds = 1});
    EXPECT_EQ(Exchange({.Url = server.Url()}).Error, "Request timeout");
}

TEST(WebRequest, AbortingEndsItAtOnce) {
    const HttpServer server(Silent);
    const auto request = WebRequest::Get(server.Url());
    EXPECT_THROW(request->Response(), Base::InvalidOperationError);

    request->Abort();

    EXPECT_EQ(request->Response().Error, "Request aborted");
}

TEST(WebRequest, QuittingReleasesAThreadThatWaits) {
    const HttpServer server(Silent);
    // Declared outside the block because the future of std::async waits for its task when
    // destroyed. Inside, it would wait before the services end, and so for a request that nothing
    // else finishes.
    std::future<std::string> error;
    {
        const Base::Services services;
        // Get runs in the capture, on this thread, so the request exists before the services end;
        // only Wait runs on the other thread.
        error =
            std::async(std::launch::async, [request = WebRequest::Get(server.Url())] { return request->Wait().Error; });
    }
    EXPECT_EQ(error.get(), "The application is quitting");
}

}  // namespace
}  // namespace Motor
