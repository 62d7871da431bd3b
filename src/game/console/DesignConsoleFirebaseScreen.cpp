/*
 * Builds two console screens: one shows and copies the installation's identifiers, the other sets
 * off test reports, errors and crashes. The first throws its rows away and rebuilds them whenever
 * it is pushed or appears, while the second makes its rows once, in its constructor. A delayed
 * crash is kept outside both, in `Base::Services`, so its button can still cancel it from a screen
 * opened later.
 */
#include "game/console/DesignConsoleFirebaseScreen.h"

#include "base/Services.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Clipboard.h"
#include "engine/core/ForcedCrash.h"
#include "engine/core/Log.h"
#include "foundation/threading/ThreadingUtil.h"
#include "game/startup/HeartsInit.h"
#include "platform/CrashReporting.h"

#include <limits>
#include <vector>

namespace Zarel::DesignConsole {
namespace {

using Util::DesignConsole::DesignConsoleButtonControl;

// The identifiers are optional; one that is absent becomes empty text for the row, the mask and
// the clipboard alike.
std::string Installation(const std::optional<std::string>& value) {
    return value.value_or("");
}

/// The one crash that may be pending, whichever screen scheduled it.
struct PendingMotorCrash {
    Util::ThreadingUtil::Receipt Receipt;
};

PendingMotorCrash& Pending() {
    return Base::Services::Get<PendingMotorCrash>();
}

}  // namespace

void DesignConsoleFirebaseScreen::OnPush() {
    BuildRows();
}

void DesignConsoleFirebaseScreen::OnAppear() {
    BuildRows();
}

// Tells only whether there is a token: none of its characters, nor its length, gets into the row.
std::string DesignConsoleFirebaseScreen::MaskedToken(std::string_view token) {
    return token.empty() ? std::string() : std::string("•••••••• (hidden; the button below copies it)");
}

void DesignConsoleFirebaseScreen::BuildRows() {
    // `OnPush` and `OnAppear` both come here, so without clearing first a further call would add a
    // second set of rows.
    RemoveAllControls();
    AddButton("Crashlytics", [](const DesignConsoleButtonControl::ButtonClickParameters& click) {
        click.Displayer->PushScreen(std::make_shared<DesignConsoleCrashlyticsScreen>());
    });
    AddText("");
    AddText("Installation ID", Installation(HeartsInit::InstallationID()), false);
    // The copy buttons ask `HeartsInit` again when pressed, so they copy the present value even if
    // the row was drawn before it arrived.
    AddButton("Copy Firebase Installation ID to clipboard",
              [] { Motor::Clipboard::SetText(Installation(HeartsInit::InstallationID())); });
    AddText("");
    AddText("Installation Token", MaskedToken(Installation(HeartsInit::InstallationToken())), false);
    AddButton("Copy Firebase Installation Token to clipboard",
              [] { Motor::Clipboard::SetText(Installation(HeartsInit::InstallationToken())); });
}

DesignConsoleCrashlyticsScreen::DesignConsoleCrashlyticsScreen() : DesignConsoleScreen("Crashlytics") {
    AddButton("Log to Crashlytics",
              [] { Platform::CrashReporting::Instance().Log("Log to Crashlytics: Design console test log"); });
    AddText("");
    // The exception is built and handed to the log without a throw; the nonfatal test below does
    // throw, and catches its own.
    AddButton("Log Exception", [] {
        Motor::Log::Exception(ExceptionSubclass("Log Exception: This exception was never actually thrown."));
    });
    AddButton("Log Assertion", [] { Motor::Log::Assertion("Logging assertion"); });
    AddButton("Throw uncaught exception",
              [] { throw ExceptionSubclass("Throw uncaught exception: Throwing a fake exception"); });
    AddButton("Throw nonfatal crash", [] {
        try {
            throw ExceptionSubclass("Throw nonfatal crash: Logging a fake exception");
        } catch (const ExceptionSubclass& error) {
            Platform::CrashReporting::Instance().LogNonFatal(error);
        }
    });
    AddButton("Trigger assertion failure", [] { Motor::Log::Assertion("Trigger assertion failure"); });
    AddIntTextField(
        "Native Exception Delay (seconds)", [this] { return nativeExceptionDelay; },
        [this](int delay) { nativeExceptionDelay = delay; }, std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max());
    AddButton([] { return MotorCrashPending() ? "Cancel Motor Crash Crash" : "Trigger Motor Crash"; },
              [this](const DesignConsoleButtonControl::ButtonClickParameters&) { ToggleMotorCrash(); });
    AddFloatTextField(
        "Motor Crash Delay (seconds)", 0, std::numeric_limits<float>::max(), [this] { return motorCrashDelay; },
        [this](float delay) { motorCrashDelay = delay; });
    // The grid's index goes straight into `Motor::ForcedCrashCategories` in `ToggleMotorCrash`, so
    // the names must stay in that array's order.
    std::vector<std::string> categories;
    for (const Motor::ForcedCrashCategory category : Motor::ForcedCrashCategories)
        categories.emplace_back(Motor::NameOf(category));
    AddSelectionGrid("Motor Crash Type", motorCrashType, std::move(categories),
                     [this](int index) { motorCrashType = index; });
}

bool DesignConsoleCrashlyticsScreen::MotorCrashPending() {
    return static_cast<bool>(Pending().Receipt);
}

void DesignConsoleCrashlyticsScreen::ToggleMotorCrash() {
    Util::ThreadingUtil& threading = Util::ThreadingUtil::Instance();
    if (MotorCrashPending()) {
        threading.CancelRunLater(Pending().Receipt);
        // An emptied receipt is what makes `MotorCrashPending` false and lets the next press
        // schedule again.
        Pending().Receipt = {};
        return;
    }
    // Fixed now and captured by value, so picking another type during the delay does not change
    // the crash already scheduled. `at` throws on an index outside the list.
    const Motor::ForcedCrashCategory category =
        Motor::ForcedCrashCategories.at(static_cast<std::size_t>(motorCrashType));
    Pending().Receipt = threading.RunLater([category] { Motor::ForceCrash(category); }, motorCrashDelay);
}

}  // namespace Zarel::DesignConsole
