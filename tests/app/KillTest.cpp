#include "app/Wiring.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/PauseMenuController.h"
#include "game/players/Player.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"
#include "game/table/GameController.h"
#include "support/engine/World.h"
#include "support/game/ScriptedPlayer.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/ui/Finger.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <map>
#include <random>
#include <thread>

// The program as main() puts it together runs in a child process and plays, and is killed with SIGKILL at a random
// moment: either after a random time, or by itself at a random step of the writes it makes, some of them just after a
// write of the statistics. The next child starts on the files left behind, tells what it found, and plays on until it
// is killed in its turn. Each child keeps a journal of what the program logged, of every step of its writes and of the
// statistics at each hand's end, appended line by line so that a kill cannot take back what was written before it.
// From the journal of the killed child the test knows where the game stood, which saves had been made, and what the
// statistics last written held; from what the next one found, and counted, it judges the resume.

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// How many times the program is killed. A long run is asked for from the environment.
int KillsInAll() {
    const char* asked = std::getenv("QUIB_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 6;
}

constexpr int FullHand = 52;

// What the first child sets, and every later start must still find. Short games bring the end of a game around often.
constexpr int Difficulty = 1;
constexpr int GamePoints = 50;
constexpr GameRules::PassingStyle Passing = GameRules::PassingStyle::Alternate;

std::string SettingsNow() {
    return fmt::format("difficulty {} points {} passing {} jack {} sound {} animation {} rules-read {}",
                       Settings::Difficulty(), Settings::GamePoints(), static_cast<int>(Settings::Passing()),
                       Settings::JackOfDiamonds(), Settings::SoundEnabled(), Settings::Animation(),
                       Settings::ReadRules());
}

constexpr std::string_view SettingsSet =
    "difficulty 1 points 50 passing 4 jack true sound false animation true rules-read true";

std::string Summary(const Stats& stats) {
    return fmt::format("games {} hands {} won {} streak {} moons {} best {} points {} place {} taken {} given {}",
                       stats.GamesPlayed(), stats.HandsPlayed(), stats.GamesWon(), stats.WinStreak(),
                       stats.ShootTheMoons(), stats.BestGame(), stats.LeaderboardPoints(), stats.AveragePlacement(),
                       stats.AverageHandPointsTaken(), stats.AverageHandPointsGiven());
}

int GamesIn(std::string_view summary) {
    return std::stoi(Base::Split(summary, ' ').at(1));
}

int HandsIn(std::string_view summary) {
    return std::stoi(Base::Split(summary, ' ').at(3));
}

/// One seat's cards, or a trick, kept as texts.
using Cards = std::vector<std::string>;

Cards CardsIn(std::string_view text) {
    return Base::Split(text, ' ', Base::EmptyPieces::Drop);
}

std::string Text(const Cards& cards) {
    return Base::Join(cards, " ");
}

/// In a fixed order, whatever order a hand holds them in.
std::string Sorted(Cards cards) {
    std::ranges::sort(cards);
    return Text(cards);
}

std::string_view PhaseName(HeartsGame::Phase phase) {
    switch (phase) {
    case HeartsGame::Phase::Pass: return "Pass";
    case HeartsGame::Phase::Play: return "Play";
    case HeartsGame::Phase::HandOver: return "HandOver";
    default: return "other";
    }
}

/// A saved game as it would be resumed: "hand plays phase|names|hands|trick", with the trick only in play.
std::string Describe(const HeartsGame& game) {
    int plays = 0;
    if (game.CurrentPhase == HeartsGame::Phase::HandOver)
        plays = FullHand;
    if (game.CurrentPhase == HeartsGame::Phase::Play)
        for (const auto& player : game.Players)
            plays += FullHand / SeatCount - player->Hand.Count();
    std::vector<std::string> parts{fmt::format("{} {} {}", game.HandNumber, plays, PhaseName(game.CurrentPhase))};
    for (const auto& player : game.Players)
        parts.push_back(player->Name);
    for (const auto& player : game.Players)
        parts.push_back(Sorted(CardsIn(player->Hand.ToString())));
    parts.push_back(game.CurrentPhase == HeartsGame::Phase::Play ? Text(CardsIn(game.CurrentTrick.ToString())) : "");
    return Base::Join(parts, "|");
}

// ---- In the child ----

/// Lines appended with one write each, so that whatever a SIGKILL interrupts, every line before it is whole in the
/// file. Any thread.
class Journal {
public:
    explicit Journal(const fs::path& file) : descriptor(open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600)) {}
    ~Journal() { close(descriptor); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void Write(std::string line) {
        std::ranges::replace(line, '\n', ' ');
        line += '\n';
        static_cast<void>(write(descriptor, line.data(), line.size()));
    }

    void Record(const Motor::LogEntry& entry) {
        Write((entry.Level >= Motor::LogLevel::Warning ? "problem " : "log ") + entry.Message);
    }

private:
    int descriptor;
};

std::string_view StepName(Base::WriteStep step) {
    switch (step) {
    case Base::WriteStep::CreateTemporary: return "create";
    case Base::WriteStep::Write: return "write";
    case Base::WriteStep::Sync: return "sync";
    case Base::WriteStep::Rename: return "rename";
    case Base::WriteStep::SyncDirectory: return "renamed";
    }
    return "?";
}

/// Tells the journal of each step of every file written, and of what the statistics being written hold. Once play
/// has begun, it kills the process at the chosen step, counted from the start or from the last step of the chosen write
/// of the statistics.
class JournalingWrites : public Base::WriteObserver {
public:
    JournalingWrites(Journal& journal, int killAtStep, int afterStatistics)
        : journal(journal), killAtStep(killAtStep), afterStatistics(afterStatistics), counting(afterStatistics == 0) {}

    std::atomic<bool> Playing = false;

    void BeforeStep(Base::WriteStep step, const fs::path& target) override {
        const std::string name = target.filename().string();
        if (step == Base::WriteStep::CreateTemporary && name == PersistentData::StatsFileName)
            journal.Write("stats " + Summary(Stats::Instance()));
        journal.Write(fmt::format("step {} {}", StepName(step), name));
        if (Playing && step == Base::WriteStep::SyncDirectory && name == PersistentData::StatsFileName &&
            ++statisticsWritten == afterStatistics)
            counting = true;
        if (Playing && counting && ++steps == killAtStep) {
            journal.Write("killed here");
            kill(getpid(), SIGKILL);
        }
    }

private:
    Journal& journal;
    const int killAtStep;
    const int afterStatistics;
    std::atomic<bool> counting;
    std::atomic<int> steps = 0;
    std::atomic<int> statisticsWritten = 0;
};

/// Tells the journal what the statistics hold at the end of each hand, once they have counted it.
class HandEnds : public Base::Trackable {
public:
    explicit HandEnds(Journal& journal) : journal(journal) {}

    void Listen() {
        Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(this, &HandEnds::Tell,
                                                                     HeartsGame::HandEndNotification);
    }

private:
    void Tell() { journal.Write("ended " + Summary(Stats::Instance())); }

    Journal& journal;
};

struct Plan {
    int Seed;
    int KillAtStep;  ///< 0 for none.
    /// Which write of the statistics the steps are counted from, or 0 for the start. Most of them come at the end of a
    /// hand, where the game is saved right after them.
    int KillAfterStatistics;
    bool First;
    bool OnlyLook;  ///< The last start, which only tells what it finds.
};

/// The program's life in the child, until something kills it.
class Child {
public:
    Child(const fs::path& home, const fs::path& journalFile, const Plan& plan, int ready)
        : journal(journalFile), plan(plan), ready(ready), world(home, [this] { SetUp(); }), handEnds(journal) {}

    void Run() {
        if (plan.First) {
            Settings::SetDifficulty(Difficulty);
            Settings::SetGamePoints(GamePoints);
            Settings::SetPassing(Passing);
            Settings::SetJackOfDiamonds(true);
            Settings::SetSoundEnabled(false);
        }
        App::Wiring::Start();
        handEnds.Listen();
        Require(world.StepUntil([] {
            const auto menu = Motor::Scene::Instance().FindComponent<MainMenuController>();
            return menu && menu->OnScreen;
        }),
                "The main menu did not come");
        world.StepFor(1);
        TellWhatWasFound();
        if (plan.OnlyLook)
            return;
        writes->Playing = true;
        static_cast<void>(write(ready, "!", 1));
        for (int game = 0; game < 50; ++game) {
            Testing::ScriptedPlayer(world).PlayGame();
            Require(world.StepUntil([] {
                const auto over = Motor::Scene::Instance().FindComponent<PauseMenuController>();
                return over && over->OnScreen && over->GameOverObjects.front()->ActiveSelf();
            }),
                    "The game-over screen did not come");
            journal.Write("game over");
            journal.Write("new game");
            Motor::Scene::Instance().FindComponent<PauseMenuController>()->NewGame();
            AwaitTable();
        }
        throw Base::InvalidOperationError("Nobody came to kill the program");
    }

    void Fail(std::string_view problem) { journal.Write(fmt::format("failure {}", problem)); }

private:
    void SetUp() {
        App::Wiring::Install();
        Testing::RecordingUrlOpener::Install();
        Motor::Random::Seed(plan.Seed);
        writes = &Base::Services::Emplace<Base::WriteObserver, JournalingWrites>(journal, plan.KillAtStep,
                                                                                 plan.KillAfterStatistics);
        Motor::Log::AddListener({&journal, &Journal::Record});
    }

    static void Require(bool condition, std::string_view problem) {
        if (!condition)
            throw Base::InvalidOperationError(std::string(problem));
    }

    /// The saved game as the program reads it, the statistics and settings, and whether the menu offers a resume;
    /// then the table it opens.
    void TellWhatWasFound() {
        journal.Write("start");
        const std::shared_ptr<HeartsGame> saved = PersistentData::LoadGame();
        journal.Write(saved ? "saved " + Describe(*saved) : "saved none");
        journal.Write("stats " + Summary(Stats::Instance()));
        journal.Write("settings " + SettingsNow());

        auto& menu = Motor::Scene::Instance().FindComponent<MainMenuController>()->Object();
        const auto resume = menu.Find("Saved/Resume");
        const bool offered = resume && resume->ActiveInHierarchy();
        journal.Write(offered ? "offered resume" : "offered play");
        journal.Write(offered ? "resume" : "new game");
        Testing::Finger(world).Tap(offered ? *resume : *menu.Find("Play"));
        if (offered) {
            // Before the table has taken a step.
            const GameController& table = AwaitTable();
            journal.Write("table " + (table.Game ? Describe(*table.Game) : "none"));
            return;
        }
        world.StepFor(1);
        if (const auto dialog = Motor::Scene::Instance().FindComponent<DialogController>()) {
            Testing::Finger(world).Tap(*dialog->Object().Find("Yes"));
            world.StepFor(1);
        }
        AwaitTable();
    }

    GameController& AwaitTable() {
        Require(
            world.StepUntil([] { return static_cast<bool>(Motor::Scene::Instance().FindComponent<GameController>()); }),
            "The table did not come");
        return *Motor::Scene::Instance().FindComponent<GameController>();
    }

    Journal journal;
    Plan plan;
    int ready;
    JournalingWrites* writes = nullptr;
    Testing::World world;
    HandEnds handEnds;
};

[[noreturn]] void RunChild(const fs::path& home, const fs::path& journalFile, const Plan& plan, int ready) {
    int code = 0;
    try {
        Child child(home, journalFile, plan, ready);
        try {
            child.Run();
        } catch (const std::exception& error) {
            child.Fail(error.what());
            code = 3;
        }
    } catch (...) {
        code = 4;
    }
    _exit(code);
}

// ---- In the test ----

/// The game as the journal of one child tells it, from the saved game it resumed or from the deal of a new one, with
/// each moment at which the table should have saved it.
class Story {
public:
    struct Facts {
        std::string Saved;  ///< "none", or as `Describe` gives it.
        std::string Stats;
        std::string Settings;
        std::vector<std::string> Problems;
        bool OfferedResume = false;
        std::string Table;
    };

    /// What the child found when it started.
    Facts Found;

    /// Plays in the game so far.
    int Plays() const { return hand * FullHand + plays; }
    /// Whether the program had saved this game, or ought to have.
    bool SaveDue() const { return resumed || savedGame || movesMade; }
    /// Whether the statistics as last written had finished the game, which ends its saved file.
    bool GameOverCounted() const { return gameOver; }
    /// The statistics as written last, and those being written when the kill came if they may be in place.
    std::vector<std::string> StatsOnDisk() const {
        std::vector<std::string> possible{committedStats};
        if (statsRenaming)
            possible.push_back(writingStats.front());
        return possible;
    }
    /// The plays at which the statistics had already counted the hand in which they were written.
    const std::vector<int>& HandsCounted() const { return handsCounted; }
    /// The statistics at the end of the first hand that ended, as they had counted it, if it ended at that play.
    std::optional<std::string> AtFirstHandEnd(int plays) const {
        return firstHandEnd && firstHandEnd->first == plays ? std::optional(firstHandEnd->second) : std::nullopt;
    }

    /// Where the game stood when it was saved at that moment, or none if no such moment came.
    std::optional<std::string> Moment(std::string_view key) const {
        const auto found = moments.find(std::string(key));
        return found == moments.end() ? std::nullopt : std::optional(found->second);
    }

    bool Killed() const { return killedAtStep; }
    std::string Tail() const { return tail; }

    void Read(const std::string& journal) {
        for (const std::string& line : Base::Split(journal, '\n', Base::EmptyPieces::Drop)) {
            tail += line + '\n';
            if (tail.size() > 6000)
                tail.erase(0, tail.find('\n', tail.size() - 5000) + 1);
            Take(line);
        }
    }

private:
    static std::string_view After(std::string_view line, std::string_view word) {
        return line.substr(std::min(line.size(), word.size() + 1));
    }

    void Take(std::string_view line) {
        const std::string_view word = line.substr(0, line.find(' '));
        if (word == "log")
            return Logged(After(line, word));
        if (word == "problem")
            return static_cast<void>(Found.Problems.emplace_back(After(line, word)));
        if (word == "step")
            return Stepped(After(line, word));
        if (word == "stats") {
            if (!started)
                committedStats = Found.Stats = std::string(After(line, word));
            else
                writingStats.emplace_back(After(line, word));
            return;
        }
        if (word == "ended" && !firstHandEnd)
            firstHandEnd.emplace(Plays(), After(line, word));
        if (word == "start")
            started = false;
        if (word == "saved")
            Found.Saved = After(line, word);
        if (word == "settings")
            Found.Settings = After(line, word);
        if (word == "offered")
            Found.OfferedResume = line == "offered resume";
        if (word == "table")
            Found.Table = After(line, word);
        if (word == "resume")
            Resume();
        if (word == "new" && line == "new game")
            NewGame();
        if (word == "killed")
            killedAtStep = true;
        if (word == "resume" || word == "new")
            started = true;
    }

    void Resume() {
        // A saved game that cannot be read is offered all the same, and the table then deals a new one.
        if (Found.Saved == "none")
            return NewGame();
        resumed = true;
        const std::vector<std::string> parts = Base::Split(Found.Saved, '|');
        const std::vector<std::string> where = Base::Split(parts.at(0), ' ');
        hand = std::stoi(where.at(0));
        plays = std::stoi(where.at(1));
        phase = where.at(2);
        for (int seat = 0; seat < SeatCount; ++seat) {
            names[seat] = parts.at(1 + seat);
            hands[seat] = CardsIn(parts.at(1 + SeatCount + seat));
        }
        trick = CardsIn(parts.at(1 + 2 * SeatCount));
        Remember();
    }

    void NewGame() {
        Story fresh(Found, tail, committedStats);
        fresh.firstHandEnd = firstHandEnd;
        fresh.writingStats = writingStats;
        fresh.statsRenaming = statsRenaming;
        fresh.started = true;
        *this = std::move(fresh);
    }

    int Seat(std::string_view name) const {
        const auto found = std::ranges::find(names, name);
        if (found == names.end())
            throw std::invalid_argument("Nobody sits at the table as " + std::string(name));
        return static_cast<int>(found - names.begin());
    }

    void Logged(std::string_view line) {
        for (const std::string_view verb : {" dealt ", " passed ", " played "}) {
            const std::size_t at = line.find(verb);
            if (at == line.npos)
                continue;
            const std::string_view name = line.substr(0, at);
            const Cards cards = CardsIn(line.substr(at + verb.size()));
            if (verb == " dealt ")
                Dealt(name, cards);
            else if (verb == " passed ")
                Passed(Seat(name), cards);
            else
                Played(Seat(name), cards.at(0));
        }
    }

    void Dealt(std::string_view name, const Cards& cards) {
        if (dealt == SeatCount)
            dealt = 0;
        names[dealt] = name;
        hands[dealt] = cards;
        if (++dealt < SeatCount)
            return;
        ++hand;
        plays = 0;
        passes = {};
        trick.clear();
        phase = rules.IsPassing(hand) ? "Pass" : "Play";
        Remember();
    }

    void Passed(int seat, const Cards& cards) {
        movesMade = true;
        passes[seat] = cards;
        if (std::ranges::any_of(passes, &Cards::empty))
            return;
        std::array<Cards, SeatCount> after = hands;
        for (int giver = 0; giver < SeatCount; ++giver) {
            std::erase_if(after[giver],
                          [&](const std::string& card) { return std::ranges::count(passes[giver], card); });
            auto& receiver = after[rules.GetPlayerToPassTo(hand, giver)];
            receiver.insert(receiver.end(), passes[giver].begin(), passes[giver].end());
        }
        hands = after;
        phase = "Play";
        Remember();
    }

    void Played(int seat, const std::string& card) {
        movesMade = true;
        std::erase(hands[seat], card);
        if (trick.size() == SeatCount)
            trick.clear();
        trick.push_back(card);
        ++plays;
        if (plays == FullHand)
            phase = "HandOver";
        Remember();
    }

    /// The game as the table saves it at this moment, if this is one at which it saves.
    void Remember() {
        std::vector<std::string> parts{fmt::format("{} {} {}", hand, plays, phase)};
        parts.insert(parts.end(), names.begin(), names.end());
        for (const Cards& cards : hands)
            parts.push_back(Sorted(cards));
        parts.push_back(phase == "Play" && trick.size() < SeatCount ? Text(trick) : "");
        moments[parts.front()] = Base::Join(parts, "|");
    }

    void Stepped(std::string_view what) {
        const std::vector<std::string> words = Base::Split(what, ' ');
        const std::string& step = words.at(0);
        const std::string& file = words.at(1);
        if (file == PersistentData::GameFileName && step == "renamed")
            savedGame = true;
        if (file != PersistentData::StatsFileName)
            return;
        // Each write is begun on the main thread and put in place on the thread of background writes, in the order in
        // which they were begun: the next may begin before the last is in place.
        if (step == "rename")
            statsRenaming = true;
        if (step != "renamed")
            return;
        statsRenaming = false;
        const std::string written = writingStats.front();
        writingStats.pop_front();
        if (plays == FullHand && GamesIn(written) > GamesIn(committedStats))
            gameOver = true;
        committedStats = written;
        if (plays == FullHand)
            handsCounted.push_back(Plays());
    }

    GameRules rules{GamePoints, Passing, true};
    bool started = false;
    bool resumed = false;
    bool savedGame = false;
    bool movesMade = false;
    bool gameOver = false;
    bool killedAtStep = false;
    int hand = -1;
    int plays = 0;
    int dealt = 0;
    std::string phase;
    std::array<std::string, SeatCount> names;
    std::array<Cards, SeatCount> hands;
    std::array<Cards, SeatCount> passes;
    Cards trick;
    std::map<std::string, std::string> moments;
    std::vector<int> handsCounted;
    std::optional<std::pair<int, std::string>> firstHandEnd;
    std::string tail;
    std::string committedStats;
    std::deque<std::string> writingStats;  ///< Begun, and not yet in place.
    bool statsRenaming = false;            ///< The first of them.

public:
    Story() = default;
    Story(Facts found, std::string tail, std::string committedStats)
        : Found(std::move(found)), tail(std::move(tail)), committedStats(std::move(committedStats)) {}
};

struct Figures {
    int Kills = 0;
    int ByTime = 0;
    int AtAWrite = 0;
    int AfterTheStatistics = 0;  ///< Of those at a write.
    int Resumed = 0;
    int NoSaveDue = 0;
    int Finished = 0;              ///< Killed once the game had ended, and its saved file was gone.
    int ResumedCounted = 0;        ///< Resumed before the last play of a hand that the statistics had counted.
    int Recounted = 0;             ///< Of those, played on to that hand's end.
    std::map<int, int> PlaysLost;  ///< How often each number was lost, over the resumes.
};

class KillTest : public testing::Test {
protected:
    struct Life {
        std::optional<int> Signal;
        int Code = 0;
        std::string Journal;
    };

    /// Runs one program in a child process until it is killed, by the given time after its play began or by itself.
    Life Live(int index, const Plan& plan, std::optional<std::chrono::microseconds> delay) {
        // Kept where the environment asks, to be read after a failure.
        const char* keep = std::getenv("QUIB_KILL_JOURNALS");
        const fs::path journal = (keep ? fs::path(keep) : home.Path()) / fmt::format("journal-{}", index);
        fs::remove(journal);
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            throw std::runtime_error("No pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            RunChild(home.Path(), journal, plan, ready[1]);
        }
        close(ready[1]);
        pollfd waiting{.fd = ready[0], .events = POLLIN};
        const bool playing = poll(&waiting, 1, 120'000) == 1 && (waiting.revents & POLLIN) != 0;
        close(ready[0]);
        if (playing && delay) {
            std::this_thread::sleep_for(*delay);
            kill(child, SIGKILL);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 300s;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                kill(child, SIGKILL);
            std::this_thread::sleep_for(1ms);
        }
        Life life{.Journal = Base::ReadTextFile(journal)};
        if (WIFSIGNALED(status))
            life.Signal = WTERMSIG(status);
        else
            life.Code = WEXITSTATUS(status);
        return life;
    }

    /// What the next start found, and how it went on, against what the journal of the killed program says.
    void Judge(const Story& killed, const Story& next) {
        const Story::Facts& found = next.Found;
        SCOPED_TRACE("The killed program's journal ended:\n" + killed.Tail());
        EXPECT_THAT(found.Problems, testing::IsEmpty());
        EXPECT_EQ(found.Settings, SettingsSet);
        EXPECT_THAT(killed.StatsOnDisk(), testing::Contains(found.Stats));
        if (found.Saved == "none") {
            EXPECT_FALSE(found.OfferedResume);
            if (!killed.SaveDue())
                ++figures.NoSaveDue;
            else if (killed.GameOverCounted())
                ++figures.Finished;
            else
                ADD_FAILURE() << "The game was lost";
            return;
        }
        EXPECT_TRUE(found.OfferedResume);
        EXPECT_EQ(found.Table, found.Saved) << "The table did not take up the saved game";
        const std::string key = Base::Split(found.Saved, '|').at(0);
        EXPECT_EQ(killed.Moment(key), found.Saved) << "The saved game is not one the table saved";
        const std::vector<std::string> where = Base::Split(key, ' ');
        const int hand = std::stoi(where.at(0));
        const int saved = hand * FullHand + std::stoi(where.at(1));
        const int lost = killed.Plays() - saved;
        EXPECT_THAT(lost, testing::AllOf(testing::Ge(0), testing::Le(1))) << "Plays lost";
        ++figures.Resumed;
        ++figures.PlaysLost[lost];
        // The statistics and the game are two files, written one after the other at the end of a hand: between the
        // two, the hand is counted while the game still stands before its last play, which it makes again. The
        // statistics must not count that hand, or the game that it ended, a second time.
        const int handEnd = (hand + 1) * FullHand;
        const bool handCounted = std::ranges::count(killed.HandsCounted(), handEnd) > 0;
        if (where.at(2) == "HandOver" || !(handCounted || killed.GameOverCounted()))
            return;
        ++figures.ResumedCounted;
        // The first hand to end after the resume is the one it resumed in.
        const std::optional<std::string> ended = next.AtFirstHandEnd(handEnd);
        if (!ended)
            return;
        ++figures.Recounted;
        if (handCounted) {
            EXPECT_EQ(HandsIn(*ended), HandsIn(found.Stats)) << "The statistics counted a hand twice";
        }
        if (killed.GameOverCounted()) {
            EXPECT_EQ(GamesIn(*ended), GamesIn(found.Stats)) << "The statistics counted a game twice";
        }
    }

    /// What the writes that a kill interrupted left in the data directory.
    int Leftovers() const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(home.Path()))
            count += entry.path().extension() == ".tmp" ? 1 : 0;
        return count;
    }

    void Report() const {
        std::string lost;
        for (const auto& [plays, times] : figures.PlaysLost)
            lost += fmt::format(" {} play(s) lost {} times;", plays, times);
        fmt::print("Killed {} times ({} after a random time, {} at a random step of a write, {} of them just after the "
                   "statistics were written): {} resumed,{} {} at a moment with no save due, {} after the game had "
                   "ended; {} resumed a hand that the statistics had counted, {} of them played on to its end; {} "
                   "temporary files left\n",
                   figures.Kills, figures.ByTime, figures.AtAWrite, figures.AfterTheStatistics, figures.Resumed, lost,
                   figures.NoSaveDue, figures.Finished, figures.ResumedCounted, figures.Recounted, Leftovers());
    }

    Testing::TemporaryDirectory home;
    std::mt19937 random{20261229};
    Figures figures;
};

TEST_F(KillTest, TheGameResumesAtMostOnePlayBackWithItsStatisticsAndSettings) {
    const int kills = KillsInAll();
    std::optional<Story> killed;
    for (int index = 0; index <= kills && !HasFatalFailure(); ++index) {
        const bool last = index == kills;
        // Half by time; of the rest, half just after the statistics, a moment that few random steps would find.
        const int kind = std::uniform_int_distribution(0, 3)(random);
        const bool byTime = kind < 2;
        const bool afterStatistics = !last && kind == 3;
        int killAtStep = 0;
        if (!last && !byTime)
            killAtStep = std::uniform_int_distribution(1, afterStatistics ? 6 : 1500)(random);
        const Plan plan{.Seed = 1 + index,
                        .KillAtStep = killAtStep,
                        .KillAfterStatistics = afterStatistics ? std::uniform_int_distribution(1, 8)(random) : 0,
                        .First = index == 0,
                        .OnlyLook = last};
        std::optional<std::chrono::microseconds> delay;
        if (!last && byTime)
            delay = std::chrono::microseconds(std::uniform_int_distribution(0, 4'000'000)(random));
        const Life life = Live(index, plan, delay);

        Story story;
        story.Read(life.Journal);
        if (killed)
            Judge(*killed, story);
        if (last) {
            EXPECT_EQ(life.Code, 0) << story.Tail();
            break;
        }
        ASSERT_EQ(life.Signal, SIGKILL) << "The program ended by itself, with " << life.Code << ":\n" << story.Tail();
        ASSERT_TRUE(byTime || story.Killed()) << story.Tail();
        ++figures.Kills;
        ++(byTime ? figures.ByTime : figures.AtAWrite);
        figures.AfterTheStatistics += afterStatistics ? 1 : 0;
        killed = std::move(story);
    }
    Report();
    // Each start clears away what the writes cut short by the kill before it left.
    EXPECT_EQ(Leftovers(), 0);
}

}  // namespace
