/*
 * Shows how full the bundle cache is, offers to clear it, and tests whether files can be written
 * in three directories. The cache figures are read once, when the screen is built. All write tests
 * report to the same text line, so it shows the latest outcome.
 */
#include "console/backend/DesignConsoleRemoteCacheScreen.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/bundles/BundleCache.h"
#include "foundation/system/ApplicationUtils.h"

#include <string>

namespace Zarel::Util::DesignConsole {

DesignConsoleRemoteCacheScreen::DesignConsoleRemoteCacheScreen() : DesignConsoleScreen("Remote Content Cache") {
    const Motor::BundleCache& cache = Motor::BundleCache::Instance();
    AddText("Maximum available disk space: " + std::to_string(cache.Capacity));
    AddText("Space free: " + std::to_string(cache.SpaceFree()));
    AddText("Space occupied: " + std::to_string(cache.SpaceOccupied()));
    AddButton("Clear Cache", [](const DesignConsoleButtonControl::ButtonClickParameters& click) {
        Motor::BundleCache::Instance().Clear();
        // The figures on this screen are fixed texts, so it is replaced by a new one that reads
        // them again. The handler captures nothing of the old screen, which may be gone after the
        // pop.
        click.Displayer->PopScreen();
        click.Displayer->PushScreen(std::make_shared<DesignConsoleRemoteCacheScreen>());
    });
    const std::filesystem::path engineData = Motor::Application::Instance().Directories().Data;
    const std::filesystem::path appData = ApplicationUtils::PersistentDataPath();
    AddText("Persistent Data Path: " + engineData.string());
    AddText("AppUtils persist path: " + appData.string());
    // The path is captured by value because the local is gone by the time of the click.
    AddButton("Test Write Access (persistentDataPath)", [this, engineData] { TestWriteAccess(engineData); });
    AddButton("Test Write Access (AppUtils)", [this, appData] { TestWriteAccess(appData); });
    AddButton("Test Write Access (/data/data)", [this] {
        // Where Android keeps an app's private files: the identifier "com.example.game" gives
        // "/data/data/com.example.game/files". Elsewhere the directory is normally missing, and
        // the test reports the error.
        TestWriteAccess(std::filesystem::path("/data/data") / Motor::Application::Instance().Identifier / "files");
    });
    TestResults = AddText("No Test Results");
}

void DesignConsoleRemoteCacheScreen::TestWriteAccess(const std::filesystem::path& baseDirectory) {
    const std::filesystem::path path = baseDirectory / "testFile";
    try {
        // Reports failure by throwing, so the success text is reached only after a complete write.
        // The test file is left in place, and the next test writes to the same path.
        Base::WriteFileAtomically(path, std::string_view("Hello, file!"));
        TestResults->Text = "Success! Wrote to " + path.string();
    } catch (const std::exception& error) {
        // The error ends here: it is logged and shown as the test's result, and the console
        // carries on.
        Motor::Log::Exception(error);
        TestResults->Text = "Caught exception: " + Base::ErrorText(error) + "\nWhile writing to path: " + path.string();
    }
}

}  // namespace Zarel::Util::DesignConsole
