/*
 * Walks through the console's root, save slot, version and settings screens by pressing buttons
 * and reading labels. The slot tests share the static constants manager: it holds the constants in
 * force, a preference names the slot in use, and each slot has a file of its own. Most of them
 * install a small constants class with one number, change that number, and see whether it comes
 * back after a save, a load, a reset or a restart. The remaining tests check the texts that the
 * screens take from the build, the backend and the preferences.
 */
#include "backend/Ondrel.h"
#include "backend/client/RequestParameters.h"
#include "base/Reflection.h"
#include "base/io/Files.h"
#include "console/screens/DesignConsoleMainScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "foundation/RegisterTypes.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "platform/Settings.h"
#include "support/console/ConsoleFixture.h"
#include "ui/RegisterTypes.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

namespace Constants = GameplayConfigurationConstantsManager;
using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;

// The smallest constants class that can go through a slot file. Its one field is described for
// archives, which lets a test follow a single number out to disk and back. Both overrides hand
// over an object instead of changing this one, so a pointer to the old instance goes stale after a
// load or a reset.
struct SlotTuning : DefaultGameplayConfigurationConstants {
    static void Describe(Base::TypeBuilder<SlotTuning>& type) {
        type.Extends<DefaultGameplayConfigurationConstants>().Constructible(Base::Audience::Archives);
        type.For(Base::Audience::Archives).Field("Speed", &SlotTuning::Speed);
    }

    std::shared_ptr<IConstants> ResetToDefaults() override { return std::make_shared<SlotTuning>(); }
    // Takes the loaded object as it is, with no merging into the present values.
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }

    int Speed = 1;
};

class MainScreens : public testing::Test, protected Testing::ConsoleFixture {
protected:
    MainScreens()
        : ConsoleFixture([] {
              // The slot class extends a type of the framework, so it is registered last, after
              // the types it builds on.
              Ui::RegisterTypes();
              RegisterTypes();
              Base::TypeRegistry::Instance().Add<SlotTuning>();
          }) {}

    static void InstallTuning() { Constants::SetInstance(std::make_shared<SlotTuning>()); }
    // Asks the manager afresh on each call, because loading and resetting can replace the
    // instance. InstallTuning must have run, or the cast gives null.
    static int Speed() { return std::dynamic_pointer_cast<SlotTuning>(Constants::Instance())->Speed; }

    std::string Message() const { return gui.Texts(Kind::Label).at(0); }
};

TEST_F(MainScreens, TheFrameworksRootShowsItsThreeLinesAndTheSlotInUse) {
    Open();
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Save: Not Saving Changes", "Version Info (build 574)", "Dismiss"));
    EXPECT_THAT(gui.Texts(Kind::Slider), ElementsAre(""));
    // Saving needs constants to write, so they are installed before a slot is used.
    InstallTuning();

    Press("Save: Not Saving Changes");
    EXPECT_THAT(Message(), testing::StartsWith("Changes are NOT being autosaved."));
    Press("Slot 2...");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Save Slot 2");
    EXPECT_EQ(Message(), "No data exists in this file.");
    // An empty slot offers neither loading nor clearing; those two buttons come with the first
    // save.
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Use slot", "Save current configuration to slot", "Back", "Dismiss"));

    Press("Use slot");
    EXPECT_EQ(Message(),
              "Changes are being saved automatically to this slot and it will be reloaded on application launch");
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("Back", "Dismiss")) << "Every group hides on the slot in use";
    // Choosing the slot writes its file at once, without waiting for a later change.
    EXPECT_TRUE(Constants::GetSaveFileExists(2));
    Press("Back");
    EXPECT_THAT(Message(), testing::StartsWith("Changes are being automatically saved to slot 2."));
    Press("Back");
    EXPECT_TRUE(gui.Shows("Save: Writing to slot 2"));
}

TEST_F(MainScreens, AnotherSlotIsSavedLoadedAndClearedAndItsValuesReachTheSlotInUseOnClosing) {
    InstallTuning();
    // Slot 0 is the one in use while the screen shows slot 3, so a save to 3 and the save on
    // closing go to different files.
    Motor::Preferences::SetInt(Constants::PlayerPrefsSaveSlotKey, 0);
    Open(std::make_shared<DesignConsoleSaveSlotScreen>(3));
    std::dynamic_pointer_cast<SlotTuning>(Constants::Instance())->Speed = 7;
    Press("Save current configuration to slot");
    EXPECT_THAT(Message(), testing::StartsWith("Saved. Data last saved in this slot on "));
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("Use slot", "Save current configuration to slot",
                                                     "Load configuration from slot", "Clear this slot", "Dismiss"));

    // Changed after the save, so that a 7 read later can only have come from the file.
    std::dynamic_pointer_cast<SlotTuning>(Constants::Instance())->Speed = 2;
    Press("Load configuration from slot");
    EXPECT_THAT(Message(), testing::StartsWith("Loaded. "));
    EXPECT_EQ(Speed(), 7);
    Press("Clear this slot");
    EXPECT_EQ(Message(), "Deleted. No data exists in this file.");
    // A damaged file is not loaded.
    Base::WriteFileAtomically(Motor::Application::Instance().Directories().Data / "GameplayConfigurationConstants3",
                              Base::AsBytes("damaged"));
    // Clearing had removed the file, so the screen needs a frame to find the new one and offer
    // loading again.
    world.Step();
    Press("Load configuration from slot");
    EXPECT_THAT(Message(), testing::StartsWith("Error loading. "));
    // The failed load leaves the values in force alone.
    EXPECT_EQ(Speed(), 7);
    world.TakeErrors();

    // Closing writes the values in force to slot 0, which the next start loads.
    Press("Dismiss");
    world.Restart();
    // Read straight from the file of slot 0: the 7 was loaded from slot 3 and went to slot 0 on
    // closing.
    EXPECT_EQ(std::dynamic_pointer_cast<SlotTuning>(Constants::LoadFile(0))->Speed, 7);
}

TEST_F(MainScreens, AFailedSaveKeepsItsErrorInSight) {
    // Without constants there is nothing that can be written.
    Open(std::make_shared<DesignConsoleSaveSlotScreen>(1));
    Press("Use slot");
    // The error stands in front of the usual text for a slot in use, because the slot was chosen
    // even though the write failed.
    EXPECT_EQ(Message(), "Error saving. Changes are being saved automatically to this slot and it will be reloaded on "
                         "application launch");
    world.TakeErrors();
}

TEST_F(MainScreens, TheSaveScreenTurnsAutosaveOffAndResetsToDefaults) {
    InstallTuning();
    std::dynamic_pointer_cast<SlotTuning>(Constants::Instance())->Speed = 9;
    // Slot 4 starts as the slot in use, so the check for no slot proves that the button changed
    // something.
    Motor::Preferences::SetInt(Constants::PlayerPrefsSaveSlotKey, 4);
    Open(std::make_shared<DesignConsoleSaveScreen>());
    Press("Disable Autosave");
    EXPECT_THAT(Message(), testing::StartsWith("Changes are NOT being autosaved."));
    EXPECT_EQ(SaveSlotInUse(), Constants::NoSlot);
    Press("Reset To Defaults");
    // The 1 is the field's initial value in SlotTuning; the 9 was replaced together with its
    // object.
    EXPECT_EQ(Speed(), 1);
}

TEST_F(MainScreens, TheVersionScreenSaysWhatIsMissing) {
    Open(std::make_shared<DesignConsoleVersionScreen>());
    EXPECT_TRUE(gui.Shows("(build 574)"));
    EXPECT_TRUE(gui.Shows("Build name: google"));
    // This test sets up no backend, and the screen says so instead of failing.
    EXPECT_TRUE(gui.Shows("Ondrel not available"));
    EXPECT_TRUE(gui.Shows("Engine Version: "));
}

TEST_F(MainScreens, TheVersionScreenShowsTheIdOfTheLiveConfiguration) {
    Platform::Settings::Instance().Set("backendPassphrase", "p");
    Ondrel::Ondrel::Initialize("p", std::nullopt, "", "", "hearts", "release", Ondrel::AppStore::Google, 1);
    // The two ids differ on purpose: 77 must be shown and not the 5 set below.
    Ondrel::Ondrel::Instance()->SetAppConfigID(77);
    // The id that the request parameters keep is the one last sent, which may lag behind.
    Ondrel::RequestParameters::Instance().SetAppConfigID(5);
    Open(std::make_shared<DesignConsoleVersionScreen>());
    EXPECT_TRUE(gui.Shows("App Config ID: 77"));
}

TEST_F(MainScreens, ClearingTheSettingsDisarmsTheNextStartAndGoesBack) {
    // The stored number equals the build number on the version button.
    Motor::Preferences::SetInt("DesignConsole", 574);
    Motor::Preferences::SetInt(Constants::PlayerPrefsSaveSlotKey, 2);
    auto root = std::make_shared<DesignConsoleMainScreen>();
    root->AddSupplementaryScreens();
    Open(root);
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Save: Writing to slot 2", "Version Info (build 574)", "Player Settings", "Files",
                            "Logging", "Remote Content Cache", "Fonts", "Graphics", "Ondrel", "Dismiss"));
    Press("Player Settings");
    Press("Clear Settings");
    EXPECT_FALSE(Motor::Preferences::HasKey("DesignConsole"));
    // No "Back" was pressed: clearing leaves the settings screen by itself.
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Design Console");
    // The root's button follows when the root appears again.
    EXPECT_TRUE(gui.Shows("Save: Not Saving Changes"));
}

TEST_F(MainScreens, TheTimeScaleSliderSetsTheEnginesScale) {
    Open();
    // The new value is given two frames to pass from the slider to the engine.
    gui.Slide(0.25f);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(Motor::Time::Scale(), 0.25f);
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
