#include "game/RegisterTypes.h"
#include "game/records/PersistentData.h"
#include "support/base/FailingWrites.h"
#include "support/engine/World.h"
#include "support/game/Position.h"

#include <gmock/gmock.h>

// The saved game is put in place on the thread of background writes while the main thread plays on. Under TSan these
// show that what the two threads share is handed over safely.

namespace {

using Testing::HeadlessGame;
using Testing::Level;

struct SavingOffTheMainThread : testing::Test {
    static bool Done(const PersistentData::Written& written) {
        return written.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    Testing::World world{RegisterGameTypes};
    Zarel::Ui::ActionRunner& runner = world.Add<Zarel::Ui::ActionRunner>();
    HeadlessGame game{runner, {}, {Level::Easy, Level::Medium, Level::Hard}};
};

TEST_F(SavingOffTheMainThread, SavesAndDeletionsTakeEffectInTheOrderAskedAndReadingWaitsForThem) {
    std::vector<PersistentData::Written> changes;
    for (int save = 0; save < 30; ++save) {
        game->Difficulty = save % 5;
        changes.push_back(PersistentData::SaveGame(*game));
        if (save % 7 == 6)
            changes.push_back(PersistentData::DeleteSaveGame());
        game.Advance();  // The game moves on while its save is put in place.
    }
    const std::shared_ptr<HeartsGame> loaded = PersistentData::LoadGame();
    EXPECT_TRUE(std::ranges::all_of(changes, Done)) << "Reading waits for every change asked for before it";
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Difficulty, 29 % 5);

    PersistentData::SaveGame(*game);
    PersistentData::DeleteSaveGame();
    EXPECT_FALSE(PersistentData::HasSaveGame());
}

TEST_F(SavingOffTheMainThread, AFailureToPutTheSaveInPlaceIsLoggedAndKeepsTheOldFile) {
    game->Difficulty = 1;
    PersistentData::SaveGame(*game).wait();
    game->Difficulty = 2;
    // Writing the contents beside the file takes two steps; the third waits for the disk.
    Testing::FailingWrites::AtStep(3);
    const PersistentData::Written failed = PersistentData::SaveGame(*game);
    EXPECT_NO_THROW(failed.get());
    EXPECT_EQ(PersistentData::LoadGame()->Difficulty, 1);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("the test says so")));
}

}  // namespace
