/*
 * Builds the console's root menu and the screens for build information, save slots and player
 * settings. The menu's buttons push a newly made screen onto the displayer that was clicked. Which
 * slot is in use is kept in the preferences alone, and the screens read it again through
 * `SaveSlotInUse` whenever they word a message or check what a slot allows. Reading, writing and
 * deleting the slot files is left to the constants manager, whose success or failure the slot
 * screen reports.
 */
#include "console/screens/DesignConsoleMainScreen.h"

#include "backend/Ondrel.h"
#include "backend/identity/DeviceUID.h"
#include "console/backend/DesignConsoleOndrelScreen.h"
#include "console/backend/DesignConsoleRemoteCacheScreen.h"
#include "console/files/DesignConsoleFilesScreen.h"
#include "console/screens/DesignConsoleFontsScreen.h"
#include "console/screens/DesignConsoleGraphicsScreen.h"
#include "console/screens/DesignConsoleLoggingScreen.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "platform/BuildInfo.h"

#include <string>

namespace Zarel::Util::DesignConsole {
namespace {

namespace Constants = GameplayConfigurationConstantsManager;
using Click = DesignConsoleButtonControl::ButtonClickParameters;

}  // namespace

// A preference that was never set reads as `NoSlot`, just as it does after autosave has been
// disabled.
int SaveSlotInUse() {
    return Motor::Preferences::GetInt(Constants::PlayerPrefsSaveSlotKey, Constants::NoSlot);
}

DesignConsoleMainScreen::DesignConsoleMainScreen() {
    // Made with an empty title, which the next call fills in; that call dereferences `saveButton`,
    // so the button must exist first.
    saveButton = AddButton("", PushNew<DesignConsoleSaveScreen>());
    UpdateSaveButtonText();
    // Takes the getter and setter themselves rather than a value. The range from 0 to 1 lets the
    // game be slowed to a standstill but not sped up.
    AddSlider("Time Scale", 0, 1, &Motor::Time::Scale, &Motor::Time::SetScale);
    AddButton("Version Info (build " + std::to_string(BuildInfo::BuildNumber) + ")",
              PushNew<DesignConsoleVersionScreen>());
}

void DesignConsoleMainScreen::UpdateSaveButtonText() {
    const int slot = SaveSlotInUse();
    saveButton->SetTitle(slot == Constants::NoSlot ? "Save: Not Saving Changes"
                                                   : "Save: Writing to slot " + std::to_string(slot));
}

// The slot can change on the save screens pushed from here while this screen is kept, so the title
// is worked out again.
void DesignConsoleMainScreen::OnAppear() {
    UpdateSaveButtonText();
}

// The order of the calls is the order in which the buttons are added. A derived screen that calls
// this as well as a single adder gets that button twice.
void DesignConsoleMainScreen::AddSupplementaryScreens() {
    AddPlayerSettings();
    AddFiles();
    AddLogging();
    AddRemoteContentCache();
    AddFonts();
    AddGraphics();
    AddOndrel();
}

void DesignConsoleMainScreen::AddPlayerSettings() {
    AddButton("Player Settings", PushNew<DesignConsolePlayerSettingsScreen>());
}

void DesignConsoleMainScreen::AddFiles() {
    AddButton("Files", PushNew<DesignConsoleFilesScreen>());
}

void DesignConsoleMainScreen::AddLogging() {
    AddButton("Logging", PushNew<DesignConsoleLoggingScreen>());
}

void DesignConsoleMainScreen::AddRemoteContentCache() {
    AddButton("Remote Content Cache", PushNew<DesignConsoleRemoteCacheScreen>());
}

void DesignConsoleMainScreen::AddFonts() {
    AddButton("Fonts", PushNew<DesignConsoleFontsScreen>());
}

// Does without `PushNew`, which makes screens with no arguments: the graphics screen's constructor
// needs the displayer, known only from the click.
void DesignConsoleMainScreen::AddGraphics() {
    AddButton("Graphics", [](const Click& click) {
        click.Displayer->PushScreen(std::make_shared<DesignConsoleGraphicsScreen>(click.Displayer));
    });
}

void DesignConsoleMainScreen::AddOndrel() {
    AddButton("Ondrel", PushNew<DesignConsoleOndrelScreen>());
}

DesignConsoleVersionScreen::DesignConsoleVersionScreen() : DesignConsoleScreen("Version Information") {
    const Motor::Application& application = Motor::Application::Instance();
    const std::string build = std::to_string(BuildInfo::BuildNumber);
    AddText(application.ProductName + " v. " + application.Version + " (build " + build + ")");
    AddText("Bundle: " + application.Identifier);
    AddText("Build name: " + std::string(BuildInfo::BuildName));
    AddText("Built on " + BuildInfo::BuildDate().ToString() + " by " + std::string(BuildInfo::BuildComputer));
    AddText("Engine Version: " + std::string(Motor::EngineVersion));
    if (const Ondrel::Ondrel* backend = Ondrel::Ondrel::Instance())
        AddText("App Config ID: " + std::to_string(backend->AppConfigID()));
    else
        AddText("<color=red>Ondrel not available</color>");
    // Does not wait for the ID. If it is not there yet, the text says so and stays that way until
    // a new version screen is made.
    if (const auto uid = Ondrel::DeviceUID::GetDeviceUIDNonBlocking())
        AddText("Analytics device ID: " + uid->ID);
    else
        AddText("Analytics device ID not initialized");
}

DesignConsoleSaveScreen::DesignConsoleSaveScreen() : DesignConsoleScreen("Save Design Console") {
    message = AddText("");
    UpdateMessage();
    // Changes only the preference; the file of the slot used so far is left as it is.
    AddButton("Disable Autosave", [this] {
        Motor::Preferences::SetInt(Constants::PlayerPrefsSaveSlotKey, Constants::NoSlot);
        UpdateMessage();
    });
    AddButton("Reset To Defaults", &Constants::ResetToDefaults);
    // Adds "Slot 0..." to "Slot 4...". The number travels as the button's context, which the
    // handler reads back as an `int`, so both must keep the same type.
    for (int slot = 0; slot < DesignConsoleSaveSlotScreen::SlotCount; ++slot)
        AddButton(
            "Slot " + std::to_string(slot) + "...",
            [](const Click& click) {
                click.Displayer->PushScreen(std::make_shared<DesignConsoleSaveSlotScreen>(click.Context.To<int>()));
            },
            slot);
}

void DesignConsoleSaveScreen::OnAppear() {
    UpdateMessage();
}

void DesignConsoleSaveScreen::UpdateMessage() {
    const int slot = SaveSlotInUse();
    // Handled first, or the marker for "no slot" would be printed as if it were a slot's number.
    if (slot == Constants::NoSlot) {
        message->Text = "Changes are <b>NOT</b> being autosaved. Console values will revert to their defaults on "
                        "application launch.";
        return;
    }
    const std::string number = std::to_string(slot);
    message->Text = "Changes are being automatically saved to slot " + number + ". On application launch, " + number +
                    " will be automatically loaded.";
}

DesignConsoleSaveSlotScreen::DesignConsoleSaveSlotScreen(int slot)
    : DesignConsoleScreen("Save Slot " + std::to_string(slot)), slot(slot) {
    message = AddText("");
    UpdateMessage();
    // Puts a button and its explanation under one condition, so the two are governed together. The
    // conditions are passed as callables, not as results, because using or clearing a slot changes
    // their answers while the screen is open.
    const auto group = [this](auto condition, std::string title, auto action, std::string explanation) {
        AddGroup(condition, {std::make_shared<DesignConsoleButtonControl>(std::move(title), action),
                             std::make_shared<DesignConsoleTextControl>(std::move(explanation), false)});
    };
    group([this] { return CanUseSlot(); }, "Use slot", [this] { Use(); },
          "Using a slot saves the current configuration to it immediately (overwriting existing values, if any.) "
          "Changes are automatically saved to this slot and this slot is used automatically on the next launch");
    group([this] { return CanUseSlot(); }, "Save current configuration to slot", [this] { Save(); },
          "Saving the current configuration writes the current configuration to another slot you are not using");
    group([this] { return CanLoadSlot(); }, "Load configuration from slot", [this] { Load(); },
          "Loads the configuration in this slot, but does not automatically save to this slot or load it on a future "
          "launch. If you are already using a different save slot, pressing this button will copy the data from this "
          "slot to that slot.");
    group([this] { return CanLoadSlot(); }, "Clear this slot", [this] { Delete(); },
          "Deletes all saved data for this slot.");
}

bool DesignConsoleSaveSlotScreen::CanUseSlot() const {
    return SaveSlotInUse() != slot;
}

// Loading and clearing are offered only for a slot that has a file and is not in use. With slot 1
// in use, the screen of slot 3 allows both if its file exists; the screen of slot 1 allows
// neither.
bool DesignConsoleSaveSlotScreen::CanLoadSlot() const {
    return CanUseSlot() && Constants::GetSaveFileExists(slot);
}

// Being in use takes precedence over having a file. The extra text goes in front, as in "Deleted.
// No data exists in this file."
void DesignConsoleSaveSlotScreen::UpdateMessage(std::string_view extraText) {
    std::string text;
    if (SaveSlotInUse() == slot)
        text = "Changes are being saved automatically to this slot and it will be reloaded on application launch";
    else if (Constants::GetSaveFileExists(slot))
        text = "Data last saved in this slot on " + Constants::GetSaveFileModificationTime(slot).ToString();
    else
        text = "No data exists in this file.";
    message->Text = extraText.empty() ? text : std::string(extraText) + " " + text;
}

bool DesignConsoleSaveSlotScreen::Save() {
    const bool saved = Constants::SaveFile(slot);
    // Comes after the write, so a modification time in the message is read from the file as it now
    // stands.
    UpdateMessage(saved ? "Saved." : "Error saving.");
    return saved;
}

void DesignConsoleSaveSlotScreen::Use() {
    // Set before saving, so the message made by `Save` already treats this slot as the one in use.
    // After a success the second update drops the word "Saved."
    Motor::Preferences::SetInt(Constants::PlayerPrefsSaveSlotKey, slot);
    // A failure keeps its message in sight.
    if (Save())
        UpdateMessage();
}

// Leaves the preference alone: the slot in use, if any, stays the same, and autosave does not move
// to this one.
void DesignConsoleSaveSlotScreen::Load() {
    UpdateMessage(Constants::LoadFile(slot) ? "Loaded." : "Error loading.");
}

void DesignConsoleSaveSlotScreen::Delete() {
    UpdateMessage(Constants::DeleteFile(slot) ? "Deleted." : "Error deleting.");
}

DesignConsolePlayerSettingsScreen::DesignConsolePlayerSettingsScreen() : DesignConsoleScreen("Player Settings") {
    AddButton("Clear Settings", [](const Click& click) {
        // Deletes every preference, not just the game's own settings. The console's choices kept
        // there go too: the save slot reads as `NoSlot` afterwards, and log reading falls back to
        // off the next time its preference is consulted.
        Motor::Preferences::DeleteAll();
        Motor::Preferences::Save();
        click.Displayer->PopScreen();
    });
}

}  // namespace Zarel::Util::DesignConsole
