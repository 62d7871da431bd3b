/*
 * Runs the download of a single list record against a local server that hands out both the token
 * and the bundle it names. The fixture serves the two answers, a helper steps frames until the
 * listener hears an outcome, and the test then counts requests to tell whether a token was asked
 * for or reused. The record's own token and the one kept by the RemoteBundleManager singleton are
 * compared throughout, since a download may fill either from the other.
 */
#include "backend/content/ContentListItem.h"
#include "backend/content/RemoteBundleManager.h"
#include "base/crypto/Digest.h"
#include "foundation/threading/ThreadingUtil.h"
#include "support/backend/BackendServer.h"
#include "support/engine/Archive.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::JSONObject;
using ::Zarel::Util::RemoteBundleManager;
using ::Zarel::Util::RemoteContentToken;

/// Whether the download ended, and how.
struct Outcome : ::Zarel::Util::IGetContentDelegate {
    void ContentRetrieved(const std::shared_ptr<Motor::Bundle>&, const RemoteContentToken&) override {
        Heard = "retrieved";
    }
    void ContentNotRetrieved(const std::string& error) override { Heard = "not retrieved: " + error; }
    void Progress(float, std::int32_t) override {}
    bool ShouldContinue(float) override { return true; }

    // Empty until the download ends, which is what the waiting loop tests for, so both outcomes
    // must write some text.
    std::string Heard;
};

/// A record's bundle on the stand-in, with the token that names it.
class ContentListDownloadTest : public testing::Test {
protected:
    // The token's CRC is worked out from the very bytes served as the bundle, so the two match
    // however the archive is packed.
    ContentListDownloadTest() {
        const Base::Bytes bundle = Testing::Archive({{"art.template", "{}"}});
        server.Serve("/bundles/art.bundle", {.Status = 200, .Body = bundle});
        server.Serve("/content",
                     Testing::HttpServer::Ok(R"({"contentURL": "https:\/\/)" + server.Host() +
                                             R"(\/bundles\/art.bundle", "contentVersion": 3, "contentCRC": )" +
                                             std::to_string(Base::Crc32(bundle)) + "}"));
    }

    // Each call makes a separate object for the same bucket and content name, so whatever two
    // records share must have come through the manager.
    static std::shared_ptr<ContentListItem> Record() {
        return std::make_shared<ContentListItem>(
            JSONObject::Parse(R"({"bucketName": "bucket", "contentName": "art"})").value());
    }

    /// Runs the record's download to its end, and tells what its listener heard.
    std::string Download(ContentListItem& record) {
        // A new listener for each run, because text left from an earlier download would end the
        // wait at once.
        auto outcome = std::make_shared<Outcome>();
        ::Zarel::Util::ThreadingUtil::Instance().RunLater(
            record.DownloadContent(outcome, RemoteBundleManager::NoTimeLimit));
        EXPECT_TRUE(world.Await([&] { return !outcome->Heard.empty(); }, 0.05f));
        return outcome->Heard;
    }

    Testing::World world;
    Testing::BackendServer server;
};

TEST_F(ContentListDownloadTest, ARecordAsksForATokenOnlyWhenItHoldsNoLiveOne) {
    const auto record = Record();
    // Nothing has been stored for this content yet, so the constructor finds no token and the
    // first download has to ask for one.
    ASSERT_FALSE(record->BundleToken);
    EXPECT_EQ(Download(*record), "retrieved");
    EXPECT_EQ(server.RequestsTo("/content"), 1);
    ASSERT_TRUE(record->BundleToken);
    EXPECT_EQ(record->BundleToken, RemoteBundleManager::Instance().GetTokenForContent(record->RCI))
        << "the very token that the client keeps";
    EXPECT_TRUE(record->IsContentDownloaded());

    const auto listedAgain = Record();
    EXPECT_EQ(listedAgain->BundleToken, record->BundleToken) << "a record takes the token kept for its content";

    // A record whose live token the client has forgotten loads with that token, and the client keeps it again.
    RemoteBundleManager::Instance().SetTokenForContent(nullptr, nullptr, "bucket", "art");
    EXPECT_EQ(Download(*record), "retrieved");
    EXPECT_EQ(server.RequestsTo("/content"), 1) << "a live token goes straight to the bundle";
    EXPECT_EQ(RemoteBundleManager::Instance().GetTokenForContent(record->RCI), record->BundleToken);

    // Expiring changes the token object that the record holds, so the next download can't use it
    // and the count of token requests goes from 1 to 2.
    record->BundleToken->ExpireToken();
    EXPECT_EQ(Download(*record), "retrieved");
    EXPECT_EQ(server.RequestsTo("/content"), 2) << "a stale one is asked for again";
}

}  // namespace
}  // namespace Zarel::Ondrel
