#pragma once

#include "console/window/DesignConsoleDisplayer.h"
#include "console/window/DesignConsoleScreen.h"

#include <memory>

namespace Zarel::Util::DesignConsole {

/// The framework's root screen: the save slot in use, the time scale and the version. A game's root screen derives
/// from it and adds the further screens it wants with the adders.
class DesignConsoleMainScreen : public DesignConsoleScreen {
public:
    DesignConsoleMainScreen();

    void UpdateSaveButtonText();
    void OnAppear() override;

    /// All the further screens there are, in the framework's order.
    void AddSupplementaryScreens();
    void AddPlayerSettings();
    void AddFiles();
    void AddLogging();
    void AddRemoteContentCache();
    void AddFonts();
    void AddGraphics();
    void AddOndrel();

protected:
    /// A click that pushes a new screen of that class.
    template <class Screen>
    static DesignConsoleButtonControl::ClickWithParameters PushNew() {
        return [](const DesignConsoleButtonControl::ButtonClickParameters& click) {
            click.Displayer->PushScreen(std::make_shared<Screen>());
        };
    }

private:
    std::shared_ptr<DesignConsoleButtonControl> saveButton;
};

/// What the build is and runs on; worked out when the screen is made.
class DesignConsoleVersionScreen : public DesignConsoleScreen {
public:
    DesignConsoleVersionScreen();
};

/// Where the tuned constants are saved to, and the five slots.
class DesignConsoleSaveScreen : public DesignConsoleScreen {
public:
    DesignConsoleSaveScreen();

    void OnAppear() override;

private:
    void UpdateMessage();

    std::shared_ptr<DesignConsoleTextControl> message;
};

/// One slot file of the constants: use, save, load or clear it.
class DesignConsoleSaveSlotScreen : public DesignConsoleScreen {
public:
    static constexpr int SlotCount = 5;

    explicit DesignConsoleSaveSlotScreen(int slot);

private:
    bool CanUseSlot() const;
    bool CanLoadSlot() const;
    void UpdateMessage(std::string_view extraText = {});
    bool Save();
    void Use();
    void Load();
    void Delete();

    std::shared_ptr<DesignConsoleTextControl> message;
    int slot;
};

class DesignConsolePlayerSettingsScreen : public DesignConsoleScreen {
public:
    DesignConsolePlayerSettingsScreen();
};

/// The slot whose file the closing console writes, or `NoSlot`.
int SaveSlotInUse();

}  // namespace Zarel::Util::DesignConsole
