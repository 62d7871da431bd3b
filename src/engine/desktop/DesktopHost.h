#pragma once

#include "engine/desktop/Window.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/backend/SdlBackend.h"

namespace Base {
class Services;
}

namespace Motor {

/// Runs the engine in a window, with sound and the GUI. It is a service, so that it outlives all who draw into it.
class DesktopHost {
public:
    /// Needs the application's directories. Raises `IOError` if there is no display.
    static DesktopHost& Open(const WindowOptions& options);

    /// Runs frames until the window is closed, a signal asks for the end or the program does, and then quits the
    /// engine. No frames run while the window is minimised.
    void Run();

private:
    friend class Base::Services;

    explicit DesktopHost(const WindowOptions& options);
    void OnPublished();

    void RunUntilPaused();

    Window window;
    SdlBackend backend;
    Display display;
};

}  // namespace Motor
