/*
 * Builds the console screens that show and change a save game's currencies, timed items and
 * inventory. The currency and inventory screens create their controls up front and give them
 * callbacks into the economy records, while the timed items are drawn directly in each pass.
 * Inventory goes three levels deep: a class button pushes the items of that class, and an item
 * button pushes the editor for one id. Item lists come from the configuration and amounts from the
 * save game, so a missing list only leaves a screen without items.
 */
#include "console/economy/DesignConsoleEconomyScreens.h"

#include "base/Arithmetic.h"
#include "base/TypeName.h"
#include "config/ConfigurationFile.h"
#include "config/items/ExpirableItemDatabase.h"
#include "config/items/InventoryItemDatabase.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "foundation/time/GameTime.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/CurrencyConfiguration.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/economy/ExpirableData.h"
#include "saving/economy/ExpirablesManager.h"
#include "saving/economy/InventoryManager.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/savegame/GameDataBase.h"

#include <algorithm>
#include <limits>

namespace Zarel::Util::DesignConsole {
namespace {

using Saving::CurrencyType;
using Saving::ISaveGameBase;
using Click = DesignConsoleButtonControl::ButtonClickParameters;

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

/// A game need not have a configuration, nor it either list.
template <class Database>
std::shared_ptr<Database> ConfiguredList(std::shared_ptr<Database> Config::ConfigurationFile::*list) {
    const auto file = Config::ConfigurationFile::Instance();
    // The member pointer picks the list, so one helper serves both databases. Null stands for a
    // missing configuration as well as a missing list, and callers need a single test.
    return file ? (*file).*list : nullptr;
}

std::string Bold(std::string_view text) {
    return "<b>" + std::string(text) + "</b>";
}

/// Moves a slider's range along with the amount, so that there is room on either side of it.
void AddAmountSlider(DesignConsoleScreen& screen, std::string label, int amount, std::function<void(int)> set) {
    // Widened before the arithmetic, because adding or subtracting 50 near the limits of int would
    // overflow.
    const std::int64_t wide = amount;
    // Both ends are worked out once, from the amount at the time the control is made. An amount of
    // 120 gives 70 to 170; an amount of 10 gives 0 to 100, since the lower end stops at 0 and the
    // upper end does not fall below 100.
    screen.AddIntSlider(std::move(label), static_cast<int>(std::max<std::int64_t>(0, wide - 50)),
                        static_cast<int>(std::clamp<std::int64_t>(wide + 50, 100, IntMax)), amount,
                        [set = std::move(set)](float value) { set(Base::TruncateSaturating<int>(value)); });
}

}  // namespace

DesignConsoleBrowseCurrencyDataScreen::DesignConsoleBrowseCurrencyDataScreen(ISaveGameBase& saveGame)
    : DesignConsoleScreen("Currency Data"), SaveGame(saveGame),
      currencies(Saving::CurrencyTypes.begin(), Saving::CurrencyTypes.end()) {
    for (const CurrencyType type : currencies) {
        const std::string name(Saving::NameOf(type));
        AddText(Bold(name));
        AddText(
            "Earned", [this, type] { return std::to_string(SaveGame->GameDataBase().Currency.GetEarned(type)); },
            false);
        AddText(
            "Purchased", [this, type] { return std::to_string(SaveGame->TransactionsBase().GetCurrency(type)); },
            false);
        // The merged amount is not asked for by currency, so this configuration flag decides under
        // which currency it is listed.
        if (Saving::CurrencyTypeExtensions::GetConfiguration(type).Tapjoy)
            AddText(
                "Tapjoy", [this] { return std::to_string(SaveGame->TransactionsBase().GetTapjoyMergedCurrency()); },
                false);
        AddText(
            "Spent", [this, type] { return std::to_string(SaveGame->GameDataBase().Currency.GetSpent(type)); }, false);
        // Filled in the order of `currencies`, one entry each, so that an index means the same
        // currency in both vectors. The callbacks and the two button actions rely on that.
        newBalances.push_back(SaveGame->Currency().GetCurrency(type).Balance());
    }
    AddText(Bold("Balance"));
    for (std::size_t i = 0; i < currencies.size(); ++i)
        AddIntTextField(
            std::string(Saving::NameOf(currencies[i])) + " Balance", [this, i] { return newBalances[i]; },
            [this, i](int value) { newBalances[i] = value; }, 0, IntMax);
    AddButton("Set Balances", [this] { SetBalances(); });
    AddButton("Reset Earned/Spent", [this] { ResetEarnedSpent(); });
}

void DesignConsoleBrowseCurrencyDataScreen::SetBalances() {
    Saving::CurrencyData& record = SaveGame->GameDataBase().Currency;
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        // A balance is not written directly: the difference is booked as spent or earned. From 120
        // to a wanted 100, 20 is spent; from 100 to 150, 50 is earned. Equal values take the
        // second branch with 0.
        const std::int64_t balance = SaveGame->Currency().GetCurrency(currencies[i]).Balance();
        // From a balance below 0 to the largest one wanted is more than an int holds.
        if (newBalances[i] < balance)
            record.Spend(currencies[i], Saving::ClampAmount(balance - newBalances[i]));
        else
            record.Earn(currencies[i], Saving::ClampAmount(newBalances[i] - balance));
    }
}

void DesignConsoleBrowseCurrencyDataScreen::ResetEarnedSpent() {
    Saving::CurrencyData& record = SaveGame->GameDataBase().Currency;
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        record.SetSpent(currencies[i], 0);
        record.SetEarned(currencies[i], 0);
        // Read again only after both amounts are zero, so the field shows what the currency now
        // reports. With the old value left in the field, the next "Set Balances" would book the
        // cleared amount back in.
        newBalances[i] = SaveGame->Currency().GetCurrency(currencies[i]).Balance();
    }
}

DesignConsoleBrowseExpirablesDataScreen::DesignConsoleBrowseExpirablesDataScreen(ISaveGameBase& saveGame)
    : DesignConsoleScreen("Expirables Data"), SaveGame(saveGame) {}

void DesignConsoleBrowseExpirablesDataScreen::OnGUI(DesignConsoleDisplayer&) {
    const auto items = ConfiguredList(&Config::ConfigurationFile::Expirables);
    if (!items)
        return;
    Saving::ExpirablesManager& expirables = SaveGame->Expirables();
    for (const std::shared_ptr<Config::ExpirableItem>& item : *items) {
        const Base::DateTime expiration = expirables.GetExpirationDate(*item);
        // One clock reading serves the test and the new dates below. The test includes equality,
        // so a date set to `now` already counts as inactive when it is read back.
        const Base::DateTime now = GameTime::Now();
        if (expiration <= now) {
            DesignConsoleTextControl::DisplayOnce(Bold(item->Name) + ": inactive", false);
            if (DesignConsoleButtonControl::DisplayOnce("Purchase"))
                expirables.PurchaseInGame(*item);
            continue;
        }
        DesignConsoleTextControl::DisplayOnce(Bold(item->Name) + ": " + expiration.ToString(), false);
        // The same call as "Purchase" above; only the label follows the item's state.
        if (DesignConsoleButtonControl::DisplayOnce("Refresh"))
            expirables.PurchaseInGame(*item);
        if (DesignConsoleButtonControl::DisplayOnce("Expire Now"))
            SaveGame->GameDataBase().Expirables.SetExpirationDate(item->ID, now, SaveGame.Get());
        if (DesignConsoleButtonControl::DisplayOnce("Expire In 15 Seconds"))
            SaveGame->GameDataBase().Expirables.SetExpirationDate(item->ID, now.AddSeconds(15), SaveGame.Get());
    }
}

DesignConsoleBrowseInventoryDataScreen::DesignConsoleBrowseInventoryDataScreen(ISaveGameBase& saveGame)
    : DesignConsoleScreen("Inventory Data"), SaveGame(saveGame) {
    Reset();
}

void DesignConsoleBrowseInventoryDataScreen::Reset() {
    RemoveAllControls();
    const auto items = ConfiguredList(&Config::ConfigurationFile::Inventory);
    if (!items)
        return;
    // By the items' own classes, in the order in which each first appears.
    std::vector<std::pair<std::string, ItemList>> groups;
    for (const std::shared_ptr<Config::InventoryItem>& item : *items) {
        // `typeid` sees the runtime class through this reference only while `InventoryItem` has a
        // virtual function. Without one, every item would land in a single group.
        const Config::InventoryItem& object = *item;
        const std::string name = Base::ShortTypeName(typeid(object));
        // Groups are matched by short name alone, so two classes that share one also share a
        // button.
        auto group = std::ranges::find(groups, name, &std::pair<std::string, ItemList>::first);
        // `insert` returns the place of the new group even when the vector has moved its storage,
        // so the push below works for new and found groups alike.
        if (group == groups.end())
            group = groups.insert(groups.end(), {name, {}});
        group->second.push_back(item);
    }
    // Each button copies its group, because `groups` ends with this function while the button
    // lives on.
    for (auto& [name, group] : groups)
        AddButton(name, [this, group](const Click& click) {
            click.Displayer->PushScreen(std::make_shared<InventorySetScreen>(*SaveGame, group));
        });
}

DesignConsoleBrowseInventoryDataScreen::InventorySetScreen::InventorySetScreen(ISaveGameBase& saveGame, ItemList items)
    : DesignConsoleScreen("Inventory Set"), SaveGame(saveGame), items(std::move(items)) {
    Reset();
}

void DesignConsoleBrowseInventoryDataScreen::InventorySetScreen::Reset() {
    // The counts are part of the button titles as plain text, so refreshing them means making the
    // buttons again.
    RemoveAllControls();
    AddButton("Own 1 of all", [this] { OwnAll(true); });
    AddButton("Own 0 of all", [this] { OwnAll(false); });
    for (const std::shared_ptr<Config::InventoryItem>& item : items)
        AddButton(item->ID + ": " + item->Name + " = " + std::to_string(SaveGame->Inventory()[item->ID]),
                  [this, id = item->ID](const Click& click) {
                      click.Displayer->PushScreen(std::make_shared<AdjustInventoryQuantityScreen>(*SaveGame, id));
                  });
}

void DesignConsoleBrowseInventoryDataScreen::InventorySetScreen::OwnAll(bool own) {
    Saving::InventoryData& record = SaveGame->GameDataBase().Inventory;
    for (const std::shared_ptr<Config::InventoryItem>& item : items) {
        // The flag changes before the count is read, so what gets spent below is the count that
        // remains once the flag is cleared.
        record.SetOwned(item->ID, own);
        if (!own)
            SaveGame->Inventory().Spend(item->ID, SaveGame->Inventory()[item->ID]);
    }
    Reset();
}

DesignConsoleBrowseInventoryDataScreen::AdjustInventoryQuantityScreen::AdjustInventoryQuantityScreen(
    ISaveGameBase& saveGame, std::string id) {
    const auto items = ConfiguredList(&Config::ConfigurationFile::Inventory);
    // An id that is not configured only changes the title; all the controls below work from the id
    // alone.
    const auto item = items ? items->Get(id) : nullptr;
    WindowTitle = "Adjust Inventory: " + id + ": " + (item ? item->Name : "Unknown item");

    // The callbacks hold copies of this reference and of the id, not the screen, and look the
    // record up anew at each use.
    const Base::Ref<ISaveGameBase> game(saveGame);
    const auto record = [game]() -> Saving::InventoryData& { return game->GameDataBase().Inventory; };
    AddAmountSlider(*this, "Quantity Earned", record().GetEarned(id),
                    [record, id](int value) { record().SetEarned(id, value); });
    // Edits the same amount as the slider, but over the whole int range, for values beyond the
    // slider's ends.
    AddIntTextField(
        "Quantity Earned (field)", [record, id] { return record().GetEarned(id); },
        [record, id](int value) { record().SetEarned(id, value); }, IntMin, IntMax);
    // Put together once as finished text, unlike the balance at the end, which is passed as a
    // function.
    AddText("Earned from transactions: " + std::to_string(saveGame.TransactionsBase().GetInventory(id)));
    AddAmountSlider(*this, "Quantity Spent", record().GetSpent(id),
                    [record, id](int value) { record().SetSpent(id, value); });
    AddIntTextField(
        "Quantity Spent (field)", [record, id] { return record().GetSpent(id); },
        [record, id](int value) { record().SetSpent(id, value); }, IntMin, IntMax);
    AddToggle(
        "Owned (Single)", [record, id] { return record().GetOwned(id); },
        [record, id](bool owned) { record().SetOwned(id, owned); });
    AddText([game, id] { return "Balance: " + std::to_string(game->Inventory()[id]); });
}

}  // namespace Zarel::Util::DesignConsole
