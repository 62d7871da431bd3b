#pragma once

#include "base/reflection/Forward.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

class CardList;
class HeartsGame;
class HumanPlayer;

/// The player's lifetime statistics, which also decide most achievements and feed the leaderboards. Changes are saved
/// as they happen; a save that fails is logged, and the next one makes up for it. Main thread only.
class Stats {
public:
    static void Describe(Base::TypeBuilder<Stats>& type);

    /// `BestGame` until a game has been finished.
    static constexpr int NoBestGame = std::numeric_limits<int>::max();

    /// The saved statistics, or fresh ones if there are none that make sense.
    static Stats& Instance();
    static std::unique_ptr<Stats> CreateDefault();

    bool ForcedSignin = false;

    int GamesPlayed() const { return gamesPlayed; }  ///< Finished or forfeited.
    int HandsPlayed() const { return handsPlayed; }
    /// The wins among `GamesPlayed`, signed in or not: the number to show beside it.
    int GamesWonSinceReset() const { return gamesWonSinceReset; }
    int WinStreak() const { return winStreak; }
    int BestGame() const { return bestGame; }

    /// The leaderboards' counts. What is earned while signed out or offline joins them later, and after a `Reset` they
    /// go back to what the boards say.
    int GamesWon() const { return gamesWon; }
    int ShootTheMoons() const { return shootTheMoons; }
    /// The points of every unlock so far, repeats included.
    std::int64_t LeaderboardPoints() const { return leaderboardPoints; }

    double AveragePlacement() const { return averagePlacement; }
    double AverageGamePointsTaken() const { return averageGamePointsTaken; }
    double AverageGamePointsGiven() const { return averageGamePointsGiven; }
    double AverageGameQOSTaken() const { return averageGameQOSTaken; }
    double AverageGameQOSGiven() const { return averageGameQOSGiven; }
    double AverageHandPointsTaken() const { return averageHandPointsTaken; }
    double AverageHandPointsGiven() const { return averageHandPointsGiven; }

    // A game tells these through the `StatsRecorder`. One without a human counts for nothing.
    //
    // Each hand of a game counts once, and each game once, finished or forfeited: the game is saved after the
    // statistics, so after a crash between the two it may deal a hand, break hearts in it or end it again, or be
    // forfeited again. Each count, with what it unlocks, is saved in one write.

    /// `hand` holds the cards dealt to the human for the game's current hand.
    void HumanDealt(const HeartsGame& game, const CardList& hand);
    void HumanBrokeHearts(const HeartsGame& game);
    void FinishHand(const HeartsGame& game);
    /// A game that was not completed is a forfeit.
    void FinishGame(const HeartsGame& game, bool completed);

    /// Counts the saved game as a forfeit, unless it cannot be read. Deleting it is left to the caller.
    void ForfeitSavedGame();

    void GainPoints(int points);

    /// Keeps what belongs to the game services: the counts that wait for a board, the points, and the progress towards
    /// the achievements for lost games and harmless deals.
    void Reset();

private:
    class OneSave;

    /// Whether this is the first count of the game's current hand of its kind, whose last hand counted is kept in the
    /// two marks. It now marks the hand as counted.
    static bool FirstCountOfHand(const HeartsGame& game, std::string& markedGame, int& markedHand);
    bool FirstCountOfGame(const HeartsGame& game);
    void CountMoonShot();
    void CountResult(const HeartsGame& game, const HumanPlayer& human);
    void CountWin(const HeartsGame& game);
    void CountLoss();
    void SyncWithGameServices();
    void Save();

    int gamesPlayed = 0;
    int handsPlayed = 0;
    int gamesWon = 0;
    int winStreak = 0;
    int shootTheMoons = 0;
    double averagePlacement = 0;
    int bestGame = NoBestGame;
    double averageGamePointsTaken = 0;
    double averageGamePointsGiven = 0;
    double averageGameQOSTaken = 0;
    double averageGameQOSGiven = 0;
    double averageHandPointsTaken = 0;
    double averageHandPointsGiven = 0;
    int gamesWonPending = 0;
    int shootTheMoonsPending = 0;
    std::int64_t leaderboardPoints = 0;
    int loseStreak = 0;
    int zeroPointHandStreak = 0;
    int gamesWonSinceReset = 0;
    // The last hand and the last game counted, by the game's `Id`; and the last hand whose deal, and whose breaking
    // of hearts, was counted.
    std::string countedHandGame;
    int countedHand = -1;
    std::string countedGame;
    std::string dealtHandGame;
    int dealtHand = -1;
    std::string brokenHandGame;
    int brokenHand = -1;
    int savesHeld = 0;
    bool saveHeldBack = false;
};
