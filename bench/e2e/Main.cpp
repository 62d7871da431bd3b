// The game as a player meets it, next to a bare SDL window (bench/bare-window), in one run: how soon the main menu
// shows, what the table costs a frame, whether any frame of a hand overruns, what waiting for the player costs and how
// much memory it holds.
//
//     bench/e2e-bench             all of it; it starts its own X display
//     bench/e2e-bench --inside    only the figures taken inside the process: the table's work and the frames of a hand
//     bench/e2e-bench --figures   also each figure as a line "figure NAME VALUE", for tools/benchmarks.py

#include "app/Wiring.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scene.h"
#include "game/menus/MainMenuController.h"
#include "game/players/HumanPlayer.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"
#include "game/table/GameController.h"
#include "game/table/PassController.h"
#include "game/table/cards/CardController.h"
#include "game/table/locations/HumanPlayerHandLocation.h"
#include "support/e2e/Process.h"
#include "support/engine/Offscreen.h"
#include "support/engine/World.h"
#include "ui/actions/ActionRunner.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <numeric>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int Width = Motor::Screen::DefaultWidth;
constexpr int Height = Motor::Screen::DefaultHeight;

/// A private X server, and a view of what it shows.
class Server {
public:
    Server() : process({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-br", "-screen", "0", "1920x1200x24"}) {
        if (!Testing::Eventually([this] { return process.Output().ends_with('\n'); }))
            throw std::runtime_error("Xvfb did not start");
        name = fmt::format(":{}", Base::Trim(process.Output()));
        connection = XOpenDisplay(name.c_str());
        if (!connection)
            throw std::runtime_error("Cannot reach Xvfb");
        ShareMemory();
        WatchForChanges();
    }
    ~Server() {
        if (image) {
            XShmDetach(connection, &segment);
            XDestroyImage(image);
            shmdt(segment.shmaddr);
        }
        XCloseDisplay(connection);
        process.Signal(SIGTERM);
        static_cast<void>(process.Wait());
    }

    std::string Variable() const { return "DISPLAY=" + name; }

    /// Waits until anything is drawn on the screen, at most `timeout`. True when something was: the server tells as
    /// soon as it has drawn it, so the time of a frame is known without reading the screen over and over, which would
    /// hold up the server, and the more so for a program that talks to it more.
    bool AwaitChange(std::chrono::milliseconds timeout) const {
        pollfd events{.fd = ConnectionNumber(connection), .events = POLLIN, .revents = 0};
        if (!XPending(connection) && poll(&events, 1, static_cast<int>(timeout.count())) <= 0)
            return false;
        bool changed = false;
        while (XPending(connection)) {
            XEvent event;
            XNextEvent(connection, &event);
            changed = changed || event.type == damageEvents + XDamageNotify;
        }
        // What is drawn from here on is told again.
        if (changed)
            XDamageSubtract(connection, damage, None, None);
        return changed;
    }

    /// A coarse picture of the whole screen: one pixel in every 16 each way, copied through shared memory.
    std::vector<std::uint32_t> Glance() const {
        const Window root = DefaultRootWindow(connection);
        if (!XShmGetImage(connection, root, image, 0, 0, AllPlanes))
            throw std::runtime_error("Cannot read the screen");
        std::vector<std::uint32_t> pixels;
        for (int y = 8; y < ScreenHeight; y += 16)
            for (int x = 8; x < ScreenWidth; x += 16)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
        return pixels;
    }

private:
    static constexpr int ScreenWidth = 1920;
    static constexpr int ScreenHeight = 1200;

    /// Sets up the memory that the server copies the screen into. The segment is marked for removal at once, so that
    /// it goes with the last process attached, however the bench ends.
    void ShareMemory() {
        if (!XShmQueryExtension(connection))
            throw std::runtime_error("Xvfb offers no shared memory");
        const int screen = DefaultScreen(connection);
        image = XShmCreateImage(connection, DefaultVisual(connection, screen), DefaultDepth(connection, screen),
                                ZPixmap, nullptr, &segment, ScreenWidth, ScreenHeight);
        segment.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
        if (segment.shmid < 0)
            throw std::runtime_error("Cannot make shared memory for the screen");
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (segment.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(connection, &segment))
            throw std::runtime_error("Cannot share memory with Xvfb");
        XSync(connection, False);
    }

    void WatchForChanges() {
        int errors = 0;
        if (!XDamageQueryExtension(connection, &damageEvents, &errors))
            throw std::runtime_error("Xvfb does not tell what is drawn");
        damage = XDamageCreate(connection, DefaultRootWindow(connection), XDamageReportNonEmpty);
        XSync(connection, False);
    }

    Testing::Process process;
    std::string name;
    Display* connection = nullptr;
    int damageEvents = 0;
    Damage damage = 0;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
};

double Share(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    const auto near = [](std::uint32_t p, std::uint32_t q) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) > 24)
                return false;
        return true;
    };
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        same += near(a[i], b[i]) ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(a.size());
}

struct Usage {
    double CpuSeconds;
    double ResidentMiB;
};

Usage UsageOf(pid_t id) {
    std::ifstream stat(fmt::format("/proc/{}/stat", id));
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto fields = Base::Split(text.substr(text.rfind(')') + 2), ' ');
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double cpu = (std::stod(fields.at(11)) + std::stod(fields.at(12))) / ticks;
    const double resident = std::stod(fields.at(21)) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
    return {cpu, resident};
}

/// A program of this build on the server, watched from its start.
class Launched {
public:
    Launched(const Server& server, std::vector<std::string> command, std::vector<std::string> environment)
        : server(server), start(Clock::now()), process(std::move(command), std::move(environment)) {}

    /// How long after its start the screen first looked nearly as it does once it has settled for `settle`.
    Milliseconds FirstShown(std::chrono::milliseconds settle) {
        std::vector<std::pair<Clock::time_point, std::vector<std::uint32_t>>> glances;
        for (const auto end = Clock::now() + settle; Clock::now() < end;) {
            if (server.AwaitChange(20ms))
                glances.emplace_back(Clock::now(), server.Glance());
            peak = std::max(peak, UsageOf(Id()).ResidentMiB);
        }
        glances.emplace_back(Clock::now(), server.Glance());
        const auto& settled = glances.back().second;
        const auto shown =
            std::ranges::find_if(glances, [&](const auto& glance) { return Share(glance.second, settled) > 0.97; });
        return shown->first - start;
    }

    pid_t Id() { return process.Id(); }
    Testing::Process& Program() { return process; }
    double PeakResidentMiB() {
        peak = std::max(peak, UsageOf(Id()).ResidentMiB);
        return peak;
    }

private:
    const Server& server;
    Clock::time_point start;
    Testing::Process process;
    double peak = 0;
};

void Report(std::string_view figure, std::string_view measured, std::string_view target, bool met) {
    fmt::print("{:<58} {:>22}   target {:<22} {}\n", figure, measured, target, met ? "met" : "MISSED");
}

bool printFigures = false;

/// The raw value behind a line of the report, in the unit its name ends with.
void Figure(std::string_view name, double value) {
    if (printFigures)
        fmt::print("figure {} {}\n", name, value);
}

/// What one start of the bare window and of the game showed.
struct Start {
    Milliseconds BareShown;
    Milliseconds MenuShown;
    double BareResident;
    double GameResident;
    double Waiting;  ///< The share of a core the game takes while it waits for the player.
};

/// Runs the bare window and then the real program on one server, each in a fresh home. Both keep the graphics
/// driver's compiled shaders in `shaders`, as they would in a player's cache. Only when `toThePass` does the game go on
/// to the table, for its memory at its peak and its cost while it waits; otherwise it ends once its menu is shown.
Start StartBoth(const Server& server, const std::filesystem::path& shaders, bool toThePass) {
    const Testing::TemporaryDirectory home;
    const std::vector<std::string> environment{server.Variable(),
                                               "SDL_AUDIODRIVER=dummy",
                                               "HOME=" + home.Path().string(),
                                               "XDG_DATA_HOME=" + (home / "data").string(),
                                               "XDG_CACHE_HOME=" + (home / "cache").string(),
                                               "XDG_CONFIG_HOME=" + (home / "config").string(),
                                               "MESA_SHADER_CACHE_DIR=" + shaders.string()};
    // A program of SDL alone, so that its start has none of the libraries that the game and this bench load.
    const std::filesystem::path bare = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bare-window";

    Start figures{};
    {
        Launched window(server, {bare.string(), std::to_string(Width), std::to_string(Height)}, environment);
        figures.BareShown = window.FirstShown(3s);
        figures.BareResident = window.PeakResidentMiB();
        window.Program().Signal(SIGTERM);
        static_cast<void>(window.Program().Wait());
    }

    Launched game(server, {Testing::BuildDirectory() / "quib-hearts", "--verbose"}, environment);
    figures.MenuShown = game.FirstShown(8s);
    if (!toThePass) {
        game.Program().Signal(SIGTERM);
        static_cast<void>(game.Program().Wait());
        return figures;
    }
    // Through the rules question to the table, where the game deals and then waits for three cards to pass.
    const auto click = [&](int x, int y) {
        Testing::Process search({"xdotool", "search", "--onlyvisible", "--class", "quib-hearts"}, {server.Variable()});
        static_cast<void>(search.Wait());
        const std::string window(Base::Trim(search.Output()));
        Testing::Process tool(
            {"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"},
            {server.Variable()});
        static_cast<void>(tool.Wait());
    };
    click(640, 512);
    std::this_thread::sleep_for(1500ms);
    click(760, 430);
    if (!Testing::Eventually([&] { return game.Program().Errors().find("You dealt") != std::string::npos; }))
        throw std::runtime_error("The game did not deal:\n" + game.Program().Errors());
    for (const auto end = Clock::now() + 5s; Clock::now() < end; std::this_thread::sleep_for(50ms))
        static_cast<void>(game.PeakResidentMiB());
    const double before = UsageOf(game.Id()).CpuSeconds;
    const auto waitStart = Clock::now();
    for (const auto end = Clock::now() + 20s; Clock::now() < end; std::this_thread::sleep_for(100ms))
        static_cast<void>(game.PeakResidentMiB());
    figures.Waiting =
        (UsageOf(game.Id()).CpuSeconds - before) / std::chrono::duration<double>(Clock::now() - waitStart).count();
    figures.GameResident = game.PeakResidentMiB();
    game.Program().Signal(SIGTERM);
    static_cast<void>(game.Program().Wait());
    return figures;
}

Milliseconds Median(const std::vector<Start>& starts, Milliseconds Start::*shown) {
    std::vector<Milliseconds> times;
    for (const Start& start : starts)
        times.push_back(start.*shown);
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// The times to the first frame are the medians of every start; the memory and the waiting are those of the first
/// start, the one that went on to the table.
void ReportStart(std::string_view when, std::string_view name, const std::vector<Start>& starts) {
    const Milliseconds bare = Median(starts, &Start::BareShown);
    const Milliseconds menu = Median(starts, &Start::MenuShown);
    const Start& figures = starts.front();
    fmt::print("{}\n", when);
    Figure(fmt::format("{}.bare-shown-ms", name), bare.count());
    Figure(fmt::format("{}.menu-shown-ms", name), menu.count());
    Figure(fmt::format("{}.bare-resident-mib", name), figures.BareResident);
    Figure(fmt::format("{}.game-resident-mib", name), figures.GameResident);
    Figure(fmt::format("{}.waiting-percent", name), 100 * figures.Waiting);
    Report(fmt::format("  Bare SDL window: start to first frame, median of {}", starts.size()),
           fmt::format("{:.0f} ms", bare.count()), "", true);
    Report(fmt::format("  Main menu: start to shown, median of {}", starts.size()),
           fmt::format("{:.0f} ms ({:.2f}x)", menu.count(), menu / bare), "≤ 2x the bare window", menu <= 2 * bare);
    std::string each;
    for (const Start& start : starts)
        each +=
            fmt::format("{}{:.0f}/{:.0f}", each.empty() ? "" : " ", start.MenuShown.count(), start.BareShown.count());
    fmt::print("    each start, menu/bare in ms: {}\n", each);
    Report("  Resident memory, bare window", fmt::format("{:.1f} MiB", figures.BareResident), "", true);
    Report("  Resident memory, game at its peak",
           fmt::format("{:.1f} MiB (+{:.1f})", figures.GameResident, figures.GameResident - figures.BareResident),
           "≤ bare + 60 MiB", figures.GameResident - figures.BareResident <= 60);
    Report("  Waiting for the player (20 s at the pass)", fmt::format("{:.2f}% of a core", 100 * figures.Waiting),
           "< 2%", figures.Waiting < 0.02);
}

/// How often each start is made. A single start to the first frame comes a third sooner or later as the machine
/// goes, the bare window's as much as the game's; the median of a few is what a player meets.
constexpr int Starts = 5;

/// The first start after installing, when the graphics driver compiles its shaders, and a later one, which finds them.
/// Each round of the two begins with no shaders compiled.
void FromOutside() {
    const Server server;
    std::vector<Start> first;
    std::vector<Start> later;
    for (int round = 0; round < Starts; ++round) {
        const Testing::TemporaryDirectory shaders;
        first.push_back(StartBoth(server, shaders.Path(), round == 0));
        later.push_back(StartBoth(server, shaders.Path(), round == 0));
    }
    ReportStart("The first start, with no shaders compiled yet:", "first-start", first);
    ReportStart("Every later start:", "later-start", later);
}

// The table's controllers, found in the running scene.
struct Table {
    GameController& Controller;
    PassController& Passing;

    static std::optional<Table> Find() {
        for (const auto& root : Motor::Scene::Instance().Roots()) {
            const auto controller = root->GetComponentInChildren<GameController>();
            const auto passing = root->GetComponentInChildren<PassController>();
            if (controller && passing)
                return Table{*controller, *passing};
        }
        return std::nullopt;
    }

    bool Busy() const { return Controller.GameRunner().Count() > 0; }

    /// Drops the cards the hint would choose, as a player's drag would, when it is the player's move.
    /// Returns false once the hand is over and its end has been shown.
    bool Move() {
        HeartsGame& game = Controller.CurrentGame();
        if (game.CurrentPhase == HeartsGame::Phase::HandOver || game.CurrentPhase == HeartsGame::Phase::GameOver)
            return Busy();
        if (Busy() || (game.CurrentPlayerIndex != 0 && game.CurrentPhase == HeartsGame::Phase::Play))
            return true;
        HumanPlayer& human = *Controller.Human;
        const auto drop = [&](Card card) {
            Passing.HumanHand->FinishDiscard(*Passing.CardController->GetCardView(card), /*discarding=*/true);
        };
        if (game.CurrentPhase == HeartsGame::Phase::Pass) {
            if (!passed) {
                const CardList cards = human.GetHintCards().value();
                for (const Card card : cards)
                    drop(card);
                Passing.Pass();
                passed = true;
            }
        } else {
            drop(human.GetHintCards().value().First());
        }
        return true;
    }

    bool passed = false;
};

struct Frames {
    std::vector<double> Milliseconds;

    double Mean() const {
        return std::accumulate(Milliseconds.begin(), Milliseconds.end(), 0.0) /
               static_cast<double>(Milliseconds.size());
    }
    double Max() const { return std::ranges::max(Milliseconds); }
    double Percentile(double share) const {
        std::vector<double> sorted = Milliseconds;
        std::ranges::sort(sorted);
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    }
    std::size_t Over(double limit) const {
        return static_cast<std::size_t>(std::ranges::count_if(Milliseconds, [&](double ms) { return ms > limit; }));
    }
};

/// Marks when each moment of the frame has passed, for every other frame system before it.
class Moments final : public Motor::FrameSystem {
public:
    Moments() { Motor::Engine::Instance().Add(*this); }

    enum Moment { Begun, Animated, Drawn, Presented, Count };
    std::array<Clock::time_point, Count> Times{};

    void BeginFrame() override { Times[Begun] = Clock::now(); }
    void Animate() override { Times[Animated] = Clock::now(); }
    void Draw() override { Times[Drawn] = Clock::now(); }
    void Present() override { Times[Presented] = Clock::now(); }
};

double Time(Testing::World& world) {
    const auto start = Clock::now();
    world.Step();
    return Milliseconds(Clock::now() - start).count();
}

/// The real scenes in a world of their own, from the main menu to the table, stepped at 60 frames a second.
/// Returns the table once the deal has begun.
Table OpenTable(Testing::World& world) {
    Settings::SetReadRules(true);
    App::Wiring::Start();
    if (!world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }))
        throw std::runtime_error("No main menu");
    world.StepFrames(10);
    for (const auto& root : Motor::Scene::Instance().Roots())
        if (const auto menu = root->GetComponentInChildren<MainMenuController>())
            menu->Play();
    if (!world.StepUntil([&] { return world.Logged("You dealt"); }))
        throw std::runtime_error("No deal");
    return Table::Find().value();
}

/// Counts the saves of the game that frames ask for. A frame writes the new contents beside the file, and they are
/// put in its place later, off the main thread.
class SavesAsked : public Base::WriteObserver {
public:
    static SavesAsked& Install() { return Base::Services::Emplace<Base::WriteObserver, SavesAsked>(); }

    void BeforeStep(Base::WriteStep step, const std::filesystem::path& target) override {
        if (step == Base::WriteStep::CreateTemporary && target.filename() == PersistentData::GameFileName)
            ++count;
    }

    /// Whether the game has been saved since the last call.
    bool Saved() { return count.exchange(0) > 0; }

private:
    std::atomic<int> count = 0;
};

/// A world whose frames go on while the disk is slow, as the program's do.
struct FramesWorld : Testing::World {
    FramesWorld() : World([] { App::Wiring::Install(); }) { AwaitsTheDisk = false; }
};

/// Without a display nothing is drawn, so what a frame costs is the table's own work: the game, its controllers
/// and their animations.
void TableWork() {
    FramesWorld world;
    SavesAsked& saves = SavesAsked::Install();
    Table table = OpenTable(world);
    Frames deal;
    std::vector<std::size_t> saving;
    while (table.Busy()) {
        deal.Milliseconds.push_back(Time(world));
        if (saves.Saved())
            saving.push_back(deal.Milliseconds.size() - 1);
    }
    Figure("deal.frames-count", static_cast<double>(deal.Milliseconds.size()));
    Figure("deal.mean-ms", deal.Mean());
    Figure("deal.worst-ms", deal.Max());
    Report(fmt::format("Table's own work a frame, deal ({} frames): mean", deal.Milliseconds.size()),
           fmt::format("{:.3f} ms", deal.Mean()), "< 0.5 ms", deal.Mean() < 0.5);
    Report("Table's own work a frame, deal: 95th percentile / worst",
           fmt::format("{:.3f} / {:.3f} ms", deal.Percentile(0.95), deal.Max()), "< 0.5 ms", deal.Max() < 0.5);
    const auto worst =
        static_cast<std::size_t>(std::ranges::max_element(deal.Milliseconds) - deal.Milliseconds.begin());
    Report("  the worst frame",
           fmt::format("{} of {}{}", worst + 1, deal.Milliseconds.size(),
                       std::ranges::count(saving, worst) ? ", saving the game" : ""),
           "", true);
}

/// Every frame drawn at the default size, pictures rasterised as they are needed and the game saved on disk before
/// every play, as the program does.
void HandFrames() {
    FramesWorld world;
    SavesAsked& saves = SavesAsked::Install();
    Testing::Offscreen window({Width, Height});
    Moments moments;
    Table table = OpenTable(world);
    // The parts of each frame: the game's work, saving included; drawing, with waits for pictures and glyphs;
    // the GUI and presenting.
    Frames hand, work, drawing, presenting, saving, savingWork;
    while (table.Move()) {
        const auto start = Clock::now();
        hand.Milliseconds.push_back(Time(world));
        const auto& at = moments.Times;
        work.Milliseconds.push_back(Milliseconds(at[Moments::Animated] - start).count());
        drawing.Milliseconds.push_back(Milliseconds(at[Moments::Drawn] - at[Moments::Animated]).count());
        presenting.Milliseconds.push_back(Milliseconds(at[Moments::Presented] - at[Moments::Drawn]).count());
        if (saves.Saved()) {
            saving.Milliseconds.push_back(hand.Milliseconds.back());
            savingWork.Milliseconds.push_back(work.Milliseconds.back());
        }
    }
    Figure("hand.frames-count", static_cast<double>(hand.Milliseconds.size()));
    Figure("hand.worst-ms", hand.Max());
    Figure("hand.over-33-ms-count", static_cast<double>(hand.Over(33)));
    Figure("hand.drawing-over-33-ms-count", static_cast<double>(drawing.Over(33)));
    Figure("saving.frames-count", static_cast<double>(saving.Milliseconds.size()));
    Figure("saving.worst-ms", saving.Max());
    Figure("saving.worst-work-ms", savingWork.Max());
    Report(fmt::format("Frames of a hand, drawn ({}): worst", hand.Milliseconds.size()),
           fmt::format("{:.1f} ms, {} over", hand.Max(), hand.Over(33)), "none over 33 ms", hand.Over(33) == 0);
    Report("  mean / 99th percentile", fmt::format("{:.2f} / {:.2f} ms", hand.Mean(), hand.Percentile(0.99)), "", true);
    Report("  worst game work / drawing / presenting",
           fmt::format("{:.1f} / {:.1f} / {:.1f} ms", work.Max(), drawing.Max(), presenting.Max()), "", true);
    Report("  frames whose drawing alone is over 33 ms", fmt::format("{}", drawing.Over(33)), "0",
           drawing.Over(33) == 0);
    Report(fmt::format("Frames that saved the game ({}): worst", saving.Milliseconds.size()),
           fmt::format("{:.1f} ms", saving.Max()), "< 33 ms", saving.Max() < 33);
    Report("  worst game work in them, saving included", fmt::format("{:.1f} ms", savingWork.Max()), "< 33 ms",
           savingWork.Max() < 33);
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string_view> options(argv + 1, argv + argc);
    const auto given = [&](std::string_view option) { return std::ranges::find(options, option) != options.end(); };
    printFigures = given("--figures");
    if (!given("--inside"))
        FromOutside();
    TableWork();
    HandFrames();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "e2e-bench: {}\n", error.what());
    return EXIT_FAILURE;
}
