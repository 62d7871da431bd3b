#pragma once

#include "engine/graphics/backend/Pixels.h"
#include "support/e2e/Process.h"

#include <csignal>
#include <string_view>

namespace Testing {

/// A private X display with a home directory, on which one program at a time is run and played:
///
///     Desktop desktop;
///     desktop.Launch("quib-hearts");
///     desktop.AwaitLog("Showing scene MainMenu");
///     desktop.Click({640, 490});
///
/// Whatever goes wrong raises an error that quotes the program's log.
class Desktop {
public:
    /// In the window's pixels from its top left, as in a screenshot.
    struct Point {
        int X;
        int Y;
    };

    Desktop();
    ~Desktop();

    /// Further "NAME=value" entries for the programs launched from now on.
    std::vector<std::string> Environment{"SDL_AUDIODRIVER=dummy"};
    /// A command that the programs launched from now on run under, such as a tracer that ends with them. The
    /// program's own command follows it.
    std::vector<std::string> Wrapper;

    /// It lasts from launch to launch, and holds the XDG homes "data", "cache" and "config".
    const std::filesystem::path& Home() const { return home.Path(); }

    /// Starts a program of the build directory, or the one at an absolute path, with `--verbose`, and waits for its
    /// window.
    void Launch(const std::filesystem::path& executable, std::vector<std::string> arguments = {});
    /// Signals the program, under its wrapper if it has one, and returns the exit code of what was launched.
    int Quit(int signal = SIGTERM);

    std::string Log() const;
    /// What the running program has mapped into its memory, as /proc lists it: its libraries among them.
    std::string Mappings() const;
    /// Waits for a line that contains `part`, after the last one that was waited for, and returns it.
    std::string AwaitLog(std::string_view part);
    /// The lines of the log that are not "info: ", such as warnings and errors.
    std::vector<std::string> Complaints() const;

    /// Waits until the window around the point stands still, as a screen that slides or pops into place must before a
    /// click there finds what it is meant for, and raises if it keeps changing. What is already still passes at once,
    /// so a screen that is yet to come must first be seen to come.
    void AwaitRest(Point point);

    void MoveTo(Point point);
    void Click(Point point);
    /// Clicks at rest (see AwaitRest) until the condition holds within a moment of a click: the point may rest before
    /// the screen it is meant for has begun to come.
    void ClickUntil(Point point, const std::function<bool()>& condition);
    /// With Shift held.
    void ShiftClick(Point point);
    void Drag(Point from, Point to);
    /// A drag that takes next to no time.
    void Flick(Point from, Point to);
    /// By its X name: "Escape", "ctrl+a".
    void Press(std::string key);
    void Type(std::string text);

    void Resize(Motor::PixelSize size);
    void Minimise();
    void Restore();

    /// Also leaves the picture in the build directory, as screenshots/<name>.png.
    Motor::Bitmap Screenshot(std::string_view name);

private:
    Motor::Bitmap Capture(const std::filesystem::path& file);
    void Run(std::vector<std::string> command);
    pid_t ProgramId() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    TemporaryDirectory home;
    Process server;
    std::string display;  ///< "DISPLAY=:7"
    std::optional<Process> program;
    std::string window;
    std::size_t logRead = 0;
};

}  // namespace Testing
