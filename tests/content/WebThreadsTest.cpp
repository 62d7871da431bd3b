/*
 * Runs the reachability probe, the download cache and the blocking web requests against a test
 * HTTP server, inside a test world that moves time on when stepped and collects what is logged.
 * The probe and the cache answer through callbacks, so their tests start the work, step or await
 * the world, and then compare the answers with the number of requests the server saw. Blocking
 * requests come in two forms, one through the platform plug-in and one through the web client.
 * Both must carry the same exchange, but they report a refusal differently.
 */
#include "base/Errors.h"
#include "content/ReachabilityChecker.h"
#include "content/WWWCache.h"
#include "content/web/LoomWebRequest.h"
#include "engine/core/Engine.h"
#include "engine/web/WebClient.h"
#include "foundation/system/StreamUtil.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "platform/WebRequestPlugin.h"
#include "support/base/FailingWrites.h"
#include "support/engine/HttpServer.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <future>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::HttpServer;

// The checker and the settings are process-wide instances held by reference, while the server and
// the world are made afresh for each test. The server is declared before the world, so it outlives
// it on destruction.
class ReachabilityTest : public testing::Test {
protected:
    ReachabilityTest() {
        server.Trust();
        settings.Set("ReachabilityHost", server.Host());
        settings.Set("ReachabilityBucket", "bucket");
        settings.Set("ReachabilityExpectedBody", "expected");
        settings.Set("ReachabilityExpectedHeaderValue", "present");
    }

    void Serve(Motor::HttpResponse answer) { server.Serve("/bucket/ConnectionTest.txt", std::move(answer)); }
    void AwaitAnswer() {
        ASSERT_TRUE(world.Await([this] { return checker.IsReachable.has_value(); }));
    }
    // Each call adds one element when it is answered, so the length of answers shows how many
    // callers have heard back.
    void Ask() {
        checker.CheckNow([this](bool reachable) { answers.push_back(reachable); });
    }

    HttpServer server{{}, HttpServer::Security::Tls};
    Testing::World world;
    Platform::Settings& settings = Platform::Settings::Instance();
    ReachabilityChecker& checker = ReachabilityChecker::Instance();
    std::vector<bool> answers;
};

TEST_F(ReachabilityTest, TellsTheRealFileFromPortalsAndProxies) {
    // Each row holds the answer, whether it counts as reachable, and whether the headers count as
    // mangled. The right body with a changed or absent header is still reachable, but mangled. A
    // sign-in page with status 200 fails on its body, and a 503 fails although its body is right;
    // neither is called mangled.
    const std::tuple<Motor::HttpResponse, bool, bool> cases[] = {
        {HttpServer::Ok("expected", {{"X-Amz-Meta-Test-Header", "present"}}), true, false},
        {HttpServer::Ok("expected", {{"x-amz-meta-test-header", "changed"}}), true, true},
        {HttpServer::Ok("expected"), true, true},
        {HttpServer::Ok("<html>Sign in</html>"), false, false},
        {{.Status = 503, .Body = Base::ToBytes("expected")}, false, false},
    };
    for (const auto& [answer, reachable, mangled] : cases) {
        Serve(answer);
        // The checker outlives each round, so without the reset AwaitAnswer would return at once
        // on the previous row's result. No CheckNow follows: the reset itself has to lead to a new
        // probe.
        checker.ResetReachability();
        AwaitAnswer();
        EXPECT_EQ(checker.IsReachable, reachable);
        EXPECT_EQ(checker.HeadersMangled, mangled);
    }
}

TEST_F(ReachabilityTest, OneProbeServesEverybodyUntilItIsStaleOrTheAppResumes) {
    Serve(HttpServer::Ok("expected"));
    Ask();
    // Placed between two ordinary callers to show that an exception from one callback is logged
    // and does not keep the later one from its answer.
    checker.CheckNow([](bool) { throw Base::NullError("careless caller"); });
    Ask();
    AwaitAnswer();
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("careless caller")));

    // At 119 seconds the kept answer still serves: the third Ask is answered without another step
    // and the request count stays at one.
    world.Step(119);
    Ask();
    EXPECT_THAT(answers, ElementsAre(true, true, true));
    EXPECT_EQ(server.Requests().size(), 1u);

    // Now 119 + 2 = 121 seconds have been stepped since the answer, which makes it stale, so this
    // Ask costs a second request.
    world.Step(2);
    Ask();
    AwaitAnswer();
    EXPECT_EQ(server.Requests().size(), 2u);

    // Nobody asks here; going from paused to running is enough to send the third probe, even
    // though the last answer is fresh.
    Motor::Engine::Instance().SetPaused(true);
    Motor::Engine::Instance().SetPaused(false);
    AwaitAnswer();
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(ReachabilityTest, SilenceIsANoAfterFifteenSeconds) {
    Serve(HttpServer::NoAnswer());
    Ask();
    // The two steps bracket the limit: nothing is reported at 14.9 seconds, and the no arrives by
    // 15.1.
    world.Step(14.9f);
    EXPECT_THAT(answers, ElementsAre());
    world.Step(0.2f);
    EXPECT_THAT(answers, ElementsAre(false));
}

TEST_F(ReachabilityTest, WithoutAHostTheAnswerIsNoAndNothingIsSent) {
    settings.Set("ReachabilityHost", "");
    Ask();
    world.Step();
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(Motor::WebClient::Instance().RequestCount(), 0);
}

class WWWCacheTest : public testing::Test {
protected:
    WWWCacheTest() { server.Serve("/coin", HttpServer::Ok("picture")); }

    // Runs the load as a deferred task and waits for its callback. The callback writes to a local
    // through a reference, so the wait also keeps that local alive until it has been called.
    Motor::HttpResponse Load(const std::string& url) {
        WWWCache::Download loaded;
        ThreadingUtil::Instance().RunLater(
            WWWCache::LoadFromCacheOrDownload(url, [&](const WWWCache::Download& download) { loaded = download; }));
        EXPECT_TRUE(world.Await([&] { return loaded != nullptr; }));
        return loaded->Response();
    }

    HttpServer server;
    Testing::World world;
    const std::string coin = server.Url("/coin");
};

TEST_F(WWWCacheTest, DownloadsOnceUntilItIsCleared) {
    // Pins the exact file name for one address. Entries are found again by this name alone, so a
    // change in how it is built would leave files already cached unused.
    EXPECT_EQ(WWWCache::UrlToCachePath("abc").filename(), "qmwwwkAFQmDzST7DWlj99KOF_cg==");
    EXPECT_EQ(Load(coin).Text(), "picture");
    EXPECT_EQ(Load(coin).Text(), "picture");
    EXPECT_EQ(server.Requests().size(), 1u);

    // A file in the cache's own directory whose name was not made from an address. Clearing must
    // remove the coin's entry, which the second request proves, and spare this one.
    const auto bystander = WWWCache::UrlToCachePath(coin).replace_filename("other");
    Base::WriteFileAtomically(bystander, "kept");
    WWWCache::ClearCache();
    EXPECT_TRUE(Base::FileExists(bystander));
    EXPECT_EQ(Load(coin).Text(), "picture");
    EXPECT_EQ(server.Requests().size(), 2u);

    // The file is known to exist at this point, so the failure shows that a file address is
    // refused rather than read from disk.
    EXPECT_FALSE(Load("file://" + bystander.string()).Succeeded());
}

TEST_F(WWWCacheTest, NeitherAFailedDownloadNorAFailedWriteLeavesAnEntry) {
    EXPECT_EQ(Load(server.Url("/missing")).Status, 404);
    EXPECT_FALSE(Base::FileExists(WWWCache::UrlToCachePath(server.Url("/missing"))));

    // Armed only after the first load, so that it strikes the write of the coin's entry. The
    // caller still gets the picture; the failure costs only the cached copy and one logged error.
    Testing::FailingWrites::AtStep(3);
    EXPECT_EQ(Load(coin).Text(), "picture");
    EXPECT_FALSE(Base::FileExists(WWWCache::UrlToCachePath(coin)));
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Unable to write file to cache. ")));
}

TEST_F(WWWCacheTest, OnlyAFinishedGoodDownloadIsStoredAndNoAddressIsNotFetched) {
    bool called = false;
    ThreadingUtil::Instance().RunLater(WWWCache::LoadFromCacheOrDownload("", [&](const auto&) { called = true; }));
    world.Step();
    EXPECT_FALSE(called);

    server.Serve("/slow", HttpServer::NoAnswer());
    const std::string missing = server.Url("/missing");
    // One request stays open because the server does not answer it, and the other is awaited until
    // it has ended with 404. Both are handed to AddToCache directly, and the warnings are expected
    // in the order of those calls.
    const WWWCache::Download unfinished = Motor::WebRequest::Get(server.Url("/slow"));
    const WWWCache::Download failed = Motor::WebRequest::Get(missing);
    ASSERT_TRUE(world.Await([&] { return failed->IsDone(); }));
    WWWCache::AddToCache(*unfinished);
    WWWCache::AddToCache(*failed);
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning),
                ElementsAre("Can't cache a download before it's finished",
                            testing::StartsWith("Can't cache a download that failed: 404")));
    EXPECT_FALSE(Base::FileExists(WWWCache::UrlToCachePath(server.Url("/slow"))));
    EXPECT_FALSE(Base::FileExists(WWWCache::UrlToCachePath(missing)));
}

class BlockingRequestTest : public testing::Test {
protected:
    /// Stands in for the plug-in. Without an answer it raises.
    struct ScriptedPlugin : Platform::WebRequestPlugin {
        std::string SendRequest(const std::string& requestJson) override {
            Request = requestJson;
            return Answer.value();
        }

        std::string Request;
        std::optional<std::string> Answer;
    };

    static std::string BodyOf(const Net::ZarelWebResponse& response) {
        return std::string(Base::AsText(StreamUtil::ReadAllBytes(*response.GetResponseStream())));
    }

    // Echoes the body and returns the method in a header, so a test can tell from the response
    // alone what was sent.
    HttpServer server{[](const HttpServer::Request& request) {
        return HttpServer::Ok(Base::AsText(request.Body), {{"X-Method", request.Method}});
    }};
    Testing::World world;
};

TEST_F(BlockingRequestTest, BothFormsExchangeHeadersAndBytesFromAWorker) {
    // The explicit length is needed because the text starts with a zero byte and would otherwise
    // be taken as empty. The five bytes are 0, 0xFF, a space, 'o' and 'k'; they show that the body
    // is not treated as text on the way.
    const std::string body("\0\xFF ok", 5);
    const std::unique_ptr<Net::ZarelWebRequest> requests[] = {Net::ZarelWebRequest::Create(server.Url()),
                                                              std::make_unique<Net::LoomWebRequest>(server.Url())};
    for (const auto& request : requests) {
        request->Method = "PUT";
        request->ContentType = "application/octet-stream";
        request->Headers.Add("X-Token", "7");
        request->GetRequestStream().Write(Base::AsBytes(body));
        // The test's thread blocks in get() and does not step the world meanwhile, so the exchange
        // has to finish without any help from it.
        const auto response = std::async(std::launch::async, [&] { return request->GetResponse(); }).get();

        EXPECT_EQ(response->StatusCode(), 200);
        EXPECT_EQ(response->Headers().Find("x-method"), "PUT");
        EXPECT_EQ(BodyOf(*response), body);
        EXPECT_EQ(server.Requests().back().Headers.Find("X-Token"), "7");
        EXPECT_EQ(server.Requests().back().Headers.Find("Content-Type"), "application/octet-stream");
    }
}

TEST_F(BlockingRequestTest, ThePluginReportsARefusalAndTheClientRaisesIt) {
    server.Serve("/gone", {.Status = 410});
    // The same 410 reaches the caller in two ways: the plug-in form returns a response carrying
    // the status and an error text, while the client form throws.
    const auto response = Net::ZarelWebRequest::Create(server.Url("/gone"))->GetResponse();
    EXPECT_EQ(response->StatusCode(), 410);
    EXPECT_THAT(response->Error(), HasSubstr("410"));
    EXPECT_THROW(Net::LoomWebRequest(server.Url("/gone")).GetResponse(), Base::IOError);
}

TEST_F(BlockingRequestTest, TheClientSendsOnceAndDisposesOfItsResponse) {
    Net::LoomWebRequest request(server.Url());
    const auto response = request.GetResponse();
    // A second call returns the same response object instead of a new one. Disposing of the
    // request then ends the response as well, even though the caller still holds it.
    EXPECT_EQ(request.GetResponse(), response);

    request.Dispose();
    EXPECT_THROW(response->StatusCode(), Base::InvalidOperationError);
    EXPECT_THROW(request.GetResponse(), Base::InvalidOperationError);
}

TEST_F(BlockingRequestTest, ThePluginIsToldOnlyWhatIsSetAndMayAnswerBadly) {
    // Registered before Create, so the requests below reach the script and its record of the JSON,
    // not a server.
    auto& plugin = Base::Services::Emplace<Platform::WebRequestPlugin, ScriptedPlugin>();
    const auto request = Net::ZarelWebRequest::Create("http://a.test/");
    plugin.Answer = R"({"statusCode":204})";
    EXPECT_EQ(request->GetResponse()->StatusCode(), 204);
    EXPECT_EQ(plugin.Request, R"({"uri":"http://a.test/","headers":[]})");

    // A length of zero is sent because it was set; the first request left the field out
    // altogether. Header names differing only in case are grouped under the first spelling with
    // their values kept in order, so A=1, B=2, a=3 goes out as A=1, A=3, B=2.
    request->ContentLength = 0;
    request->Headers = {{"A", "1"}, {"B", "2"}, {"a", "3"}};

    // An answer without a status code counts as 400, and the absent body is logged.
    plugin.Answer = "{}";
    EXPECT_EQ(request->GetResponse()->StatusCode(), 400);
    EXPECT_TRUE(world.Logged("No body"));
    EXPECT_THAT(plugin.Request, testing::EndsWith(R"(,"contentLength":0,"headers":[{"key":"A","value":"1"},)"
                                                  R"({"key":"A","value":"3"},{"key":"B","value":"2"}]})"));

    // 256 is one more than a byte can hold, so the answer is rejected rather than cut down to 0.
    plugin.Answer = R"({"body":[256]})";
    EXPECT_THROW(request->GetResponse(), Base::Error);

    // With no answer, value() throws std::bad_optional_access inside the plug-in, and the caller
    // sees it as an IOError.
    plugin.Answer.reset();
    EXPECT_THROW(request->GetResponse(), Base::IOError);
    EXPECT_EQ(world.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace Zarel::Util
