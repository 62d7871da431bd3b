#pragma once

#include "console/window/DesignConsoleScreen.h"

#include <filesystem>
#include <memory>

namespace Zarel::Util::DesignConsole {

/// The download cache of content bundles, with its figures as they were when the screen was made, and tests of
/// whether files can be written where the program keeps them.
class DesignConsoleRemoteCacheScreen : public DesignConsoleScreen {
public:
    DesignConsoleRemoteCacheScreen();

    std::shared_ptr<DesignConsoleTextControl> TestResults;

    /// Writes a small file into the directory and says how that went.
    void TestWriteAccess(const std::filesystem::path& baseDirectory);
};

}  // namespace Zarel::Util::DesignConsole
