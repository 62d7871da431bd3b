/*
 * Ties three lifecycle events to the session timer, and describes the current device and build on
 * request. The event handlers look the backend client up each time, so an event that comes while
 * there is none does nothing. The app and system versions pass through the testing overrides
 * before they are encoded, so each number and its text come from the same string.
 */
#include "backend/session/LifecycleHandler.h"

#include "backend/Ondrel.h"
#include "backend/session/OndrelTimer.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/preferences/Preferences.h"
#include "foundation/lifecycle/Oskarn.h"

namespace Zarel::Ondrel {
namespace {

// The dot counts as well, so "10.0.1" is one unbroken run.
bool IsVersionCharacter(char character) {
    return character == '.' || (character >= '0' && character <= '9');
}

/// A tester's value in place of the real one, when the switch is the text "true".
std::string Overridden(std::string_view switchKey, std::string_view valueKey, std::string actual) {
    // A switch that is on without a stored value gives "", not the real value.
    if (Motor::Preferences::GetString(switchKey, "false") == "true")
        return Motor::Preferences::GetString(valueKey, "");
    return actual;
}

}  // namespace

void LifecycleHandler::AppPaused() {
    if (Ondrel* const ondrel = Ondrel::Instance())
        ondrel->Timer().Stop();
}

void LifecycleHandler::AppResumed() {
    if (Ondrel* const ondrel = Ondrel::Instance())
        ondrel->Timer().Start();
}

void LifecycleHandler::AppDestroyed() {
    if (Ondrel* const ondrel = Ondrel::Instance())
        ondrel->Timer().Stop();
}

void ClientLifecycleHandler::InitInternal() {
    ::Zarel::Util::Oskarn& hub = ::Zarel::Util::Oskarn::Instance();
    hub.OnPause += Base::Action(this, &LifecycleHandler::AppPaused);
    hub.OnResume += Base::Action(this, &LifecycleHandler::AppResumed);
    hub.OnShutdown += Base::Action(this, &LifecycleHandler::AppDestroyed);
}

AppInstance ClientLifecycleHandler::GetCurrentAppInstance() {
    const Motor::Application& application = Motor::Application::Instance();
    std::string versionName =
        Overridden(TestingOverrideVersionPreference, TestingOverrideVersionValue, application.Version);
    std::string osVersionName = Overridden(TestingOverrideOSPreference, TestingOverrideOSValue, GetOSVersionName());
    // Both numbers are encoded before the constructor call below, which moves the texts away.
    const std::int64_t version = AppInstance::EncodeVersion(versionName);
    const std::int64_t osVersion = AppInstance::EncodeVersion(osVersionName);
    const int width = Motor::Screen::Width();
    const int height = Motor::Screen::Height();
    AppInstance current(version, std::move(versionName), application.Device.Model, osVersion, std::move(osVersionName),
                        width, height, width, height);
    current.SetAppInstanceID(0);
    return current;
}

std::string ClientLifecycleHandler::GetOSVersionName(std::string_view osDescription) {
    std::size_t start = osDescription.size();
    // Walks back from the end over digits and dots. "Android 12.1" has 12 characters, and the walk
    // stops behind the space, at 8, which leaves "12.1".
    while (start > 0 && IsVersionCharacter(osDescription[start - 1]))
        --start;
    // "Android 12 beta" leaves the start at the end, and a bare "12.1" or an empty text brings it
    // to 0.
    if (start == osDescription.size() || start == 0)
        return "0";
    return std::string(osDescription.substr(start));
}

std::string ClientLifecycleHandler::GetOSVersionName() const {
    return GetOSVersionName(Motor::Application::Instance().Device.OperatingSystem);
}

}  // namespace Zarel::Ondrel
