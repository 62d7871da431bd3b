#pragma once

#include "base/Ref.h"
#include "console/window/DesignConsoleScreen.h"
#include "saving/economy/CurrencyType.h"
#include "saving/game/ISaveGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Zarel::Config {
class InventoryItem;
}

// These screens write straight into the economy records of the save game they were made for; saving it is left to the
// save system. A save game that has gone meanwhile raises at the first use, which the console window shows.
namespace Zarel::Util::DesignConsole {

/// Earned, purchased and spent amounts of each currency, and balances to set.
class DesignConsoleBrowseCurrencyDataScreen : public DesignConsoleScreen {
public:
    explicit DesignConsoleBrowseCurrencyDataScreen(Saving::ISaveGameBase& saveGame);

    Base::Ref<Saving::ISaveGameBase> SaveGame;

private:
    void SetBalances();
    void ResetEarnedSpent();

    std::vector<Saving::CurrencyType> currencies;
    std::vector<int> newBalances;  ///< What the fields hold; the game changes only with "Set Balances".
};

/// The timed items of the configuration, drawn afresh in every pass so that they follow the clock.
class DesignConsoleBrowseExpirablesDataScreen : public DesignConsoleScreen {
public:
    explicit DesignConsoleBrowseExpirablesDataScreen(Saving::ISaveGameBase& saveGame);

    Base::Ref<Saving::ISaveGameBase> SaveGame;

    void OnGUI(DesignConsoleDisplayer& displayer) override;
};

/// One button per class of inventory item, each opening the items of that class.
class DesignConsoleBrowseInventoryDataScreen : public DesignConsoleScreen {
public:
    using ItemList = std::vector<std::shared_ptr<Config::InventoryItem>>;

    /// The items of one class, with bulk changes; its counts are those of the moment it was last shown or uncovered.
    class InventorySetScreen : public DesignConsoleScreen {
    public:
        InventorySetScreen(Saving::ISaveGameBase& saveGame, ItemList items);

        Base::Ref<Saving::ISaveGameBase> SaveGame;

        void OnAppear() override { Reset(); }
        void OnShow() override { Reset(); }

    private:
        void Reset();
        void OwnAll(bool own);

        ItemList items;
    };

    /// The earned, spent and owned amounts of one item id, which the configuration need not define.
    class AdjustInventoryQuantityScreen : public DesignConsoleScreen {
    public:
        AdjustInventoryQuantityScreen(Saving::ISaveGameBase& saveGame, std::string id);
    };

    explicit DesignConsoleBrowseInventoryDataScreen(Saving::ISaveGameBase& saveGame);

    Base::Ref<Saving::ISaveGameBase> SaveGame;

private:
    void Reset();
};

}  // namespace Zarel::Util::DesignConsole
