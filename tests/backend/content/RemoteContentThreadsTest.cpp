/*
 * Exercises the whole path of remote content: a request for a token, the download of the bundle it
 * names, the check of its CRC, the cache, and the report to every listener. The server answers on
 * its own threads while the tests step frames, so each one waits for a condition before it checks
 * results. The manager, the bundle cache and the loader are singletons, and the tests follow a
 * token through all of them. Request counts show what was reused, and the recorded texts show what
 * each listener was told.
 */
#include "backend/content/GetContentSimpleDelegate.h"
#include "backend/content/RemoteBundleManager.h"
#include "backend/transport/OndrelRequest.h"
#include "base/crypto/Digest.h"
#include "content/PrefabLoader.h"
#include "engine/resources/Template.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/resources/bundles/BundleCache.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "support/backend/BackendServer.h"
#include "support/engine/Archive.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Zarel::Util {
namespace {

using Testing::BackendServer;
using testing::ElementsAre;
using testing::HasSubstr;

/// Everything a listener heard, in order.
struct Recording : IGetContentDelegate {
    void ContentRetrieved(const std::shared_ptr<Motor::Bundle>& bundle, const RemoteContentToken& token) override {
        Heard.push_back("retrieved " + token.URL.substr(token.URL.rfind('/') + 1));
        Bundle = bundle;
        // The outcome is recorded before the hook runs, so a hook that throws or starts another
        // fetch still leaves this listener marked as ended.
        if (OnEnd)
            OnEnd();
    }
    void ContentNotRetrieved(const std::string& error) override {
        Heard.push_back("not retrieved: " + error);
        if (OnEnd)
            OnEnd();
    }
    void Progress(float percent, std::int32_t size) override {
        LastProgress = std::to_string(percent) + " of " + std::to_string(size);
        // Reports of exactly 0 and exactly 1 are left out, because the size given at the start or
        // the end may differ from the one known while bytes are arriving.
        if (percent > 0 && percent < 1)
            SizeUnderWay = size;
    }
    // Setting the flag to false asks the fetch to stop. The fetch finds out when it next polls,
    // not at the moment the flag changes.
    bool ShouldContinue(float) override { return KeepOn; }

    // Looks at the last entry alone, so it stays true once an outcome has been heard.
    bool Ended() const {
        return !Heard.empty() && (Heard.back().starts_with("retrieved") || Heard.back().starts_with("not retrieved"));
    }

    std::vector<std::string> Heard;  ///< The outcomes.
    std::string LastProgress;
    std::optional<std::int32_t> SizeUnderWay;  ///< The size that the last report from the middle of a download gave.
    std::shared_ptr<Motor::Bundle> Bundle;
    std::function<void()> OnEnd;
    bool KeepOn = true;
};

std::string Crc(const Base::Bytes& bytes) {
    return std::to_string(Base::Crc32(bytes));
}

class RemoteContentTest : public testing::Test {
protected:
    RemoteContentTest() { Serve("art"); }

    /// A bundle under "/bundles/NAME.bundle" and a token that names it, with its CRC unless told otherwise. Without a
    /// bundle the path is left to the stand-in, which may stall.
    void Serve(const std::string& name, std::optional<std::string> crc = std::nullopt, bool withBundle = true) {
        const Base::Bytes bundle = Testing::Archive({{name + ".template", "{}"}});
        if (withBundle)
            server.Serve("/bundles/" + name + ".bundle", {.Status = 200, .Body = bundle});
        // The CRC goes in as a bare JSON number, so a caller's replacement must be digits. The
        // bundle is built even when it is not served, because its CRC is still needed here.
        const std::string token = R"({"contentURL": "https:\/\/)" + server.Host() + "\\/bundles\\/" + name +
                                  R"(.bundle", "contentVersion": 3, "contentCRC": )" + crc.value_or(Crc(bundle)) + "}";
        // There is one answer for all token requests, whatever content they name, so a later call
        // redirects every following request to the new bundle.
        server.Serve("/content", Testing::HttpServer::Ok(token));
    }

    std::shared_ptr<Recording> Fetch(const RemoteContentIdentifier& identifier,
                                     float timeout = RemoteBundleManager::NoTimeLimit) {
        // A separate recording for each fetch lets a test compare what several listeners of the
        // same content heard.
        auto listener = std::make_shared<Recording>();
        RemoteBundleManager::Instance().GetContentAsync(identifier, listener, timeout);
        return listener;
    }

    /// Frames of a twentieth of a second, while the network answers on its own threads.
    [[nodiscard]] bool Run(const std::function<bool()>& condition) { return world.Await(condition, 0.05f); }

    int RequestsTo(std::string_view path) const { return server.RequestsTo(path); }

    // Members are built in this order and destroyed in reverse, so the server goes away before the
    // world does.
    Testing::World world;
    BackendServer server;
    const RemoteContentIdentifier art{"bucket", "art"};
};

TEST_F(RemoteContentTest, FetchesATokenAndTheBundleOnceForEveryoneWhoAsks) {
    const auto first = Fetch(art);
    // Asked before any frame has run, so the second listener joins the first one's fetch. That is
    // why a single request to each path is enough for both.
    const auto second = Fetch(art);
    ASSERT_TRUE(Run([&] { return first->Ended() && second->Ended(); }));

    EXPECT_THAT(first->Heard, ElementsAre("retrieved art.bundle"));
    // The token's answer gave no size, so the last report carries -1, and std::to_string writes
    // the fraction with six decimals.
    EXPECT_EQ(first->LastProgress, "1.000000 of -1");
    EXPECT_EQ(second->Heard, first->Heard);
    EXPECT_EQ(RequestsTo("/content"), 1);
    EXPECT_EQ(RequestsTo("/bundles/art.bundle"), 1);
    ASSERT_TRUE(first->Bundle);
    EXPECT_TRUE(PrefabLoader::LoadObject<Motor::Template>("art")) << "registered with the loader";

    // The token request comes first because the bundle's address is not known until it has been
    // answered.
    const auto form = server.Requests().at(0);
    EXPECT_THAT(Base::AsText(form.Body), HasSubstr("bucketName=bucket&contentName=art&screenWidth="));
    EXPECT_THAT(Base::AsText(form.Body), HasSubstr("&useHttps=true&platform=android"));
    EXPECT_FALSE(form.Headers.Find("Cookie")) << "not a backend exchange";

    const auto stored = RemoteBundleManager::Instance().GetTokenForContent(art);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->version, 3u);
    EXPECT_TRUE(stored->hasCRC);
    EXPECT_TRUE(RemoteBundleManager::Instance().IsCached(art));

    const auto again = Fetch(art);
    ASSERT_TRUE(Run([&] { return again->Ended(); }));
    EXPECT_EQ(again->Heard.back(), "retrieved art.bundle") << "the loaded bundle, at once";
    // The sum is still one token request and one bundle request, so the third fetch went to the
    // network for neither.
    EXPECT_EQ(RequestsTo("/content") + RequestsTo("/bundles/art.bundle"), 2);
}

TEST_F(RemoteContentTest, TheNextLaunchFindsTheCachedBundleByItsStoredToken) {
    const auto first = Fetch(art);
    ASSERT_TRUE(Run([&] { return first->Ended(); }));

    // The restart drops what was loaded in memory, so a bundle found afterwards comes from
    // storage. The server is connected again before the next fetch.
    world.Restart();
    server.Reconnect();
    EXPECT_TRUE(RemoteBundleManager::Instance().IsCached(art));
    const auto cached = Fetch(art);
    ASSERT_TRUE(Run([&] { return cached->Ended(); }));
    EXPECT_EQ(cached->Heard.back(), "retrieved art.bundle");
    EXPECT_EQ(RequestsTo("/content"), 1) << "a live stored token needs no request";
    EXPECT_EQ(RequestsTo("/bundles/art.bundle"), 1) << "nor does a cached bundle";

    RemoteBundleManager::Instance().GetTokenForContent(art)->ExpireToken();
    // The bundle's bytes may still be stored, but content counts as cached only while its token is
    // live.
    EXPECT_FALSE(RemoteBundleManager::Instance().IsCached(art));
    const auto stale = Fetch(art);
    ASSERT_TRUE(Run([&] { return stale->Ended(); }));
    EXPECT_EQ(RequestsTo("/content"), 2) << "a stale one is asked for again";
}

TEST_F(RemoteContentTest, ATokenThatChangedEvictsTheOldVersion) {
    const auto first = Fetch(art);
    ASSERT_TRUE(Run([&] { return first->Ended(); }));
    // A copy, not the shared token, because the manager replaces its entry and the old address and
    // version are needed for the checks at the end.
    const RemoteContentToken old = *RemoteBundleManager::Instance().GetTokenForContent(art);
    RemoteBundleManager::Instance().GetTokenForContent(art)->ExpireToken();

    // The content identifier stays the same and just the answer changes, from art.bundle to
    // art2.bundle. Both have version 3, so it is the address that tells the two tokens apart.
    Serve("art2");
    const auto second = Fetch(art);
    ASSERT_TRUE(Run([&] { return second->Ended(); }));
    EXPECT_EQ(second->Heard.back(), "retrieved art2.bundle");
    EXPECT_FALSE(Motor::BundleCache::Instance().Contains({.Url = old.URL, .Version = old.version}));
    EXPECT_FALSE(RemoteBundleManager::Instance().LoadedBundle(old)) << "and unloads what it loaded";
}

TEST_F(RemoteContentTest, EachBadTokenAnswerReachesEveryListener) {
    // Each row pairs an answer with the start of the error it causes. The last one wraps
    // MaxTokenAnswerSize letters in 13 more characters of JSON, so it is 13 bytes over the limit
    // and is refused for its size before its "error" text could be reported.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"error": "x"})", "x"},
        {"{}", "No URL returned"},
        {"not json", "Invalid JSON: not json"},
        {R"({"contentURL": "file:///etc/passwd"})", "Not a web address: file:///etc/passwd"},
        {R"({"contentURL": "https://h/b", "contentVersion": -1})", "Invalid token: "},
        {R"({"error": ")" + std::string(RemoteBundleManager::MaxTokenAnswerSize, 'x') + R"("})",
         "The token's answer is too large"},
    };
    for (const auto& [answer, error] : cases) {
        server.Serve("/content", Testing::HttpServer::Ok(answer));
        // Every round asks for the same content, so this also shows that a failed fetch leaves
        // nothing behind for the next one to join or reuse.
        const auto listener = Fetch(art);
        ASSERT_TRUE(Run([&] { return listener->Ended(); }));
        EXPECT_THAT(listener->Heard.back(), testing::StartsWith("not retrieved: " + error)) << answer;
    }
    // Here the HTTP status itself is the failure, and the listener's text starts with its code.
    server.Serve("/content", {.Status = 502});
    const auto refused = Fetch(art);
    ASSERT_TRUE(Run([&] { return refused->Ended(); }));
    EXPECT_THAT(refused->Heard.back(), testing::StartsWith("not retrieved: 502"));
    world.TakeErrors();
}

TEST_F(RemoteContentTest, ABundleThatFailsItsCrcIsNotRetrieved) {
    // The token now claims 12345 while the archive's bytes are unchanged, so the download itself
    // succeeds and the failure comes from the check.
    Serve("art", "12345");
    const auto listener = Fetch(art);
    ASSERT_TRUE(Run([&] { return listener->Ended(); }));
    EXPECT_THAT(listener->Heard.back(), testing::StartsWith("not retrieved: "));
    EXPECT_FALSE(RemoteBundleManager::Instance().GetTokenForContent(art)) << "a token is kept only with its bundle";
    world.TakeErrors();
}

TEST_F(RemoteContentTest, ABundleOfUnknownSizeIsAsLargeAsItsAnswerSays) {
    // A missing size and a size of 0 both count as unknown, so the report falls back to the real
    // length of the bundle. A stated 99 is passed on as it is, although the archive has another
    // length.
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {"", std::nullopt}, {R"(, "contentSize": 0)", std::nullopt}, {R"(, "contentSize": 99)", 99}};
    int served = 0;
    for (const auto& [size, known] : cases) {
        // Names run slow1, slow2, slow3, because a repeated name could be answered from the token
        // and bundle of the round before, with no download to watch.
        const std::string name = "slow" + std::to_string(++served);
        const Base::Bytes bundle = Testing::Archive({{name + ".template", "{}"}});
        // Half of the bytes arrive and the rest waits for the release, which holds the download at
        // a point strictly between 0 and 1 for as long as the test needs.
        server.Serve("/bundles/" + name + ".bundle", Testing::HttpServer::HalfNow(bundle));
        server.Serve("/content", Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() + "/bundles/" +
                                                         name + R"(.bundle", "contentVersion": 1)" + size + "}"));
        const auto listener = Fetch({"bucket", name});
        ASSERT_TRUE(Run([&] { return listener->SizeUnderWay.has_value(); }));
        EXPECT_EQ(listener->SizeUnderWay, known.value_or(static_cast<std::int32_t>(bundle.size()))) << size;
        // Must come after the size has been checked: once the rest is let through, the download
        // can finish and no report from the middle may follow.
        server.Release();
        ASSERT_TRUE(Run([&] { return listener->Ended(); }));
        EXPECT_EQ(listener->Heard.back(), "retrieved " + name + ".bundle");
    }
}

TEST_F(RemoteContentTest, TimeOutsAndAListenerThatSaysStopEndTheFetch) {
    // The token names a bundle that is not served, so the token step succeeds and the fetch hangs
    // on the bundle itself.
    Serve("missing", std::nullopt, false);
    server.Stall();
    // With a limit of 1 second and frames of 0.05, the time runs out after about 20 frames once
    // the download has begun.
    const auto stalled = Fetch(art, 1);
    // Frames of no length, so that the time limit counts only from the download on.
    ASSERT_TRUE(world.Await([this] { return RequestsTo("/bundles/missing.bundle") == 1; }));
    ASSERT_TRUE(Run([&] { return stalled->Ended(); }));
    EXPECT_THAT(stalled->Heard.back(), HasSubstr("not retrieved: Timeout downloading bundle for {\"contentURL\""));

    const auto stopping = Fetch({"bucket", "other"});
    // This fetch has no time limit, so the listener's refusal is what ends it. The error text is
    // the same as for a real timeout, so callers can't tell the two apart by it.
    stopping->KeepOn = false;
    ASSERT_TRUE(world.Await([this] { return RequestsTo("/bundles/missing.bundle") == 2; }));
    ASSERT_TRUE(Run([&] { return stopping->Ended(); }));
    EXPECT_THAT(stopping->Heard.back(), HasSubstr("Timeout downloading bundle"));

    server.Serve("/content", Testing::HttpServer::NoAnswer());
    // The token request gets no answer at all, so the limit runs out one step earlier and the
    // message names the identifier, since there is no token to print yet.
    const auto noToken = Fetch({"bucket", "third"}, 0.5f);
    ASSERT_TRUE(Run([&] { return noToken->Ended(); }));
    EXPECT_EQ(noToken->Heard.back(),
              R"(not retrieved: Timeout downloading token for {"bucketName":"bucket","contentName":"third"})");
}

TEST_F(RemoteContentTest, AnAbandonedFetchTellsItsListenersAndFreesTheName) {
    server.Serve("/content", Testing::HttpServer::NoAnswer());
    const auto owner = std::make_shared<Recording>();
    const auto joiner = std::make_shared<Recording>();
    // The task is kept so that it can be cancelled. The second listener comes in through the
    // ordinary call and has no task of its own to cancel.
    const Base::Task fetch = RemoteBundleManager::Instance().GetContentCoroutine(art, owner, 60);
    ThreadingUtil::Instance().RunLater(fetch);
    RemoteBundleManager::Instance().GetContentAsync(art, joiner, 60);
    world.StepFrames(2);
    EXPECT_TRUE(joiner->Heard.empty()) << "it joined the fetch under way";

    fetch.Cancel();
    // The listeners are told during later frames, so these steps are needed before their texts can
    // be compared.
    world.StepFrames(2);
    EXPECT_THAT(owner->Heard, ElementsAre(std::string("not retrieved: ") + RemoteBundleManager::AbandonedError));
    EXPECT_EQ(joiner->Heard, owner->Heard);

    // The earlier answer left the server silent for token requests, so it has to be replaced
    // before a new fetch can show that the name is free.
    Serve("art");
    const auto later = Fetch(art);
    ASSERT_TRUE(Run([&] { return later->Ended(); })) << "the name is free again";
    EXPECT_EQ(later->Heard.back(), "retrieved art.bundle");
}

TEST_F(RemoteContentTest, AListenerMayAskAgainFromItsCallbackAndOneThatRaisesStopsNoOther) {
    const auto raising = std::make_shared<Recording>();
    // The raising listener is registered first, so the other one is still waiting when the
    // exception is thrown and would miss its outcome if the loop over listeners stopped there.
    raising->OnEnd = [] { throw Base::InvalidOperationError("a bad listener"); };
    const auto asking = std::make_shared<Recording>();
    std::shared_ptr<Recording> asked;
    asking->OnEnd = [&] {
        // The new fetch starts while the manager is still telling listeners about the old one, so
        // the set of listeners must tolerate a change during the callbacks.
        if (!asked)
            asked = Fetch(art);
    };
    RemoteBundleManager::Instance().GetContentAsync(art, raising, RemoteBundleManager::NoTimeLimit);
    RemoteBundleManager::Instance().GetContentAsync(art, asking, RemoteBundleManager::NoTimeLimit);
    // The pointer is tested first because it stays null until the callback has run.
    ASSERT_TRUE(Run([&] { return asked && asked->Ended(); }));
    EXPECT_EQ(asking->Heard.back(), "retrieved art.bundle");
    EXPECT_EQ(asked->Heard.back(), "retrieved art.bundle");
    // The exception ends up as exactly one logged error and does not leave the frame loop.
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("a bad listener")));
}

TEST_F(RemoteContentTest, RemovingATokenUnloadsAndUnregistersItsBundle) {
    const auto listener = Fetch(art);
    ASSERT_TRUE(Run([&] { return listener->Ended(); }));
    // Copied before the removal, because the manager no longer hands out the token afterwards, yet
    // the check for a loaded bundle needs it.
    const RemoteContentToken stored = *RemoteBundleManager::Instance().GetTokenForContent(art);
    RemoteBundleManager::Instance().RemoveToken(stored, false);
    EXPECT_FALSE(RemoteBundleManager::Instance().GetTokenForContent(art));
    EXPECT_FALSE(RemoteBundleManager::Instance().LoadedBundle(stored));
    // The listener's pointer keeps the object alive but not loaded, so code that holds on to a
    // bundle has to expect its contents to go away.
    EXPECT_FALSE(listener->Bundle->Loaded());
    EXPECT_FALSE(PrefabLoader::LoadObject<Motor::Template>("art"));
    world.TakeErrors();
}

TEST_F(RemoteContentTest, ATokenFileThatCannotBeWrittenStillLetsTheFetchAnswer) {
    // A folder where the file should be: the cache of tokens is lost, the bundle is not.
    std::filesystem::create_directories(SaveUtil::PersistentDataPath() / RemoteBundleManager::TokenFile / "x");
    const auto listener = Fetch(art);
    ASSERT_TRUE(Run([&] { return listener->Ended(); }));
    EXPECT_THAT(listener->Heard, ElementsAre("retrieved art.bundle"));
    EXPECT_THAT(world.TakeErrors(), testing::Contains(HasSubstr("Could not write the remote bundle token file")));
}

TEST_F(RemoteContentTest, ARecheckForgetsAStoredTokenOnlyWhenTheBackendNowAnswersAnother) {
    const auto listener = Fetch(art);
    ASSERT_TRUE(Run([&] { return listener->Ended(); }));
    RemoteBundleManager& manager = RemoteBundleManager::Instance();
    const RemoteContentToken stored = *manager.GetTokenForContent(art);

    const Base::Task same =
        manager.RedownloadToken(manager.GetTokenForContent(art), "bucket", "art", RemoteBundleManager::NoTimeLimit);
    // Run as a task of its own so that the test can wait for its end. With an unchanged result
    // there is no other event to wait for.
    ThreadingUtil::Instance().RunLater(same);
    ASSERT_TRUE(Run([&] { return same.Done(); }));
    // One request from the fetch and one from the recheck: the backend is asked even though the
    // stored token is still live.
    EXPECT_EQ(RequestsTo("/content"), 2);
    EXPECT_TRUE(manager.GetTokenForContent(art)) << "the same token";

    // The next answer names art2.bundle, which no longer matches the stored token for "art".
    Serve("art2");
    manager.RecheckTokenForContent(art);
    // This call gives the test nothing to wait on, so the disappearance of the token is used as
    // the sign that the recheck has ended.
    ASSERT_TRUE(Run([&] { return !manager.GetTokenForContent(art); }));
    EXPECT_FALSE(manager.LoadedBundle(stored)) << "and its bundle is unloaded";
}

TEST(RemoteContent, WithoutAHostNothingIsAskedAndTheListenerHearsInTheNextFrame) {
    Testing::World world;
    BackendServer server;
    // The host is cleared after the server has been set up, so the empty value is the one in force
    // when the fetch starts.
    Platform::Settings::Instance().Set("backendHost", "");
    const auto listener = std::make_shared<Recording>();
    RemoteBundleManager::Instance().GetContentAsync({"bucket", "art"}, listener, 30);
    EXPECT_TRUE(listener->Heard.empty());
    world.StepFrames(2);
    EXPECT_THAT(listener->Heard,
                ElementsAre(std::string("not retrieved: ") + Ondrel::Util::OndrelRequest::NoHostError));

    // No frame is stepped before the next check, so an incomplete identifier is reported within
    // the call itself, unlike the missing host, which is heard in a later frame.
    RemoteBundleManager::Instance().GetContentAsync({std::nullopt, "art"}, listener, 30);
    EXPECT_EQ(listener->Heard.back(), "not retrieved: Empty bucket or content name") << "no default bucket";
    EXPECT_TRUE(server.Requests().empty());
}

TEST(RemoteContent, TokensAndIdentifiersReadAndWriteTheirKeys) {
    Testing::World world;
    std::string error;
    const auto token = RemoteContentToken::GenerateToken(
        R"({"contentURL": "https:\/\/h\/a b.bundle", "contentVersion": 2, "contentSize": 10})", error);
    ASSERT_TRUE(token) << error;
    // The escaped slashes are ordinary JSON and read as "/", while the space in the name is turned
    // into "+". The stored address is therefore not the exact text that was sent.
    EXPECT_EQ(token->URL, "https://h/a+b.bundle");
    EXPECT_FALSE(token->hasCRC);
    EXPECT_EQ(token->ToString(), R"({"contentURL":"https://h/a+b.bundle","contentVersion":2,"contentSize":10})");
    // A negative size is brought to -1, the value for "unknown", so -10 and a missing size end up
    // the same. The missing version does not stop the token from being accepted.
    const auto unsized =
        RemoteContentToken::GenerateToken(R"({"contentURL": "https://h/b", "contentSize": -10})", error);
    ASSERT_TRUE(unsized);
    EXPECT_EQ(unsized->contentSize, -1) << "no size, so that it reads back as itself";
    EXPECT_FALSE(RemoteContentToken::GenerateToken(R"({"error": "", "contentURL": "https://h/b"})", error))
        << "an answer with an error is no token, whatever else it holds";
    EXPECT_EQ(error, "");

    // A bundle name equal to the content name adds nothing and is not written out, so the text has
    // two keys. Reading it back must give an equal identifier, while a bundle name of "d" makes a
    // different one.
    const RemoteContentIdentifier same("b", "c", "c");
    EXPECT_EQ(same.ToString(), R"({"bucketName":"b","contentName":"c"})");
    EXPECT_EQ(RemoteContentIdentifier(JSONObject::Parse(same.ToString()).value()), same);
    EXPECT_EQ(RemoteContentIdentifier(std::nullopt, "c", "d").ToString(), R"({"contentName":"c","bundleName":"d"})");
    EXPECT_NE(RemoteContentIdentifier("b", "c", "d"), same);
}

TEST(RemoteContent, ASimpleDelegateKeepsTheOutcomeAndPostsItOnce) {
    Testing::World world;
    struct Notes : Base::Trackable {
        void Note(const Notification& note) { Names.push_back(note.Name); }
        std::vector<std::string> Names;
    } notes;
    // The empty last argument sets no filter on the sender, and no name is given either, so the
    // observer hears whatever the default centre posts.
    NotificationCenter::DefaultCenter().AddObserver(&notes, &Notes::Note, {});
    LevelDownloadDelegate delegate;
    int ended = 0;
    delegate.OnContentNotRetrieved += [&ended](GetContentSimpleDelegate&, const RetrievalEventArgs& args) {
        EXPECT_TRUE(args.Downloader);
        // Counts runs of the handler apart from the notifications, since the two behave
        // differently when an outcome is reported twice.
        ++ended;
    };
    EXPECT_EQ(delegate.Status(), LevelDownloadStatus::NotStarted);
    // A progress report is all it takes to move the status from NotStarted to Downloading.
    delegate.Progress(0.5f, 100);
    EXPECT_EQ(delegate.Status(), LevelDownloadStatus::Downloading);
    delegate.Cancel();
    // Cancelling does not end anything by itself. It changes the answer given to the downloader,
    // which is expected to stop and then report.
    EXPECT_FALSE(delegate.ShouldContinue(0));
    delegate.ContentNotRetrieved("gone");
    delegate.ContentNotRetrieved("again");
    EXPECT_EQ(ended, 1) << "the handlers are cleared at the end";
    EXPECT_EQ(delegate.Status(), LevelDownloadStatus::Failed);
    // Both reports post a notification, but the handler ran for the first alone, so an observer
    // must cope with a repeated outcome.
    EXPECT_THAT(notes.Names, ElementsAre("GetContentNotRetrieved", "GetContentNotRetrieved"));
    // This flag wins over the recorded failure, so a refusal by policy can be told from a download
    // that was tried and failed.
    delegate.Disallowed = true;
    EXPECT_EQ(delegate.Status(), LevelDownloadStatus::NotDownloading);
}

}  // namespace
}  // namespace Zarel::Util
