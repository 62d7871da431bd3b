#pragma once

#include "console/window/DesignConsoleScreen.h"

#include <stdexcept>
#include <string_view>

namespace Zarel::DesignConsole {

/// The crash-reporting SDK's installation, and the way to its tests. Its rows are made again whenever it is shown.
class DesignConsoleFirebaseScreen : public Util::DesignConsole::DesignConsoleScreen {
public:
    void OnPush() override;
    void OnAppear() override;

    /// The token is a credential of this installation: it is never shown, only copied.
    static std::string MaskedToken(std::string_view token);

private:
    void BuildRows();
};

/// Makes the crash-reporting SDK, the engine's log and the process itself report, fail and crash on demand.
class DesignConsoleCrashlyticsScreen : public Util::DesignConsole::DesignConsoleScreen {
public:
    /// What the screen's test errors are, so that a real error is never mistaken for one of them.
    class ExceptionSubclass : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    DesignConsoleCrashlyticsScreen();

    /// Whether a forced crash is waiting for its time, from this screen or an earlier one.
    static bool MotorCrashPending();

private:
    void ToggleMotorCrash();

    int nativeExceptionDelay = 0;  ///< Kept for the tester; nothing reads it.
    float motorCrashDelay = 0;
    int motorCrashType = 0;
};

}  // namespace Zarel::DesignConsole
