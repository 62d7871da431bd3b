/*
 * Checks that a saved game comes back as it was and that a bad file never becomes a game. Games
 * are played without a display by HeadlessGame, written and read through PersistentData, and
 * compared by their bytes, their cards or single fields. Restarting the world as if killed stands
 * for the end of the program, and failing writes for a bad disk. A loaded game has no queue of
 * actions, so it goes on after it is handed to a new HeadlessGame with a runner.
 */
#include "base/ObjectGraph.h"
#include "base/Reflection.h"
#include "engine/core/Random.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/RegisterTypes.h"
#include "game/records/PersistentData.h"
#include "support/base/FailingWrites.h"
#include "support/engine/World.h"
#include "support/game/Position.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Testing::HeadlessGame;
using Testing::Level;
using testing::StartsWith;
using Zarel::Util::Notification;
using Zarel::Util::NotificationCenter;
using Phase = HeartsGame::Phase;

constexpr Testing::Opponents OneOfEach{Level::Easy, Level::Medium, Level::Hard};

// Equal bytes stand for equal games in the comparison below, and the same bytes can be written to
// disk as a save.
Base::Bytes Snapshot(const HeartsGame& game) {
    return Base::ObjectGraph::Write(Base::ToVariant(game));
}

struct SavedGame : testing::Test, Base::Trackable {
    std::shared_ptr<HeartsGame> SaveAndLoad(const HeartsGame& game) {
        PersistentData::SaveGame(game);
        return PersistentData::LoadGame();
    }

    /// A game in which the human is to play to the fourth trick.
    HeadlessGame GameInPlay() {
        HeadlessGame game(runner, {}, OneOfEach);
        // Tricks are counted from 0, so the fourth is number 3.
        while (game->TrickNumber < 3)
            game.Advance();
        return game;
    }

    Testing::World world{RegisterGameTypes};
    Zarel::Ui::ActionRunner& runner = world.Add<Zarel::Ui::ActionRunner>();
};

TEST_F(SavedGame, GoesOnFromEverySavingMomentAsIfNothingHadHappened) {
    // Seeding afresh at each moment gives a game that resumes there the same draws as the one that played through.
    struct Moment {
        Base::Bytes Saved;
        // The number of cards played before this moment, which is where a game resumed from it
        // joins the full list.
        std::size_t Played;
    };
    std::vector<Moment> moments;
    std::vector<Card> played;
    std::size_t reached = 0;
    const auto atMoment = [&](const Notification& notification) {
        Motor::Random::Seed(++reached);
        // A replay comes by moments that are already recorded, so it seeds and counts but adds
        // none.
        if (reached > moments.size())
            moments.push_back({Snapshot(*notification.Sender.As<HeartsGame>()), played.size()});
    };
    auto& center = NotificationCenter::DefaultCenter();
    for (const auto name : {"PassBegin", "PlayerWillPlay", "HandEnd"})
        center.AddObserver(this, atMoment, name);
    center.AddObserver(
        this, [&](const Notification& play) { played.push_back(HeartsGame::CardOf(play)); }, "PlayerPlays");

    for (const Testing::Opponents opponents : {OneOfEach, {Level::Medium, Level::Hard, Level::Hard}}) {
        moments.clear();
        played.clear();
        reached = 0;
        // Three hands bring a player 78 points at most, so the game cannot end early at 500. The
        // rule of the jack is on for the first set of opponents and off for the second.
        HeadlessGame original(runner, {.GamePoints = 500, .JackOfDiamonds = opponents == OneOfEach}, opponents);
        while (original->HandNumber < 3)
            original.PlayHand();
        // The replays clear and refill the list, so the first run needs a copy.
        const std::vector<Card> playedThrough = played;

        // The last moment is left out, as nothing was recorded after it to compare with.
        for (std::size_t from = 0; from + 1 < moments.size(); ++from) {
            Base::WriteFileAtomically(PersistentData::GetFilePath("game.qmd"), moments[from].Saved);
            const std::shared_ptr<HeartsGame> loaded = PersistentData::LoadGame();
            ASSERT_TRUE(loaded) << "moment " << from;
            played.clear();
            // Counting starts at 1, so moment 0 was seeded with 1. The next notification of the
            // replay then seeds from + 2, just as it did in the first run.
            reached = from + 1;
            Motor::Random::Seed(reached);
            HeadlessGame(runner, loaded).PlayHand();
            // The comparison ends with the cards of the replay, since the first run goes on
            // through later hands. A moment saved after 5 cards is compared from the sixth card
            // on.
            ASSERT_TRUE(std::equal(played.begin(), played.end(), playedThrough.begin() + moments[from].Played))
                << "moment " << from;
            // The count now stands at the last moment that the replay came to, whose index is one
            // less.
            ASSERT_EQ(Snapshot(*loaded), moments[reached - 1].Saved) << "moment " << from;
        }
    }
}

// The disk keeps up with a test's frames, and a kill comes after it has taken what was asked before.
TEST_F(SavedGame, AKillFindsWhatWasSavedAndDeletedBeforeIt) {
    for (int life = 0; life < 10; ++life) {
        {
            const HeadlessGame game(world.Add<Zarel::Ui::ActionRunner>(), {}, OneOfEach);
            // Goes through the valid values 0 to 4, so each life differs from the one before, and
            // a file left over from that would be noticed.
            game->Difficulty = life % 5;
            PersistentData::SaveGame(*game);
        }
        world.Restart(Testing::World::Ending::Killed);
        const std::shared_ptr<HeartsGame> loaded = PersistentData::LoadGame();
        ASSERT_TRUE(loaded) << "life " << life;
        EXPECT_EQ(loaded->Difficulty, life % 5);

        PersistentData::DeleteSaveGame();
        world.Restart(Testing::World::Ending::Killed);
        ASSERT_FALSE(PersistentData::HasSaveGame()) << "life " << life;
    }
}

TEST_F(SavedGame, OutlivesTheProgramUntilItIsDeleted) {
    EXPECT_FALSE(PersistentData::LoadGame());
    // Deleting must do no harm when there is nothing to delete.
    PersistentData::DeleteSaveGame();
    const HeadlessGame game = GameInPlay();
    game->Difficulty = 3;
    PersistentData::SaveGame(*game);

    world.Restart(Testing::World::Ending::Killed);
    const std::shared_ptr<HeartsGame> loaded = PersistentData::LoadGame();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->ActionQueue);
    EXPECT_EQ(loaded->Difficulty, 3);
    EXPECT_FALSE(loaded->Id.empty());
    EXPECT_EQ(loaded->Id, game->Id);
    EXPECT_EQ(loaded->Players[2]->Name, game->Players[2]->Name);
    EXPECT_EQ(loaded->PassedCards, game->PassedCards);

    PersistentData::DeleteSaveGame();
    EXPECT_FALSE(PersistentData::HasSaveGame());
}

TEST_F(SavedGame, AFileFromTheFirstVersionStillLoads) {
    // The copy throws if the target exists, so this relies on a data directory without a saved
    // game.
    std::filesystem::copy(Testing::SourceDirectory() / "tests/game/records/second-hand.qmd",
                          PersistentData::GetFilePath("game.qmd"));
    const std::shared_ptr<HeartsGame> game = PersistentData::LoadGame();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->Rules.JackOfDiamonds);
    EXPECT_EQ(game->Human()->Hand, Testing::Cards("8H 3S JH 9H 7H"));
    EXPECT_EQ(game->Players[3]->Name, "Lihua");
    EXPECT_EQ(game->Players[3]->TotalScore, 13);
    // It had no identity, and takes one as it goes on.
    EXPECT_TRUE(game->Id.empty());
    HeadlessGame resumed(runner, game);
    EXPECT_FALSE(game->Id.empty());
}

TEST_F(SavedGame, ResumesInTheMiddleOfAPass) {
    HeadlessGame game(runner, {}, OneOfEach);
    game.RunOpponents();
    HeadlessGame waiting(runner, SaveAndLoad(*game));
    EXPECT_EQ(runner.Count(), 1) << "Only the human has still to pass";
    waiting.RunOpponents();

    // The hint supplies three cards that may be passed, whatever was dealt.
    waiting->Human()->UserPasses(*waiting->Human()->GetHintCards());
    // Drops what the pass has queued, so that the exchange must come from the saved state and not
    // from actions left in the runner.
    runner.RemoveAllActions();
    HeadlessGame exchanged(runner, SaveAndLoad(*waiting));
    exchanged.RunOpponents();
    EXPECT_EQ(exchanged->CurrentPhase, Phase::Play);
}

TEST_F(SavedGame, AFailedWriteRaisesAndKeepsTheOldFile) {
    HeadlessGame game = GameInPlay();
    PersistentData::SaveGame(*game);
    game.Advance();
    // The second step still belongs to writing the contents, which happens before SaveGame
    // returns, so the caller gets the exception. The game was advanced first so that the old file
    // differs from the new one.
    Testing::FailingWrites::AtStep(2);
    EXPECT_THROW(PersistentData::SaveGame(*game), Base::IOError);
    EXPECT_EQ(PersistentData::LoadGame()->TrickNumber, 3);
}

TEST_F(SavedGame, AFileThatHoldsSomethingElseIsLoggedAndIgnored) {
    // Three ways to be wrong: no contents at all, a readable object of another type, and a
    // readable file with no object in it. Just the first is an error of reading, which is why the
    // messages differ.
    Base::WriteFileAtomically(world.DataDirectory() / "game.qmd", "");
    EXPECT_FALSE(PersistentData::LoadGame());
    PersistentData::Serialize(Base::ToVariant(GameRules()), "game.qmd");
    EXPECT_FALSE(PersistentData::LoadGame());
    PersistentData::Serialize({}, "game.qmd");
    EXPECT_FALSE(PersistentData::LoadGame());
    EXPECT_THAT(world.TakeErrors(), ElementsAre(StartsWith("Error while loading game.qmd: "),
                                                "Unexpected object when loading game.qmd: Found GameRules",
                                                "Unexpected object when loading game.qmd: Found nothing"));
}

TEST_F(SavedGame, WhatCannotBeAGameIsUnreadable) {
    using Damage = void (*)(HeartsGame&);
    // Each function spoils one thing in a game that is otherwise valid. Some values are out of
    // range, such as seat 4 where seats go from 0 to 3. Others are possible alone but contradict
    // the rest, such as the pass phase after three tricks.
    const std::pair<const char*, Damage> cases[] = {
        {"no such phase", [](HeartsGame& game) { game.CurrentPhase = static_cast<Phase>(5); }},
        {"no such seat", [](HeartsGame& game) { game.TrickLeaderIndex = 4; }},
        {"no such difficulty", [](HeartsGame& game) { game.Difficulty = 5; }},
        {"no such rules", [](HeartsGame& game) { game.Rules.Passing = static_cast<GameRules::PassingStyle>(-1); }},
        {"no such avatar", [](HeartsGame& game) { game.Players[1]->Avatar = -1; }},
        {"first seat", [](HeartsGame& game) { std::swap(game.Players[0], game.Players[1]); }},
        {"standings", [](HeartsGame& game) { game.PlayerOrder[0] = game.PlayerOrder[1]; }},
        {"all bounds", [](HeartsGame& game) { game.Players[1]->TotalScore = INT32_MAX; }},
        {"there twice", [](HeartsGame& game) { game.Players[1]->Hand.Add(game.Players[2]->Hand.First()); }},
        {"hand does not fit the trick", [](HeartsGame& game) { game.Players[3]->Hand.RemoveAt(0); }},
        {"turn does not fit", [](HeartsGame& game) { game.CurrentPlayerIndex = 1; }},
        {"before the pass", [](HeartsGame& game) { game.CurrentPhase = Phase::Pass; }},
    };
    for (const auto& [reason, damage] : cases) {
        // A new game for each row keeps the damage from adding up. The reason must appear in the
        // message, or a row could pass because another check refused the file.
        const HeadlessGame game = GameInPlay();
        damage(*game);
        EXPECT_FALSE(SaveAndLoad(*game)) << reason;
        EXPECT_THAT(world.TakeErrors(), ElementsAre(testing::AllOf(StartsWith("Error while loading game.qmd: "),
                                                                   testing::HasSubstr(reason))));
    }
}

}  // namespace
