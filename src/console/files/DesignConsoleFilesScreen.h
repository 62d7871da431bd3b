#pragma once

#include "console/window/DesignConsoleScreen.h"

#include <filesystem>

/// The directories the app works in, and a browser of the persistent data: list a directory, read a file as text,
/// delete a file. Every listing is read from the disk when its button is pressed.
class DesignConsoleFilesScreen : public Zarel::Util::DesignConsole::DesignConsoleScreen {
public:
    using Click = Zarel::Util::DesignConsole::DesignConsoleButtonControl::ButtonClickParameters;

    DesignConsoleFilesScreen();

    /// The context is the directory's path.
    static void BrowseData(const Click& click);
    /// Subdirectories first, then files, each in the order the file system gives.
    static ControlList CreateAllEntries(const std::filesystem::path& directory);
    /// The context of these is the file's path.
    static void ShowFile(const Click& click);
    static void ViewFile(const Click& click);
    static void ConfirmDeleteFile(const Click& click);
};
