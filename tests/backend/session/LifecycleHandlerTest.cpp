/*
 * Checks how the handler describes the running app and device to the backend: it reads the
 * system's version out of a free-form description and fills an AppInstance from the application,
 * the screen and the preferences. The values are set before the handler is asked, and the second
 * call to the same handler shows that overrides are read anew each time.
 */
#include "backend/session/LifecycleHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/preferences/Preferences.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

TEST(LifecycleHandler, TakesTheSystemsVersionFromTheEndOfItsDescription) {
    // The version is the run of digits and dots at the very end, and something else must stand
    // before it. A closing bracket leaves no such run and gives "0", as does a bare "12.1"; in
    // "5.10.0-13" the dash cuts the run down to "13".
    const std::pair<std::string, std::string> cases[] = {
        {"Android OS 12.1", "12.1"}, {"Android OS 9 (API 28)", "0"}, {"12.1", "0"}, {"", "0"},
        {"Linux 5.10.0-13", "13"},   {"Build 1.2.3.4", "1.2.3.4"},
    };
    for (const auto& [description, version] : cases)
        EXPECT_EQ(ClientLifecycleHandler::GetOSVersionName(description), version) << description;
}

TEST(LifecycleHandler, DescribesThisDeviceAndBuildOrWhatATesterSaysInstead) {
    Testing::World world;
    Motor::Application& application = Motor::Application::Instance();
    application.Version = "1.4.2";
    application.Device.Model = "Desk";
    application.Device.OperatingSystem = "Android OS 11";
    Motor::Screen::Configure(800, 600);
    ClientLifecycleHandler handler;

    const AppInstance actual = handler.GetCurrentAppInstance();
    EXPECT_EQ(actual.VersionName, "1.4.2");
    EXPECT_EQ(actual.Version, AppInstance::EncodeVersion("1.4.2"));
    EXPECT_EQ(actual.DeviceType, "Desk");
    EXPECT_EQ(actual.OsVersionName, "11");
    EXPECT_EQ(actual.OsVersion, AppInstance::EncodeVersion("11"));
    EXPECT_EQ((std::array{actual.ScreenWidth, actual.ScreenHeight, actual.DeviceWidth, actual.DeviceHeight}),
              (std::array{800, 600, 800, 600}));
    EXPECT_EQ(actual.GetAppInstanceID(), 0u);

    // Each override is a pair of preferences, a switch and a value; the value counts only while
    // the switch is on.
    Motor::Preferences::SetString(ClientLifecycleHandler::TestingOverrideOSPreference, "true");
    Motor::Preferences::SetString(ClientLifecycleHandler::TestingOverrideOSValue, "5.0");
    Motor::Preferences::SetString(ClientLifecycleHandler::TestingOverrideVersionPreference, "True");
    Motor::Preferences::SetString(ClientLifecycleHandler::TestingOverrideVersionValue, "9.9");
    const AppInstance overridden = handler.GetCurrentAppInstance();
    EXPECT_EQ(overridden.OsVersionName, "5.0");
    EXPECT_EQ(overridden.VersionName, "1.4.2") << "only the text \"true\" switches an override on";
}

}  // namespace
}  // namespace Zarel::Ondrel
