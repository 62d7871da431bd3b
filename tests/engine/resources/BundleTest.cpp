/*
 * Checks bundles from archive bytes to loaded assets: opening them from memory or from a file,
 * downloading them from a test server and keeping the downloads in a cache of limited size. The
 * fixture serves one small archive, and tests tell a download from a cache hit by counting the
 * requests that reach the server. Requests finish only as the world steps, so their results are
 * read after a wait.
 */
#include "base/Errors.h"
#include "base/crypto/Digest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/bundles/BundleManifest.h"
#include "engine/resources/bundles/BundleRequest.h"
#include "engine/scene/Scene.h"
#include "support/base/FailingWrites.h"
#include "support/engine/Archive.h"
#include "support/engine/HttpServer.h"
#include "support/engine/Specimen.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

using Testing::Archive;
using testing::ElementsAre;
using Testing::Specimen;

class BundleTest : public testing::Test {
protected:
    BundleTest() { server.Serve("/cards", {.Body = archive}); }

    // Even a request answered from the cache must not be done yet when it is handed over. Once
    // done, it has either a result or an error, never both and never neither.
    std::shared_ptr<BundleRequest> Finish(std::shared_ptr<BundleRequest> request) {
        EXPECT_FALSE(request->IsDone());
        EXPECT_TRUE(world.Await([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Error().empty(), request->Result() != nullptr);
        return request;
    }

    /// How many requests reach the server for a download that succeeds.
    std::size_t RequestsFor(const BundleKey& wanted, BundleRequest::Options options = {}) {
        const std::size_t before = server.Requests().size();
        EXPECT_EQ(Finish(BundleRequest::Download(wanted, options))->Error(), "");
        return server.Requests().size() - before;
    }

    Testing::World world{[] { Base::TypeRegistry::Instance().Add<Specimen>(); }};
    const Base::Bytes archive = Archive({{"texts/note.txt", "packed"},
                                         {"Card.template", R"({"Specimen": {"Notes": "note"}})"},
                                         {"scenes/Shop.scene", R"({"children": {"Card": {"include": "Card"}}})"}});
    // Must stand before `key`, which asks the server for its address.
    Testing::HttpServer server;
    const BundleKey key{.Url = server.Url("/cards"), .Version = 1};
};

TEST_F(BundleTest, ItsScenesAndAssetsComeBeforeTheBuiltInOnesUntilItIsUnloaded) {
    Resources::AddFile("note.txt", "built in");
    Base::WriteFileAtomically(world.DataDirectory() / "cards", archive);
    const auto bundle = Finish(BundleRequest::FromFile(world.DataDirectory() / "cards"))->Result();
    ASSERT_TRUE(bundle);
    EXPECT_THAT(bundle->ScenePaths(), ElementsAre("scenes/Shop.scene"));
    EXPECT_EQ(bundle->MainTemplate()->Name, "Card");
    // A short name and a full path give the same asset, while asking for the name as another type
    // gives null.
    EXPECT_EQ(bundle->Load<TextAsset>("note"), bundle->Load<TextAsset>("texts/note.txt"));
    EXPECT_FALSE(bundle->Load<Template>("note"));

    Scene& scene = Scene::Instance();
    scene.Load("Shop");
    world.Step();
    // The second load then finds no Shop and logs an error, and the first scene stays. Its text is
    // still "packed", so the bundle's note won over the built-in one and outlives the bundle.
    bundle->Unload(true);
    scene.Load("Shop");
    world.Step();
    EXPECT_THAT(world.TakeErrors(), ElementsAre(testing::HasSubstr("Shop")));
    EXPECT_EQ(scene.FindComponent<Specimen>()->Notes->Text, "packed");
}

TEST_F(BundleTest, RefusesDamageAndPathsThatLeadOutside) {
    Base::Bytes flipped = archive;
    // One bit turns the "p" into a "q" and leaves all lengths as they were, so only a check of the
    // contents can tell.
    flipped[Base::AsText(archive).find("packed")] ^= 1;
    const Base::Bytes cut(archive.begin(), archive.end() - 30);
    for (const Base::Bytes& bad : {Base::Bytes(), flipped, cut, Archive({{"../a.txt", ""}}), Archive({{"/a.txt", ""}})})
        EXPECT_THROW(Bundle::Open(bad, "bad"), Base::FormatError);
    EXPECT_THAT(Bundle::AllLoaded(), testing::IsEmpty());
}

TEST_F(BundleTest, AManifestListsNamesVariantsAndHashes) {
    // The dot in "v1.0" belongs to a folder, so only "cards.100" has a variant. The hash in Bad
    // has 4 digits instead of 32, which fails when that manifest is loaded, not when the bundle is
    // opened.
    const auto bundle = Bundle::Open(Archive({{"Good.manifest", R"({"version": 1, "bundles": {
                                                  "local/v1.0/menu": "000102030405060708090a0b0c0d0e0f",
                                                  "local/cards.100": "ffffffffffffffffffffffffffffffff"}})"},
                                              {"Bad.manifest", R"({"version": 1, "bundles": {"a": "0102"}})"}}),
                                     "Bundles0");
    const auto manifest = bundle->Load<BundleManifest>("Good");
    EXPECT_THAT(manifest->AllBundles(), ElementsAre("local/v1.0/menu", "local/cards.100"));
    EXPECT_THAT(manifest->AllBundlesWithVariant(), ElementsAre("local/cards.100"));
    EXPECT_EQ(manifest->HashOf("local/v1.0/menu").ToString(), "000102030405060708090a0b0c0d0e0f");
    EXPECT_FALSE(manifest->HashOf("local/cards").IsValid());
    EXPECT_THROW(bundle->Load<BundleManifest>("Bad"), Base::FormatError);
}

TEST_F(BundleTest, EachVersionOrHashIsDownloadedOnceAlsoAcrossARestart) {
    const ContentHash hash = ContentHash::Of(archive);
    EXPECT_EQ(RequestsFor(key), 1u);
    world.Restart();
    EXPECT_EQ(RequestsFor(key, {.Crc = Base::Crc32(archive)}), 0u);
    EXPECT_EQ(RequestsFor(key, {.Cached = false}), 1u);
    EXPECT_EQ(RequestsFor({.Url = key.Url, .Version = 2}), 1u);
    // With a hash given, the version no longer counts: the first request fetches the archive, and
    // version 2 then finds that same copy.
    EXPECT_EQ(RequestsFor({key.Url, hash, 1}), 1u);
    EXPECT_EQ(RequestsFor({key.Url, hash, 2}), 0u);
}

TEST_F(BundleTest, ABadCachedCopyIsReplacedAndAFullDiskCostsOnlyTheCopy) {
    BundleCache& cache = BundleCache::Instance();
    cache.Store(key, Base::AsBytes("rubbish"));
    EXPECT_EQ(RequestsFor(key), 1u);
    // This copy is a sound archive with the wrong contents, so it takes the CRC to find it out.
    cache.Store(key, Archive({{"other.txt", ""}}));
    EXPECT_EQ(RequestsFor(key, {.Crc = Base::Crc32(archive)}), 1u);
    EXPECT_EQ(cache.Read(key), archive);

    cache.Clear();
    // Writes fail from here on, so the download must succeed without leaving a copy.
    Testing::FailingWrites::FromStep(1);
    EXPECT_EQ(RequestsFor(key), 1u);
    EXPECT_FALSE(cache.Contains(key));
}

TEST_F(BundleTest, AFailedRequestSaysWhyAndKeepsNothing) {
    server.Serve("/page", Testing::HttpServer::Ok("<html>"));
    Base::WriteFileAtomically(world.DataDirectory() / "cards", archive);
    const auto errorOf = [&](std::string url, std::uint32_t crc = 0) {
        return Finish(BundleRequest::Download({.Url = std::move(url)}, {.Crc = crc}))->Error();
    };
    EXPECT_THAT(errorOf(server.Url("/missing")), testing::StartsWith("404"));
    EXPECT_THAT(errorOf(server.Url("/page")), testing::HasSubstr("zip"));
    EXPECT_THAT(errorOf(key.Url, Base::Crc32(archive) + 1), testing::HasSubstr("CRC"));
    // The file exists and holds a good archive; it is the kind of address that a download refuses.
    EXPECT_NE(errorOf("file://" + (world.DataDirectory() / "cards").string()), "");

    const auto aborted = BundleRequest::Download(key);
    aborted->Abort();
    world.Step();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(BundleCache::Instance().SpaceOccupied(), 0u);
    EXPECT_THAT(Bundle::AllLoaded(), testing::IsEmpty());
}

TEST_F(BundleTest, AFullCacheDropsWhatWasUsedLongestAgo) {
    BundleCache& cache = BundleCache::Instance();
    cache.Capacity = 25;
    // Each use falls in a second of its own, which makes the order of use clear.
    const auto later = [&](std::string url) {
        world.Step(1);
        return BundleKey{.Url = std::move(url)};
    };
    cache.Store(later("a"), Base::Bytes(10));
    cache.Store(later("b"), Base::Bytes(10));
    cache.MarkUsed(later("a"));
    // a and b fill 20 of the 25 bytes, and c would make it 30. b goes, because a was marked as
    // used after it, which leaves 20 in use and 5 free.
    cache.Store(later("c"), Base::Bytes(10));
    // Larger than the whole cache, so it is not kept and pushes nothing out.
    cache.Store(later("huge"), Base::Bytes(26));

    EXPECT_TRUE(cache.Contains({"a"}) && cache.Contains({"c"}));
    EXPECT_EQ(cache.SpaceFree(), 5u);
}

}  // namespace
}  // namespace Motor
