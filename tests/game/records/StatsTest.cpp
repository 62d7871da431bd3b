/*
 * Drives the statistics through made-up and real games and checks the counts, averages, unlocks
 * and leaderboard scores that come out. A test sets the fields of a Testing::Position, hands it to
 * Stats or StatsRecorder, and reads the results back through stats() or from ScriptedGameServices,
 * whose sign-in and board answers the test gives itself; without that script the local profile
 * answers. Many tests restart the world in the middle to see what has reached the disk. The game
 * and its hand number identify what has been counted, so a new hand needs another HandNumber or
 * another table.
 */
#include "game/records/Stats.h"

#include "backend/analytics/AnalyticsManager.h"
#include "backend/analytics/CompoundAnalytics.h"
#include "base/io/BackgroundWrites.h"
#include "engine/core/Random.h"
#include "game/RegisterTypes.h"
#include "game/records/PersistentData.h"
#include "game/records/StatsRecorder.h"
#include "game/services/Achievements.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboards.h"
#include "platform/LocalProfile.h"
#include "platform/Network.h"
#include "support/base/FailingWrites.h"
#include "support/engine/World.h"
#include "support/game/Position.h"
#include "support/platform/RecordingAnalytics.h"
#include "support/platform/ScriptedGameServices.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace Achievements;
using Platform::LocalProfile;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Level;
using testing::Pair;
using Testing::ScriptedGameServices;
using Zarel::Ui::ActionRunner;

struct Offline : Platform::Network {
    Platform::NetworkReachability Reachability() const override { return Platform::NetworkReachability::NotReachable; }
};

struct Records : testing::Test {
    static Stats& stats() { return Stats::Instance(); }

    // Only asks. The answer comes later, from services.AnswerSignIn in a scripted test or from the
    // local profile in a later frame, and the boards are read after it.
    static void StartSignIn() {
        GameServices::StartupAuthentication();
        Leaderboards::InitializeHandlers();
    }

    void SignInLocally() {
        StartSignIn();
        world.StepFrames(4);
    }

    /// Checks what has been unlocked since the last call.
    static void ExpectUnlocked(ScriptedGameServices& services, const std::vector<Achievement>& expected) {
        std::vector<std::string> ids;
        for (const Achievement& achievement : expected)
            ids.emplace_back(achievement.ID);
        // Taking the list leaves it empty for the next call. Order and repeats count: two flushes
        // in one deal must appear as two entries.
        EXPECT_EQ(std::exchange(services.Unlocked, {}), ids);
    }

    Testing::Position Table(GameRules rules = {}) { return {world.Add<ActionRunner>(), rules}; }

    // Ends a game with the human in the given place, 1 to 4. One number serves as points and
    // tricks, so a total of 0 earns both NoGamePoints and NoGameTricks, while the usual 30 earns
    // neither.
    void FinishGame(int place, int total = 30, GameRules rules = {}) {
        Testing::Position table = Table(rules);
        table[0].TotalScore = total;
        table[0].TotalTricksTaken = total;
        std::swap(table.Game.PlayerOrder[0], table.Game.PlayerOrder[place - 1]);
        stats().FinishGame(table.Game, true);
    }

    void ShootMoon() {
        Testing::Position table = Table();
        table[0].ShotTheMoon = true;
        // Nine tricks is neither the 0 that goes with NoHandTricks nor the 13 that goes with
        // ShootTheSun.
        table[0].TricksTaken = 9;
        stats().FinishHand(table.Game);
    }

    /// The next hand of the game, in which the human holds these cards.
    static void Deal(Testing::Position& table, std::string_view cards) {
        // Makes this a new hand. A deal at the same hand of the same game counts as a repeat and
        // unlocks nothing.
        ++table.Game.HandNumber;
        stats().HumanDealt(table.Game, Testing::Cards(cards));
    }

    Testing::HeadlessGame NewGame() {
        return {world.Add<ActionRunner>(), {.GamePoints = 50}, {Level::Easy, Level::Easy, Level::Easy}};
    }

    Testing::World world{RegisterGameTypes};
};

TEST_F(Records, ADealUnlocksWhatItsCardsEarn) {
    auto& services = ScriptedGameServices::Install();
    // Three of the four unlocks are followed by a near miss: a nine for the ten and an ace of the
    // wrong suit spoil both flushes, a jack ends LowRider, and a ten ends PlayOdds, though the
    // queen and king do not.
    const std::pair<std::string_view, std::vector<Achievement>> deals[] = {
        {"TS JS QS KS AS TH JH QH KH AH 2C 3C 4C", {RoyalFlush, RoyalFlush}},
        {"9S JS QS KS AS TH JH QH KH AD 2C 3C 4C", {}},
        {"2C 3C 4C 5C 6C 7C 8C 9C TC 2H 3H 4H 5H", {LowRider}},
        {"2C 3C 4C 5C 6C 7C 8C 9C JC 2H 3H 4H 5H", {}},
        {"3C 5C 7C 9C JC QC KC AC 3H 5H 7H 9H QH", {PlayOdds}},
        {"3C 5C 7C 9C TC QC KC AC 3H 5H 7H 9H QH", {}},
        {"2D 3D 4D 5D 6D 7D 8D 9D TD 2H 3H 4H 5H", {LowRider, SeeingRed}}};
    Testing::Position table = Table();
    for (const auto& [cards, earned] : deals) {
        SCOPED_TRACE(cards);
        Deal(table, cards);
        ExpectUnlocked(services, earned);
    }
    EXPECT_EQ(stats().LeaderboardPoints(), 25 + 25 + 10 + 50 + 10 + 50);
}

TEST_F(Records, EveryThirdHarmlessDealInARowIsARoll) {
    auto& services = ScriptedGameServices::Install();
    Testing::Position table = Table();
    std::string rolls;
    // The queen of spades sets the count back to nothing. Deals 4, 5 and 6 then make the first
    // roll, and the count starts over, so deal 9 makes the next.
    for (const char deal : std::string_view("..Q......")) {
        // Any unlock would be marked '!', so neither hand may earn another: the jack and the queen
        // are too high for LowRider, and the two rules out PlayOdds.
        Deal(table, deal == 'Q' ? "2C QS" : "2C JD");
        rolls += std::exchange(services.Unlocked, {}).empty() ? '.' : '!';
    }
    EXPECT_EQ(rolls, ".....!..!");
}

TEST_F(Records, HandsUnlockAndEnterTheAverages) {
    auto& services = ScriptedGameServices::Install();
    Testing::Position table = Table();
    HumanPlayer& human = *table.Game.Human();
    human.HandPointsGiven = 6;
    human.allPointsGivenToSamePlayer = true;
    stats().FinishHand(table.Game);
    ExpectUnlocked(services, {NoHandPoints, NoHandTricks, PlayerHater});

    human.allPointsGivenToSamePlayer = false;
    human.HandScore = 15;
    // Twelve tricks fall one short of ShootTheSun, and the hand earns nothing. HandPointsGiven is
    // still 6 from the hand before and enters the average again.
    human.TricksTaken = 12;
    ++table.Game.HandNumber;
    stats().FinishHand(table.Game);
    ExpectUnlocked(services, {});

    ++table.Game.HandNumber;
    human.HandScore = human.HandPointsGiven = 0;
    human.TricksTaken = 13;
    human.ShotTheMoon = true;
    stats().FinishHand(table.Game);
    ExpectUnlocked(services, {NoHandPoints, ShootTheMoon, ShootTheSun});
    // Over three hands, taken is (0 + 15 + 0) / 3 = 5 and given is (6 + 6 + 0) / 3 = 4.
    EXPECT_DOUBLE_EQ(stats().AverageHandPointsTaken(), 5);
    EXPECT_DOUBLE_EQ(stats().AverageHandPointsGiven(), 4);
}

// The game is saved after the statistics: a program that dies between the two ends the hand again when it resumes, or
// offers the game that it has already counted as forfeited.
TEST_F(Records, EachHandAndEachGameCountOnce) {
    auto& services = ScriptedGameServices::Install();
    {
        Testing::Position table = Table();
        stats().FinishHand(table.Game);
        ExpectUnlocked(services, {NoHandPoints, NoHandTricks});
        stats().FinishHand(table.Game);
        ExpectUnlocked(services, {});
        PersistentData::SaveGame(table.Game);
    }
    const std::int64_t points = stats().LeaderboardPoints();
    world.Restart(Testing::World::Ending::Killed);
    const std::shared_ptr<HeartsGame> resumed = PersistentData::LoadGame();
    ASSERT_TRUE(resumed);
    // The loaded game is another object, so what marks the hand as counted must survive both in
    // the saved game and in the statistics.
    stats().FinishHand(*resumed);
    EXPECT_EQ(stats().HandsPlayed(), 1);
    EXPECT_EQ(stats().LeaderboardPoints(), points);

    // Another game at the same hand is another hand, and so is the next hand of this one.
    Testing::Position other = Table();
    stats().FinishHand(other.Game);
    ++resumed->HandNumber;
    stats().FinishHand(*resumed);
    EXPECT_EQ(stats().HandsPlayed(), 3);

    auto& reports = ScriptedGameServices::Install();
    stats().FinishGame(*resumed, true);
    ExpectUnlocked(reports, {WinGame, NoGamePoints, NoGameTricks});
    stats().FinishGame(*resumed, true);
    // Ending a counted game as forfeited changes nothing either; the streak of 1 would otherwise
    // fall to 0.
    stats().FinishGame(*resumed, false);
    ExpectUnlocked(reports, {});
    EXPECT_EQ(stats().GamesPlayed(), 1);
    EXPECT_EQ(stats().WinStreak(), 1);

    // Forfeited, and offered again because the program died before deleting it.
    PersistentData::SaveGame(other.Game);
    // Both calls find the same saved game. The first counts it and ends the streak; the second
    // finds it counted already.
    stats().ForfeitSavedGame();
    stats().ForfeitSavedGame();
    EXPECT_EQ(stats().GamesPlayed(), 2);
    EXPECT_EQ(stats().WinStreak(), 0);
}

TEST_F(Records, AHandIsSavedWithItsUnlocksInOneWrite) {
    ScriptedGameServices::Install();
    {
        Testing::Position table = Table();
        // One write takes five steps.
        const auto& writes = Testing::FailingWrites::FromStep(6);
        stats().FinishHand(table.Game);
        // Writes run in the background. Without waiting, a second write might not yet have reached
        // the sixth step, where failures begin, when HasFailed is asked.
        Base::BackgroundWrites::AwaitAll();
        EXPECT_FALSE(writes.HasFailed());
    }
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(stats().HandsPlayed(), 1);
    EXPECT_EQ(stats().LeaderboardPoints(), NoHandPoints.Points + NoHandTricks.Points);
}

TEST_F(Records, StatisticsFromBeforeTheCountsWereMarkedStillLoadAndCountOn) {
    // Has to come before the first stats() of the test, whose counts are those of the file. The
    // hand and the game finished below must then count as new, making 31 and 7.
    std::filesystem::copy(Testing::SourceDirectory() / "tests/game/records/six-games.qmd",
                          PersistentData::GetFilePath(PersistentData::StatsFileName));
    EXPECT_EQ(stats().GamesPlayed(), 6);
    EXPECT_EQ(stats().HandsPlayed(), 30);
    EXPECT_EQ(stats().GamesWonSinceReset(), 3);
    EXPECT_EQ(stats().WinStreak(), 1);
    EXPECT_EQ(stats().LeaderboardPoints(), 415);
    {
        Testing::Position table = Table();
        stats().FinishHand(table.Game);
        stats().FinishGame(table.Game, false);
    }
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(stats().HandsPlayed(), 31);
    EXPECT_EQ(stats().GamesPlayed(), 7);
}

TEST_F(Records, BreakingHeartsInTheFirstTwoTricksIsEarly) {
    auto& services = ScriptedGameServices::Install();
    Testing::Position table = Table();
    table.Game.TrickNumber = 1;
    StatsRecorder().HumanBrokeHearts(table.Game);
    // Breaking hearts counts once in a hand of a game, so the second call needs a new hand.
    ++table.Game.HandNumber;
    table.Game.TrickNumber = 2;
    StatsRecorder().HumanBrokeHearts(table.Game);
    // Tricks are numbered from 0: 1 is the second trick and earns EarlyBird, 2 is the third and
    // does not.
    ExpectUnlocked(services, {BreakHearts, EarlyBird, BreakHearts});
    EXPECT_TRUE(world.Logged("Unlocking achievement_early_bird for 5 points"));
    EXPECT_EQ(stats().LeaderboardPoints(), 15);
}

// The game is saved before each play and at the end of each hand: a program that dies after the human broke hearts,
// or after the human's cards were dealt, resumes before that play, or at the end of the hand before, and makes it
// again. What it earned the first time counts, the repeat for nothing; an unlock earned again later counts again.
TEST_F(Records, APlayOrADealMadeAgainAfterAResumeUnlocksNothingMore) {
    auto& services = ScriptedGameServices::Install();
    constexpr std::string_view LowHand = "2C 3C 4C 5C 6C 7C 8C 9C TC 2H 3H 4H 5H";
    {
        Testing::Position table = Table();
        StatsRecorder().HumanDealt(table.Game, Testing::Cards(LowHand));
        StatsRecorder().HumanBrokeHearts(table.Game);
        ExpectUnlocked(services, {LowRider, BreakHearts, EarlyBird});
        PersistentData::SaveGame(table.Game);
    }
    const std::int64_t points = stats().LeaderboardPoints();
    ASSERT_EQ(points, LowRider.Points + BreakHearts.Points + EarlyBird.Points);
    world.Restart(Testing::World::Ending::Killed);
    auto& again = ScriptedGameServices::Install();
    const std::shared_ptr<HeartsGame> resumed = PersistentData::LoadGame();
    ASSERT_TRUE(resumed);
    StatsRecorder().HumanDealt(*resumed, Testing::Cards(LowHand));
    StatsRecorder().HumanBrokeHearts(*resumed);
    ExpectUnlocked(again, {});
    EXPECT_EQ(stats().LeaderboardPoints(), points);
    // The messages reach back past the restart, so these three are from the first time; the
    // repeats log nothing.
    EXPECT_EQ(
        std::ranges::count_if(world.Messages(), [](std::string_view line) { return line.starts_with("Unlocking"); }),
        3);

    // The next hand of the game earns them again, and so does another game at that hand.
    ++resumed->HandNumber;
    StatsRecorder().HumanDealt(*resumed, Testing::Cards(LowHand));
    StatsRecorder().HumanBrokeHearts(*resumed);
    Testing::Position other = Table();
    // At the same hand number, only the game itself tells the two hands apart.
    other.Game.HandNumber = resumed->HandNumber;
    StatsRecorder().HumanBrokeHearts(other.Game);
    ExpectUnlocked(again, {LowRider, BreakHearts, EarlyBird, BreakHearts, EarlyBird});
}

TEST_F(Records, EveryFifthGameOfAStreakUnlocksAndAForfeitBreaksOnlyAWinningOne) {
    auto& services = ScriptedGameServices::Install();
    std::string marks;
    // W is a win, L a third place, F a forfeit. The first forfeit ends a streak of four wins, so
    // the ten wins after it give '+' at their fifth and tenth. Four losses followed by a win earn
    // nothing. The last losses run LLFLLL: the forfeit among them neither counts nor breaks the
    // streak, and '-' falls on the fifth L.
    for (const char result : std::string_view("WWWWFWWWWWWWWWWLLLLWLLFLLLW")) {
        if (result == 'F')
            stats().FinishGame(Table().Game, false);
        else
            FinishGame(result == 'W' ? 1 : 3);
        const std::vector<std::string> unlocked = std::exchange(services.Unlocked, {});
        EXPECT_EQ(std::ranges::count(unlocked, WinGame.ID), result == 'W');
        marks += std::ranges::count(unlocked, Win5Games.ID)    ? '+'
                 : std::ranges::count(unlocked, Lose5Games.ID) ? '-'
                                                               : '.';
    }
    EXPECT_EQ(marks, ".........+....+..........-.");
    // The tables of the forfeits have a total of 0, which does not count as a best game.
    EXPECT_EQ(stats().BestGame(), 30);

    FinishGame(1, 0, {.GamePoints = 500});
    ExpectUnlocked(services, {WinGame, Endurance, NoGamePoints, NoGameTricks});
    FinishGame(2, 40, {.GamePoints = 500});
    ExpectUnlocked(services, {});
    EXPECT_EQ(stats().BestGame(), 0);
}

TEST_F(Records, AForfeitCountsTheSavedGameIfItCanBeRead) {
    auto& analytics = Testing::RecordingAnalytics::Install();
    Zarel::Analytics::AnalyticsManager::SetAnalyticsInstance(std::make_shared<Zarel::Analytics::CompoundAnalytics>());
    Base::WriteFileAtomically(world.DataDirectory() / "game.qmd", "nonsense");
    stats().ForfeitSavedGame();
    EXPECT_EQ(stats().GamesPlayed(), 0);
    EXPECT_EQ(world.TakeErrors().size(), 1U);

    Testing::HeadlessGame game = NewGame();
    game->Difficulty = 3;
    game->Human()->TotalScore = 17;
    PersistentData::SaveGame(*game);
    stats().ForfeitSavedGame();
    EXPECT_EQ(stats().AverageGamePointsTaken(), 17);
    // A forfeited game enters the averages, 17 over one game, but not the best game.
    EXPECT_EQ(stats().BestGame(), Stats::NoBestGame);
    EXPECT_THAT(analytics.Names, ElementsAre("hearts_game_completed"));
    EXPECT_EQ(analytics.LastParameters, (Testing::RecordingAnalytics::Parameters{
                                            {"gamesPlayed", 1}, {"difficulty", "Hard"}, {"gameStatus", "forfeit"}}));
}

TEST_F(Records, CountsMadeSignedOutOrOfflineJoinTheBoardsOnceThoseAreRead) {
    auto& services = ScriptedGameServices::Install();
    FinishGame(1);
    ShootMoon();
    StartSignIn();
    services.AnswerSignIn(true);
    Base::Services::Emplace<Platform::Network, Offline>();
    FinishGame(1);
    // Signed in, but no board has been answered yet, so the two wins are held back and the count
    // shown is still 0.
    EXPECT_THAT(services.Scores, IsEmpty());
    EXPECT_EQ(stats().GamesWon(), 0);

    Base::Services::Emplace<Platform::Network>();
    // The answers are for wins, streak and moons, in that order. 10 wins on the board and 2 made
    // here give 12. A streak of 7 is above the 2 made here, so nothing is sent. The board without
    // a score takes the one moon as 1.
    services.AnswerBoard(10);
    services.AnswerBoard(7);
    services.AnswerBoard(std::nullopt);
    FinishGame(1);
    // The third win goes out as 13, and the streak as it stands, 3, although its board answered 7.
    EXPECT_THAT(services.Scores, ElementsAre(Pair(Leaderboards::Wins, 12), Pair(Leaderboards::ShootTheMoons, 1),
                                             Pair(Leaderboards::Wins, 13), Pair(Leaderboards::WinStreak, 3)));
    ShootMoon();
    EXPECT_EQ(stats().GamesWon(), 13);
    EXPECT_EQ(stats().ShootTheMoons(), 2);
}

TEST_F(Records, BoardsAreReadOnceAndOneAtATimeAndTheLargerScoreHolds) {
    auto& services = ScriptedGameServices::Install();
    FinishGame(1);
    FinishGame(1);
    StartSignIn();
    StartSignIn();
    services.AnswerSignIn(true);
    EXPECT_EQ(services.Activations, 1);
    EXPECT_THAT(services.BoardsAsked, ElementsAre(Leaderboards::Wins));
    for (const int score : {20, 1, 4})
        services.AnswerBoard(score);
    EXPECT_EQ(services.BoardsAsked.size(), 3U);
    // Each board shows the larger of its own score and the local one: 20 against 2 wins, 1 against
    // a streak of 2, 4 against no moon.
    EXPECT_EQ(Leaderboards::CurrentLeaderboardScores(),
              (Leaderboards::Scores{
                  {"leaderboard_wins", 20}, {"leaderboard_win_streak", 2}, {"leaderboard_shoot_the_moons", 4}}));
}

TEST_F(Records, ABoardReadWhileSignedOutBlocksNoOther) {
    auto& services = ScriptedGameServices::Install();
    StartSignIn();
    services.AnswerSignIn(true);
    services.SignedIn = false;
    // An answer that comes while signed out does not lead on to the next board. All three scores
    // can still be listed, and the next sign-in asks for Wins again.
    services.AnswerBoard(5);
    EXPECT_EQ(Leaderboards::CurrentLeaderboardScores().size(), 3U);
    StartSignIn();
    services.AnswerSignIn(true);
    EXPECT_THAT(services.BoardsAsked, ElementsAre(Leaderboards::Wins, Leaderboards::Wins));
}

TEST_F(Records, QueuedWorkWaitsForASignInThatRunsAllOfIt) {
    auto& services = ScriptedGameServices::Install();
    std::string ran;
    const Base::Action removed = [&] { ran += "removed "; };
    GameServices::SubmitOnAuthenticated(
        [&](auto board, auto score) { ran += std::string(board) + std::to_string(score); }, "a", 1);
    GameServices::RunOnAuthenticated(removed);
    GameServices::RunOnAuthenticated([&] {
        // Fails on the first run, when "a1" has been written once, and succeeds on the second. The
        // action it then queues comes too late for that run and waits for the next sign-in.
        if (ran == "a1")
            throw Base::IOError("not yet");
        GameServices::RunOnAuthenticated([&] { ran += " later"; });
    });
    GameServices::RemoveAction(removed);
    GameServices::StartupAuthentication();

    services.AnswerSignIn(false);
    EXPECT_EQ(ran, "");
    EXPECT_THROW(services.AnswerSignIn(true), Base::IOError);
    services.AnswerSignIn(true);
    // The failure kept the whole queue, so the submission that had already run is run again;
    // queued work must bear being repeated. After a run without failure the queue is empty, and
    // the third sign-in adds only " later".
    EXPECT_EQ(ran, "a1a1");
    services.AnswerSignIn(true);
    EXPECT_EQ(ran, "a1a1 later");
}

TEST_F(Records, AUserWhoIsLeftSignedOutIsToldWhy) {
    auto& services = ScriptedGameServices::Install();
    std::vector<std::string> shown;
    GameServices::Hooks::Instance().ShowMessage = [&](auto&, std::string_view text) { shown.emplace_back(text); };
    const auto signIn = [&](Motor::SceneObject& owner, bool success) {
        GameServices::UserInitiatedAuthentication(owner);
        EXPECT_THAT(shown, IsEmpty()) << "Asking takes a while, and is no failure yet";
        services.AnswerSignIn(success);
        return std::exchange(shown, {});
    };
    Motor::SceneObject& menu = Motor::SceneObject::Create("Menu");
    EXPECT_THAT(signIn(menu, false), ElementsAre(testing::StartsWith("Authentication Error.")));
    Base::Services::Emplace<Platform::Network, Offline>();
    EXPECT_THAT(signIn(menu, false), ElementsAre(testing::StartsWith("Connection Error.")));
    EXPECT_THAT(signIn(menu, true), IsEmpty());

    Motor::SceneObject& popup = Motor::SceneObject::Create("Popup");
    GameServices::UserInitiatedAuthentication(popup);
    popup.Destroy();
    // Gives the destruction a frame to take effect. The network is still unreachable, so a living
    // owner would be shown the connection error.
    world.Step();
    services.AnswerSignIn(false);
    EXPECT_THAT(shown, IsEmpty()) << "The screen that asked has gone";
}

TEST_F(Records, AfterAResetTheBoardsTotalReturnsButTheWinsShownDoNot) {
    SignInLocally();
    FinishGame(1);
    FinishGame(1);
    stats().Reset();
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(stats().BestGame(), Stats::NoBestGame);
    EXPECT_EQ(stats().LeaderboardPoints(), 30);

    SignInLocally();
    FinishGame(1);
    // The board's 2 wins from before the reset and the new one make 3. The new streak of 1 does
    // not lower the 2 on record.
    EXPECT_EQ(stats().GamesWon(), 3);
    EXPECT_EQ(stats().GamesWonSinceReset(), 1);
    EXPECT_EQ(stats().GamesPlayed(), 1);
    EXPECT_EQ(LocalProfile::Instance().BestScore(Leaderboards::WinStreak).value().Value, 2);
}

TEST_F(Records, RealGamesAddUpAcrossRestartsSignedInAndOut) {
    constexpr int Games = 6;
    int hands = 0, wins = 0, streak = 0, best = Stats::NoBestGame;
    double places = 0, taken = 0, given = 0, queensTaken = 0, queensGiven = 0;
    for (int number = 0; number < Games; ++number) {
        StatsRecorder::Install();
        Motor::Random::Seed(number);
        // Odd games are signed in, even ones are not. The last, number 5, is signed in, which lets
        // the wins made before it reach the local profile.
        if (number % 2 == 1)
            SignInLocally();
        Testing::HeadlessGame game = NewGame();
        game.PlayToEnd();

        const Player& human = *game->Human();
        // Fewer points are better: the human's place is one more than the number of players with a
        // lower total, and a tie costs nothing.
        const auto ahead =
            std::ranges::count_if(game->Players, [&](auto& seat) { return seat->TotalScore < human.TotalScore; });
        // HandNumber starts at 0, so a game that ends at 3 had four hands.
        hands += game->HandNumber + 1;
        wins += ahead == 0;
        streak = ahead == 0 ? streak + 1 : 0;
        best = std::min(best, human.TotalScore);
        places += 1 + static_cast<int>(ahead);
        taken += human.TotalScore;
        given += human.TotalPointsGiven;
        queensTaken += human.QueenOfSpadesTaken;
        queensGiven += human.QueenOfSpadesGiven;
        world.Restart(Testing::World::Ending::Killed);
    }

    // With fewer than two wins the checks below would say little about wins adding up.
    ASSERT_GT(wins, 1);
    EXPECT_EQ(stats().GamesPlayed(), Games);
    EXPECT_EQ(stats().HandsPlayed(), hands);
    EXPECT_EQ(stats().GamesWon(), wins);
    EXPECT_EQ(stats().WinStreak(), streak);
    EXPECT_EQ(stats().BestGame(), best);
    EXPECT_NEAR(stats().AveragePlacement(), places / Games, 1e-9);
    EXPECT_NEAR(stats().AverageGamePointsTaken(), taken / Games, 1e-9);
    EXPECT_NEAR(stats().AverageGamePointsGiven(), given / Games, 1e-9);
    EXPECT_NEAR(stats().AverageGameQOSTaken(), queensTaken / Games, 1e-9);
    EXPECT_NEAR(stats().AverageGameQOSGiven(), queensGiven / Games, 1e-9);
    EXPECT_NEAR(stats().AverageHandPointsTaken(), taken / hands, 1e-9);
    EXPECT_EQ(LocalProfile::Instance().BestScore(Leaderboards::Wins).value().Value, wins);
    EXPECT_TRUE(LocalProfile::Instance().UnlockedAt(NoHandPoints.ID));
}

TEST_F(Records, AGameGoesOnWhenTheDiskIsFull) {
    StatsRecorder::Install();
    SignInLocally();
    auto& writes = Testing::FailingWrites::FromStep(1);
    NewGame().PlayToEnd();
    EXPECT_THAT(world.TakeErrors(), testing::Contains(testing::HasSubstr("stats.qmd")));

    writes.Recover();
    // Saving this game also saves the one played while writes failed, hence two. No hand is
    // finished here, so the NoHandPoints below comes from the earlier game.
    FinishGame(4);
    world.Restart();
    EXPECT_EQ(stats().GamesPlayed(), 2);
    EXPECT_TRUE(LocalProfile::Instance().UnlockedAt(NoHandPoints.ID));
}

TEST_F(Records, StatisticsThatMakeNoSenseStartAfresh) {
    // A string can be read back but is no statistics object, so it is reported and the counts
    // start from 0.
    PersistentData::Serialize("text", PersistentData::StatsFileName);
    EXPECT_EQ(stats().GamesPlayed(), 0);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(testing::StartsWith("Unexpected object when loading stats.qmd")));
}

TEST_F(Records, TheLocalProfileSignsInAFrameLaterAndKeepsTheFirstUnlock) {
    // Made before the sign-in and not caught up on after it: the profile has no entry.
    Unlock(WinGame);
    StartSignIn();
    EXPECT_FALSE(GameServices::IsAuthenticated());
    world.Step();
    EXPECT_FALSE(LocalProfile::Instance().UnlockedAt(WinGame.ID));

    const Base::DateTime first = Base::DateTime::UtcNow();
    Unlock(WinGame);
    // Moves the clock on, so a second unlock that replaced the first would show a later time. The
    // exact comparison also relies on the clock standing still between steps.
    world.Step(5);
    Unlock(WinGame);
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(LocalProfile::Instance().UnlockedAt(WinGame.ID), first);

    std::string requests;
    LocalProfile::Instance().AchievementsRequested += [&] { requests += 'A'; };
    LocalProfile::Instance().LeaderboardsRequested += [&] { requests += 'L'; };
    Leaderboards::Show();
    Achievements::Show();
    EXPECT_EQ(requests, "LA");
}

TEST_F(Records, ADamagedProfileIsSetAside) {
    // In the last text "a" has a date and only "b" is wrong, yet "a" does not count as unlocked:
    // one bad entry rejects the whole file.
    for (const std::string_view text : {"", "[]", R"({"version": 2, "achievements": {}, "leaderboards": {}})",
                                        R"({"version": 1, "achievements": {"a": "2024-03-09", "b": 1}})"}) {
        Base::WriteFileAtomically(world.DataDirectory() / "profile.json", text);
        EXPECT_FALSE(LocalProfile::Instance().UnlockedAt("a"));
        EXPECT_EQ(Base::ReadTextFile(world.DataDirectory() / "profile.json.damaged"), text);
        world.Restart();
    }
}

}  // namespace
