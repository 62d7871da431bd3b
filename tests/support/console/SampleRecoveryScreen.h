/*
 * Fills in the data recovery screen for the sample game, supplying the controls, the save game and
 * the screen to browse with that the base template asks its subclass for.
 */
#pragma once

#include "console/economy/DesignConsoleEconomyScreens.h"
#include "console/recovery/DesignConsoleDataRecoveryScreen.h"
#include "support/saving/SampleGame.h"

namespace Testing {

/// The sample game's screen: the default editors, and the currency screen to browse with.
class SampleRecoveryScreen final
    : public Zarel::Util::DesignConsole::DesignConsoleDataRecoveryScreen<SampleMainData, SampleSaveGame, SampleGameData,
                                                                         SampleLedger, SampleRedeemer> {
public:
    // Called from this constructor rather than the base's, since virtual calls reach the overrides
    // below only once the base is complete.
    SampleRecoveryScreen() { BuildRows(); }

    std::string GetRecoveryURLScheme() override { return "quibhearts"; }

private:
    void AddRecoveryControls(ControlList& controls) override {
        AddDefaultCurrencyControls(controls);
        AddDefaultInventoryControls(controls);
    }
    // Each call makes a separate save game from the data, owned by the caller.
    std::unique_ptr<SampleSaveGame> CreateSaveGame(const SampleMainData& data) override {
        return std::make_unique<SampleSaveGame>(data);
    }
    void GotoBrowseAllDataScreen(const Click& click, SampleSaveGame& saveGame) override {
        click.Displayer->PushScreen(
            std::make_shared<Zarel::Util::DesignConsole::DesignConsoleBrowseCurrencyDataScreen>(saveGame));
    }
};

}  // namespace Testing
