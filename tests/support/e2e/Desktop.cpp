#include "support/e2e/Desktop.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/graphics/pictures/Codecs.h"

#include <fmt/format.h>

#include <algorithm>
#include <thread>

namespace Testing {
namespace {

using namespace std::chrono_literals;

// How AwaitRest tells a screen at rest from one on its way. A screen slides in and bounces past its place and back,
// and a dialog grows past its size and back, in about half a second, which the game draws at sixty frames a second
// (fifteen while it dozes, until the click wakes it).
// - Only a square around the point is compared. Elsewhere a screen may never rest: the player's row on the pause
//   screen glows, and the portraits at the table blink. A square in which something loops never rests, and the wait
//   ends with a message that names the point.
// - The screenshots are at least a gap apart, over twice the longest of those frames. Two taken closer could show the
//   same frame, which looks alike whether the screen moves or not, or fall on the turn of the bounce, where a moving
//   screen stands still for a frame or so.
// - It takes three alike in a row. The bounce passes each of its places twice, going out and coming back, so two
//   screenshots a gap apart can catch it at the same place; no way into place shows any place three times.
// What would still fool it is a game that drew nothing for two gaps in the middle of a slide.
constexpr int RestReach = 24;  ///< Half the side of the square, in pixels: most of a button, with its label or icon.
constexpr auto RestGap = 150ms;
constexpr int RestAlike = 3;
constexpr auto RestPatience = 20s;

/// The square around the point, as much of it as lies in the window.
std::vector<Motor::Pixel> Around(const Motor::Bitmap& screen, Desktop::Point centre) {
    std::vector<Motor::Pixel> pixels;
    for (int y = std::max(centre.Y - RestReach, 0); y <= std::min(centre.Y + RestReach, screen.Size.Height - 1); ++y)
        for (int x = std::max(centre.X - RestReach, 0); x <= std::min(centre.X + RestReach, screen.Size.Width - 1); ++x)
            pixels.push_back(screen.At(x, y));
    return pixels;
}

}  // namespace

using std::to_string;

// The server picks a free display, and prints its number once it is ready.
Desktop::Desktop()
    : server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1920x1200x24"}) {
    if (!Eventually([this] { return server.Output().ends_with('\n') || !server.Running(); }) || !server.Running())
        Fail("Xvfb did not start: " + server.Errors());
    display = fmt::format("DISPLAY=:{}", Base::Trim(server.Output()));
}

Desktop::~Desktop() {
    program.reset();
    // Asked rather than killed, so that it removes its socket.
    server.Signal(SIGTERM);
    static_cast<void>(Eventually([this] { return !server.Running(); }));
}

void Desktop::Launch(const std::filesystem::path& executable, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {BuildDirectory() / executable, "--verbose"});
    arguments.insert(arguments.begin(), Wrapper.begin(), Wrapper.end());
    std::vector<std::string> environment = Environment;
    environment.insert(environment.end(),
                       {display, "HOME=" + Home().string(), "XDG_DATA_HOME=" + (home / "data").string(),
                        "XDG_CACHE_HOME=" + (home / "cache").string(),
                        "XDG_CONFIG_HOME=" + (home / "config").string()});
    program.emplace(std::move(arguments), std::move(environment));
    logRead = 0;

    const auto settled = [&] {
        Process search({"xdotool", "search", "--onlyvisible", "--class", executable.filename()}, {display});
        search.Wait();
        window = Base::Trim(search.Output());
        return !window.empty() || !program->Running();
    };
    if (!Eventually(settled) || window.empty())
        Fail("No window opened");
    // There is no window manager to do this.
    Run({"xdotool", "windowfocus", "--sync", window});
}

int Desktop::Quit(int signal) {
    if (Wrapper.empty())
        program->Signal(signal);
    else
        kill(ProgramId(), signal);
    return program->Wait();
}

// The wrapper's one child. A wrapper that forwarded the signal instead could stop watching before the program ends.
pid_t Desktop::ProgramId() const {
    const std::string listed = Base::ReadTextFile(fmt::format("/proc/{0}/task/{0}/children", program->Id()));
    const std::string_view children = Base::Trim(listed);
    if (children.empty() || children.find(' ') != children.npos)
        Fail(fmt::format("The wrapper has not one child but \"{}\"", children));
    return std::stoi(std::string(children));
}

std::string Desktop::Mappings() const {
    return Base::ReadTextFile(fmt::format("/proc/{}/maps", Wrapper.empty() ? program->Id() : ProgramId()));
}

std::string Desktop::Log() const {
    return program ? program->Errors() : "";
}

std::string Desktop::AwaitLog(std::string_view part) {
    std::string log;
    std::size_t end = std::string::npos;
    const auto settled = [&] {
        const bool running = program->Running();
        log = Log();
        end = log.find('\n', log.find(part, logRead));
        return end != log.npos || !running;
    };
    if (!Eventually(settled) || end == log.npos)
        Fail(fmt::format("The log never said \"{}\"", part));
    const std::size_t start = log.rfind('\n', end - 1) + 1;
    logRead = end + 1;
    return log.substr(start, end - start);
}

std::vector<std::string> Desktop::Complaints() const {
    std::vector<std::string> lines = Base::Split(Log(), '\n', Base::EmptyPieces::Drop);
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("info: "); });
    return lines;
}

void Desktop::AwaitRest(Point point) {
    const auto start = std::chrono::steady_clock::now();
    auto taken = start - RestGap;
    std::vector<Motor::Pixel> last;
    for (int alike = 0; alike < RestAlike;) {
        std::this_thread::sleep_until(taken + RestGap);
        taken = std::chrono::steady_clock::now();
        if (taken - start > RestPatience)
            Fail(fmt::format("The window around {}, {} was still changing after {} s: something there never stops",
                             point.X, point.Y, std::chrono::seconds(RestPatience).count()));
        std::vector<Motor::Pixel> square = Around(Capture(home / "rest.png"), point);
        alike = square == last ? alike + 1 : 1;
        last = std::move(square);
    }
}

void Desktop::MoveTo(Point point) {
    Run({"xdotool", "mousemove", "--window", window, to_string(point.X), to_string(point.Y)});
}

void Desktop::Click(Point point) {
    MoveTo(point);
    Run({"xdotool", "click", "1"});
}

void Desktop::ClickUntil(Point point, const std::function<bool()>& condition) {
    if (!Eventually([&] {
            AwaitRest(point);
            Click(point);
            return Within(1500ms, condition);
        }))
        Fail(fmt::format("Clicks at {}, {} did not take", point.X, point.Y));
}

void Desktop::ShiftClick(Point point) {
    MoveTo(point);
    Run({"xdotool", "keydown", "shift", "click", "1", "keyup", "shift"});
}

void Desktop::Drag(Point from, Point to) {
    constexpr int Steps = 4;
    MoveTo(from);
    Run({"xdotool", "mousedown", "1"});
    for (int step = 1; step <= Steps; ++step)
        MoveTo({from.X + (to.X - from.X) * step / Steps, from.Y + (to.Y - from.Y) * step / Steps});
    Run({"xdotool", "mouseup", "1"});
}

void Desktop::Flick(Point from, Point to) {
    MoveTo(from);
    Run({"xdotool", "mousedown", "1", "mousemove", "--window", window, to_string(to.X), to_string(to.Y), "mouseup",
         "1"});
}

void Desktop::Press(std::string key) {
    Run({"xdotool", "key", std::move(key)});
}

void Desktop::Type(std::string text) {
    Run({"xdotool", "type", "--", std::move(text)});
}

void Desktop::Resize(Motor::PixelSize size) {
    Run({"xdotool", "windowmove", window, "0", "0", "windowsize", "--sync", window, to_string(size.Width),
         to_string(size.Height)});
}

void Desktop::Minimise() {
    Run({"xdotool", "windowunmap", "--sync", window});
}

void Desktop::Restore() {
    Run({"xdotool", "windowmap", "--sync", window, "windowfocus", "--sync", window});
}

Motor::Bitmap Desktop::Screenshot(std::string_view name) {
    const std::filesystem::path file = BuildDirectory() / "screenshots" / fmt::format("{}.png", name);
    Base::CreateDirectories(file.parent_path());
    return Capture(file);
}

Motor::Bitmap Desktop::Capture(const std::filesystem::path& file) {
    Run({"import", "-silent", "-window", window, "-quality", "10", "png24:" + file.string()});
    return Motor::DecodeBitmap(Base::ReadFile(file));
}

void Desktop::Run(std::vector<std::string> command) {
    Process tool(command, {display});
    if (tool.Wait() != 0)
        Fail(fmt::format("'{}' failed: {}", Base::Join(command, " "), tool.Errors()));
}

void Desktop::Fail(std::string_view problem) const {
    throw Base::InvalidOperationError(fmt::format("{}\nThe program's log:\n{}", problem, Log()));
}

}  // namespace Testing
