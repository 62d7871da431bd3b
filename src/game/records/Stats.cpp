/*
 * Counts the human player's hands and games, unlocks achievements from them and passes wins and
 * moon shots to the leaderboards. The methods a game calls share one pattern: leave if there is no
 * human or the event is already marked as counted, open a OneSave, then change the counts.
 * Finishing a hand or game first merges with the boards, so new results build on the higher count.
 * Save hands the object to PersistentData, unless a OneSave is open and takes over that task.
 */
#include "game/records/Stats.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "foundation/system/ApplicationUtils.h"
#include "game/players/HumanPlayer.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"
#include "game/services/Achievements.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboards.h"

#include <algorithm>

namespace {

constexpr int GamesInAStreak = 5;
constexpr int HandsInARoll = 3;
constexpr int EndurancePoints = 500;

void UnlockIf(bool earned, const Achievements::Achievement& achievement) {
    if (earned)
        Achievements::Unlock(achievement);
}

bool HoldsRoyalFlush(const CardList& hand, Card::CardSuit suit) {
    return std::ranges::all_of(std::array{Card::Ten, Card::Jack, Card::Queen, Card::King, Card::Ace},
                               [&](Card::CardFace face) { return hand.Contains(face, suit); });
}

bool IsLow(Card card) {
    return card.Face <= Card::Ten;
}

bool IsOddOrHigh(Card card) {
    return !IsLow(card) || card.Face % 2 == 1;
}

bool IsRed(Card card) {
    return card.Suit == Card::Diamond || card.Suit == Card::Heart;
}

/// From 1, for the winner.
int PlaceOf(const Player& player, const HeartsGame& game) {
    // Players are matched by address, so this must be the game's own object and not a copy. The
    // third entry in the standings gives 3.
    return 1 + static_cast<int>(std::ranges::find(game.PlayerOrder, &player) - game.PlayerOrder.begin());
}

/// The count includes the new value.
void AddAverage(double& average, int newValue, int newCount) {
    // Takes out one share of the old average and adds one of the new value. An average of 4 over
    // two games and a new 10 give 10/3 + (4 - 4/3) = 6. At a count of 1 the old average cancels
    // out, so the count must be raised before the call and never be 0.
    average = static_cast<double>(newValue) / newCount + (average - average / newCount);
}

bool ShouldSubmit() {
    using namespace Zarel::Util::ApplicationUtils;
    return GameServices::IsAuthenticated() && InternetReachability() != NetworkReachability::NotReachable;
}

/// The board may know of more than this device does, so what is pending waits until it has been read.
void MergeWithBoard(std::string_view board, int& count, int& pending) {
    const Leaderboards::Scores& scores = Leaderboards::CurrentLeaderboardScores();
    const auto known = scores.find(board);
    if (known == scores.end())
        return;
    // With a count of 10, a board at 14 and 2 pending, the result is 16. Pending is emptied in the
    // same step, or the next merge would add it again.
    count = std::max(count, static_cast<int>(known->second)) + std::exchange(pending, 0);
    Leaderboards::UpdateScore(board, count);
}

}  // namespace

/// Holds back the saves of a count, the unlocks' among them, to make them in one at its end: a crash then leaves the
/// file with all of the count or none of it.
class Stats::OneSave {
public:
    /// One that is not `due` saves only if something within it asked to.
    explicit OneSave(Stats& stats, bool due = true) : stats(stats) {
        // Counts how many are open, so that nested ones leave the save to the outermost.
        ++stats.savesHeld;
        stats.saveHeldBack |= due;
    }
    ~OneSave() {
        // The counter drops before Save is called; otherwise Save would see itself held and only
        // set the flag again.
        if (--stats.savesHeld == 0 && std::exchange(stats.saveHeldBack, false))
            stats.Save();
    }
    // A copy would lower the counter twice for one raise.
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;

private:
    Stats& stats;
};

void Stats::Describe(Base::TypeBuilder<Stats>& type) {
    using Base::Audience;
    // The strings name the fields in the archive apart from the members' own names, so a member
    // can be renamed while its string stays. The two fields for held saves are left out, since
    // they matter only while a count is running.
    type.Constructible(Audience::Archives)
        .For(Audience::Archives)
        .Field("GamesPlayed", &Stats::gamesPlayed)
        .Field("HandsPlayed", &Stats::handsPlayed)
        .Field("GamesWon", &Stats::gamesWon)
        .Field("WinStreak", &Stats::winStreak)
        .Field("ShootTheMoons", &Stats::shootTheMoons)
        .Field("AveragePlacement", &Stats::averagePlacement)
        .Field("BestGame", &Stats::bestGame)
        .Field("AverageGamePointsTaken", &Stats::averageGamePointsTaken)
        .Field("AverageGamePointsGiven", &Stats::averageGamePointsGiven)
        .Field("AverageGameQOSTaken", &Stats::averageGameQOSTaken)
        .Field("AverageGameQOSGiven", &Stats::averageGameQOSGiven)
        .Field("AverageHandPointsTaken", &Stats::averageHandPointsTaken)
        .Field("AverageHandPointsGiven", &Stats::averageHandPointsGiven)
        .Field("ForcedSignin", &Stats::ForcedSignin)
        .Field("GamesWonPending", &Stats::gamesWonPending)
        .Field("ShootTheMoonsPending", &Stats::shootTheMoonsPending)
        .Field("LeaderboardPoints", &Stats::leaderboardPoints)
        .Field("loseStreak", &Stats::loseStreak)
        .Field("zeroPointHandStreak", &Stats::zeroPointHandStreak)
        .Field("GamesWonSinceReset", &Stats::gamesWonSinceReset)
        .Field("countedHandGame", &Stats::countedHandGame)
        .Field("countedHand", &Stats::countedHand)
        .Field("countedGame", &Stats::countedGame)
        .Field("dealtHandGame", &Stats::dealtHandGame)
        .Field("dealtHand", &Stats::dealtHand)
        .Field("brokenHandGame", &Stats::brokenHandGame)
        .Field("brokenHand", &Stats::brokenHand);
}

Stats& Stats::Instance() {
    return Base::Services::Get<Stats>();
}

std::unique_ptr<Stats> Stats::CreateDefault() {
    const std::shared_ptr<Stats> saved = PersistentData::LoadStats();
    // The loaded object is copied because the caller wants sole ownership. A file that exists but
    // cannot be opened raises out of here, so fresh statistics do not quietly take its place.
    return std::make_unique<Stats>(saved ? *saved : Stats());
}

void Stats::HumanDealt(const HeartsGame& game, const CardList& hand) {
    // The human is asked for first because FirstCountOfHand also sets the mark, and a game without
    // a human must leave none.
    if (!game.Human() || !FirstCountOfHand(game, dealtHandGame, dealtHand))
        return;
    // The mark, like the streak, waits for the next save unless something is unlocked here.
    const OneSave save(*this, /*due=*/false);
    for (const Card::CardSuit suit : {Card::Club, Card::Diamond, Card::Spade, Card::Heart})
        UnlockIf(HoldsRoyalFlush(hand, suit), Achievements::RoyalFlush);
    UnlockIf(std::ranges::all_of(hand, IsLow), Achievements::LowRider);
    UnlockIf(std::ranges::all_of(hand, IsOddOrHigh), Achievements::PlayOdds);
    // The streak grows before the test, so the third harmless deal in a row unlocks, then the
    // sixth. Any hand with points starts it over.
    if (hand.GetTotalValue() == 0)
        UnlockIf(++zeroPointHandStreak % HandsInARoll == 0, Achievements::OnARoll);
    else
        zeroPointHandStreak = 0;
    UnlockIf(std::ranges::all_of(hand, IsRed), Achievements::SeeingRed);
}

void Stats::HumanBrokeHearts(const HeartsGame& game) {
    constexpr int SecondTrick = 1;
    if (!game.Human() || !FirstCountOfHand(game, brokenHandGame, brokenHand))
        return;
    const OneSave save(*this);
    Achievements::Unlock(Achievements::BreakHearts);
    // Tricks count from 0, so this covers the first and second trick.
    UnlockIf(game.TrickNumber <= SecondTrick, Achievements::EarlyBird);
}

void Stats::FinishHand(const HeartsGame& game) {
    const HumanPlayer* human = game.Human();
    if (!human || !FirstCountOfHand(game, countedHandGame, countedHand))
        return;
    const OneSave save(*this);
    // Comes before the counting, so that a moon shot in this hand is added to the board's count if
    // that is the higher one.
    SyncWithGameServices();
    // Raised first because AddAverage expects a count that includes this hand.
    ++handsPlayed;
    AddAverage(averageHandPointsTaken, human->HandScore, handsPlayed);
    AddAverage(averageHandPointsGiven, human->HandPointsGiven, handsPlayed);

    UnlockIf(human->HandScore == 0, Achievements::NoHandPoints);
    UnlockIf(human->TricksTaken == 0, Achievements::NoHandTricks);
    if (human->ShotTheMoon)
        CountMoonShot();
    UnlockIf(human->TricksTaken == Card::CardsInDeck / SeatCount, Achievements::ShootTheSun);
    UnlockIf(human->allPointsGivenToSamePlayer, Achievements::PlayerHater);
}

void Stats::FinishGame(const HeartsGame& game, bool completed) {
    const HumanPlayer* human = game.Human();
    if (!human || !FirstCountOfGame(game))
        return;
    const OneSave save(*this);
    SyncWithGameServices();
    ++gamesPlayed;
    // The difficulty must be a valid index, since at() throws otherwise. CheckRanges ensures that
    // for a loaded game.
    AnalyticsEvents::HeartsGameCompleted(gamesPlayed, Settings::Difficulties.at(game.Difficulty),
                                         completed ? "finished" : "forfeit");
    AddAverage(averagePlacement, PlaceOf(*human, game), gamesPlayed);
    AddAverage(averageGamePointsTaken, human->TotalScore, gamesPlayed);
    AddAverage(averageGamePointsGiven, human->TotalPointsGiven, gamesPlayed);
    AddAverage(averageGameQOSTaken, human->QueenOfSpadesTaken, gamesPlayed);
    AddAverage(averageGameQOSGiven, human->QueenOfSpadesGiven, gamesPlayed);

    // A forfeit enters the number of games and the averages with the scores as they stand, and
    // ends the winning streak. The best game, the wins and the losing streak stay as they were.
    if (completed)
        CountResult(game, *human);
    else
        winStreak = 0;
}

void Stats::ForfeitSavedGame() {
    std::shared_ptr<HeartsGame> game;
    // A file that cannot be opened is logged here and leaves the game null, so nothing is counted.
    // If the game was counted before, FinishGame turns it away by its mark.
    Motor::Log::Guard([&] { game = PersistentData::LoadGame(); });
    if (game)
        FinishGame(*game, /*completed=*/false);
}

void Stats::GainPoints(int points) {
    leaderboardPoints += points;
    Save();
}

void Stats::Reset() {
    // The marks of counted hands and games stay, so a hand counted before the reset is not counted
    // again after it. With gamesWon at 0, a board at 14 and 1 pending, the next merge gives 15.
    gamesPlayed = handsPlayed = gamesWon = gamesWonSinceReset = winStreak = shootTheMoons = 0;
    averagePlacement = averageGamePointsTaken = averageGamePointsGiven = averageGameQOSTaken = averageGameQOSGiven = 0;
    averageHandPointsTaken = averageHandPointsGiven = 0;
    bestGame = NoBestGame;
    Save();
}

// A game saved by an older version has no identity: it counts as it always did.
bool Stats::FirstCountOfHand(const HeartsGame& game, std::string& markedGame, int& markedHand) {
    // Hand numbers repeat from game to game, so both marks must match. Each kind of event
    // remembers just its latest hand: once hand 4 is marked, hand 3 is forgotten.
    if (!game.Id.empty() && game.Id == markedGame && game.HandNumber == markedHand)
        return false;
    markedGame = game.Id;
    markedHand = game.HandNumber;
    return true;
}

bool Stats::FirstCountOfGame(const HeartsGame& game) {
    if (!game.Id.empty() && game.Id == countedGame)
        return false;
    countedGame = game.Id;
    return true;
}

void Stats::CountMoonShot() {
    Achievements::Unlock(Achievements::ShootTheMoon);
    // Exactly one of the two counters grows. Raising both would count the shot twice when the
    // pending ones are merged.
    if (ShouldSubmit())
        Leaderboards::UpdateScore(Leaderboards::ShootTheMoons, ++shootTheMoons);
    else
        ++shootTheMoonsPending;
}

void Stats::CountResult(const HeartsGame& game, const HumanPlayer& human) {
    // The lowest score is the best. NoBestGame is the largest int, so the first finished game
    // replaces it unless it ties.
    bestGame = std::min(bestGame, human.TotalScore);
    if (PlaceOf(human, game) == 1)
        CountWin(game);
    else
        CountLoss();
    UnlockIf(human.TotalScore == 0, Achievements::NoGamePoints);
    UnlockIf(human.TotalTricksTaken == 0, Achievements::NoGameTricks);
}

void Stats::CountWin(const HeartsGame& game) {
    ++gamesWonSinceReset;
    ++winStreak;
    loseStreak = 0;
    if (ShouldSubmit()) {
        Leaderboards::UpdateScore(Leaderboards::Wins, ++gamesWon);
        // The streak has no pending counter. It goes on growing while offline, and the next win
        // that can be submitted sends it whole.
        Leaderboards::UpdateScore(Leaderboards::WinStreak, winStreak);
    } else {
        ++gamesWonPending;
    }
    Achievements::Unlock(Achievements::WinGame);
    // The streak is at least 1 here, so the remainder is 0 at 5, 10 and so on, but never for an
    // empty streak.
    UnlockIf(winStreak % GamesInAStreak == 0, Achievements::Win5Games);
    UnlockIf(game.Rules.GamePoints == EndurancePoints, Achievements::Endurance);
}

void Stats::CountLoss() {
    winStreak = 0;
    // Repeats at every fifth loss in a row; only a finished game that is won sets this streak back
    // to 0.
    UnlockIf(++loseStreak % GamesInAStreak == 0, Achievements::Lose5Games);
}

void Stats::SyncWithGameServices() {
    // Being signed in is enough here, whether or not the network can be reached. A board without a
    // known score leaves its pending count untouched.
    if (!GameServices::IsAuthenticated())
        return;
    Leaderboards::InitializeHandlers();
    MergeWithBoard(Leaderboards::Wins, gamesWon, gamesWonPending);
    MergeWithBoard(Leaderboards::ShootTheMoons, shootTheMoons, shootTheMoonsPending);
}

void Stats::Save() {
    if (savesHeld > 0) {
        saveHeldBack = true;
        return;
    }
    // The guard matters because OneSave calls this from its destructor, where an escaping
    // exception would end the program.
    Motor::Log::Guard([this] { PersistentData::SaveStats(*this); });
}
