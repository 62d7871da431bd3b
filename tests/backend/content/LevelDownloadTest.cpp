/*
 * Checks when a level counts as ready, when a download may start, and how its delegate learns the
 * end. The level type here carries its own answers as plain flags, and the manager under test
 * reads them through overrides. Asking for a level yields either nothing, when it is ready, or a
 * delegate whose status the tests follow while frames are stepped. A name stays in the manager's
 * table of downloaders while its request is under way, and several tests check that it leaves the
 * table at the end.
 */
#include "backend/content/LevelDownloadManager.h"
#include "backend/content/RemoteBundleManager.h"
#include "backend/transport/OndrelRequest.h"
#include "content/PrefabLoader.h"
#include "engine/resources/bundles/Bundle.h"
#include "platform/Network.h"
#include "platform/Settings.h"
#include "support/engine/Archive.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

// The two flags are independent: one says the level ships in the app, the other that it sits in a
// local bundle which still has to be loaded.
struct Level {
    std::string Name;
    bool Local = false;
    bool Deferred = false;
};

/// Levels are templates named after the level; each has a bundle and content of its own name.
class Levels final : public LevelDownloadManager<Level> {
protected:
    bool IsLocal(const Level& level) const override { return level.Local; }
    bool IsLocalDeferred(const Level& level) const override { return level.Deferred; }
    std::string LevelIdentifyingAsset(const Level& level) const override { return level.Name; }
    std::string BundleName(const Level& level) const override { return "levels/" + level.Name; }
    std::string ContentName(const Level& level) const override { return level.Name; }
    // Levels are looked up as templates, so an archive holding one ".template" entry is enough to
    // make a level ready.
    bool LevelsAreScenes() const override { return false; }
};

// Reports a mobile data connection, which is what makes the Wi-Fi-only allowance refuse.
struct Carrier final : Platform::Network {
    Platform::NetworkReachability Reachability() const override {
        return Platform::NetworkReachability::ReachableViaCarrierDataNetwork;
    }
};

class LevelDownloadTest : public testing::Test {
protected:
    Testing::World world;
    Levels levels;
};

TEST_F(LevelDownloadTest, ALevelIsReadyInTheAppOrInARegisteredBundleWhateverItsCase) {
    EXPECT_TRUE(levels.IsLevelReady({.Name = "Shipped", .Local = true}));
    // No delegate comes back because there is nothing to wait for, so callers must handle a null
    // result as "already ready" and not as a failure.
    EXPECT_FALSE(levels.EnsureLevelReady({.Name = "Shipped", .Local = true}, LevelDownloadAllowance::Never));

    const Level mixed{.Name = "Forest"};
    EXPECT_FALSE(levels.IsLevelReady(mixed));
    // The level is "Forest", the archive's entry "FOREST.template" and the bundle "levels/forest",
    // so the lookup succeeds only if case is ignored.
    const auto bundle = Motor::Bundle::Open(Testing::Archive({{"FOREST.template", "{}"}}), "levels/forest");
    PrefabLoader::AddAssetBundle(bundle);
    EXPECT_TRUE(levels.IsLevelReady(mixed));

    PrefabLoader::RemoveAssetBundle(bundle);
    EXPECT_TRUE(levels.IsLevelReady(mixed)) << "known until the levels are looked at again";
    // A positive answer is remembered, so removing a bundle has no effect on it until this call
    // drops what was known.
    levels.RecheckAllLevels();
    EXPECT_FALSE(levels.IsLevelReady(mixed));
}

TEST_F(LevelDownloadTest, PolicyRefusesADownloadAndFreesTheNameAtOnce) {
    // The first allowance refuses on every network, the second because of the carrier connection.
    // Both rounds use the name "cave", so an entry left by the first would be found by the second.
    for (const auto allowance : {LevelDownloadAllowance::Never, LevelDownloadAllowance::WifiOnly}) {
        Base::Services::Emplace<Platform::Network, Carrier>();
        const auto refused = levels.EnsureLevelReady({.Name = "cave"}, allowance);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Status(), LevelDownloadStatus::NotDownloading);
        EXPECT_TRUE(levels.Downloaders.empty());
    }
}

TEST_F(LevelDownloadTest, RequestsForOneLevelShareADelegateUntilItEnds) {
    // On a local network the download goes ahead, and with no backend host it ends in the next frame.
    RemoteBundleManager::Instance().DefaultBucket = "levels";
    const auto first = levels.EnsureLevelReady({.Name = "cave"}, LevelDownloadAllowance::WifiOnly);
    // The looser allowance does not start a second download: the request under way is matched by
    // name and its delegate is handed out again.
    EXPECT_EQ(levels.EnsureLevelReady({.Name = "cave"}, LevelDownloadAllowance::Always), first);
    world.StepFrames(2);
    EXPECT_EQ(first->Status(), LevelDownloadStatus::Failed);
    EXPECT_EQ(first->Error, Ondrel::Util::OndrelRequest::NoHostError);
    EXPECT_TRUE(levels.Downloaders.empty());
}

TEST_F(LevelDownloadTest, APreparationThatEndsAfterItsManagerIsGoneStillReportsToItsDelegate) {
    RemoteBundleManager::Instance().DefaultBucket = "levels";
    auto owner = std::make_unique<Levels>();
    const auto delegate = owner->EnsureLevelReady({.Name = "cave"}, LevelDownloadAllowance::Always);
    // Destroying the manager while the preparation is pending shows that the work may not depend
    // on it, while the delegate lives on through the caller's pointer.
    owner.reset();
    world.StepFrames(2);
    EXPECT_EQ(delegate->Status(), LevelDownloadStatus::Failed);
}

TEST_F(LevelDownloadTest, ALocalBundleThatDoesNotLoadIsNotRetrieved) {
    // Loading a local bundle is not a download, so the allowance Never does not refuse it. The
    // result is therefore Failed and not NotDownloading, and no retrieval is tried as a fallback.
    const auto delegate = levels.EnsureLevelReady({.Name = "lost", .Deferred = true}, LevelDownloadAllowance::Never);
    ASSERT_TRUE(delegate);
    ASSERT_TRUE(world.StepUntil([&] { return delegate->Status() != LevelDownloadStatus::NotStarted; }));
    EXPECT_EQ(delegate->Status(), LevelDownloadStatus::Failed);
    EXPECT_FALSE(delegate->DownloadedBundle);
    EXPECT_TRUE(levels.Downloaders.empty());
    world.TakeErrors();
}

}  // namespace
}  // namespace Zarel::Util
