#pragma once

#include "backend/transfer/GameDataTransfer.h"
#include "base/Services.h"
#include "config/ConfigurationFile.h"
#include "config/items/InventoryItemDatabase.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "console/window/DesignConsoleScreen.h"
#include "engine/core/Log.h"
#include "saving/game/IdentityData.h"
#include "saving/game/Metadata.h"
#include "saving/manager/SaveManager.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace Zarel::Util::DesignConsole {

/// What the recovery screen does without knowing the game's classes: the status, the editing fields and the texts.
class DesignConsoleDataRecoveryScreenBase : public DesignConsoleScreen {
public:
    using Click = DesignConsoleButtonControl::ButtonClickParameters;
    using IntGetter = std::function<int()>;
    using IntSetter = std::function<void(int)>;

    /// Written into every record that the screen makes.
    static constexpr char DeviceName[] = "Brisvale Software Support";
    static constexpr char NoSaveManagerText[] = "There is no save manager of this game, so there is no data to load.";
    static constexpr char NoLocalGameText[] = "There is no game on this device to load.";
    static constexpr char NoConfigurationText[] = "There is no game-data configuration, so there are no items.";

    /// A field whose text is the value in every pass; a text that reads as an integer from min to max is passed on.
    static std::shared_ptr<DesignConsoleTextFieldControl> CreateIntTextField(std::string label, IntGetter getValue,
                                                                             IntSetter setValue, int min, int max);
    /// When, by which version and where the record was saved, and what will stand in the way of loading it.
    static std::string StatusForRecord(const Saving::AbstractMainData& record, int minAppVersion);

protected:
    DesignConsoleDataRecoveryScreenBase();

    /// Adds the rows; `loaded` says whether data has been loaded, now or by an earlier screen.
    void Build(std::function<bool()> loaded);

    /// Every entry applies to the earned and spent amounts that the first entry since the last load found: the balance
    /// becomes the entry, and only spent (when lowering) or earned (when raising) differs from what was found.
    IntSetter MakeUpdater(IntGetter getBalance, IntGetter getEarned, IntGetter getSpent, IntSetter setEarned,
                          IntSetter setSpent) const;

    static void PushNotSignedIn(const Click& click, std::string text);
    static std::string TransferErrorText(const Ondrel::GameDataTransfer::Error& error);

    virtual void LoadData(const Click& click) = 0;
    virtual void LoadDataFromGame(const Click& click) = 0;
    virtual void BrowseLoadedGame(const Click& click) = 0;
    virtual void LoadDataIntoGame() = 0;
    virtual void GotoReviewScreen(const Click& click) = 0;
    /// Counts the loads of this binding, so that updaters forget what an earlier record held.
    virtual int Loads() const = 0;
    virtual void AddRecoveryControls(ControlList& controls) = 0;

    std::shared_ptr<DesignConsoleTextFieldControl> key;
    std::shared_ptr<DesignConsoleTextControl> status;
};

/// The support tool for a player's saved data: fetch a record from the backend by its key or take the game on this
/// device, see when, by which version and where it was saved, edit it, compare it with the record as loaded, then
/// load it into the running game or upload it with a recovery link. The loaded data belong to the binding, not to
/// the screen: a new screen finds what an earlier one loaded. A game derives its own screen and supplies the four
/// abstract operations.
template <class TMainData, class TSaveGame, class TGameData, class TMergedTransactionData, class TPromoCodeRedeemer>
class DesignConsoleDataRecoveryScreen : public DesignConsoleDataRecoveryScreenBase {
public:
    using Manager = Saving::SaveManager<TMainData, TSaveGame, TGameData, TMergedTransactionData, TPromoCodeRedeemer>;

    /// Null until a record has been loaded; the editing controls change the game.
    static TSaveGame* LoadedGame() { return Loaded().Game.get(); }
    static std::shared_ptr<TMainData> LoadedMainData() { return Loaded().MainData; }
    static Manager* SaveManagerInstance() { return Manager::Instance(); }

    virtual std::string GetRecoveryURLScheme() = 0;

protected:
    DesignConsoleDataRecoveryScreen() = default;

    /// Call at the end of the derived constructor, where the controls that it adds can be asked for.
    void BuildRows() {
        Build([] { return LoadedGame() != nullptr; });
        if (LoadedMainData())
            SetStatusForLoadedData();
    }

    virtual std::unique_ptr<TSaveGame> CreateSaveGame(const TMainData& data) = 0;
    virtual void GotoBrowseAllDataScreen(const Click& click, TSaveGame& saveGame) = 0;

    /// The default editors: each currency's balance, and each inventory item's quantity.
    void AddDefaultCurrencyControls(ControlList& controls) const;
    void AddDefaultInventoryControls(ControlList& controls) const;

private:
    struct LoadedData {
        std::shared_ptr<TMainData> MainData;
        std::unique_ptr<TSaveGame> Game;
        int Loads = 0;
    };
    // Kept with the process's services, so a test's world starts without any.
    static LoadedData& Loaded() { return Base::Services::Get<LoadedData>(); }

    int Loads() const override { return Loaded().Loads; }

    Saving::Metadata SupportMetadata(const Manager& manager) const {
        Saving::Metadata metadata(manager.CurrentAppVersion, manager.MinAppVersion);
        metadata.SavingDeviceName = DeviceName;
        return metadata;
    }

    void SetStatusForLoadedData() const {
        const Manager* manager = SaveManagerInstance();
        status->Text = manager ? StatusForRecord(*LoadedMainData(), manager->MinAppVersion) : NoSaveManagerText;
    }

    void LoadData(const Click& click) override {
        // The answer may come after the screen has gone, and then finds nobody to tell.
        Ondrel::GameDataTransfer::Instance().TransferFromServer(
            key->Text(), [self = this, alive = std::weak_ptr(aliveToken), click](std::optional<Base::Bytes> data,
                                                                                 const auto& error) {
                if (alive.expired())
                    return;
                if (data)
                    self->LoadDataFromString(click, std::string(Base::AsText(*data)));
                else
                    self->status->Text = "Error loading data: " + error.Detail.value_or("");
            });
    }

    void LoadDataFromGame(const Click& click) override {
        Manager* manager = SaveManagerInstance();
        if (!manager) {
            status->Text = NoSaveManagerText;
            return;
        }
        Saving::AbstractSaveGame* game = manager->FindCurrentSaveGame();
        if (!game) {
            status->Text = NoLocalGameText;
            return;
        }
        const Saving::Metadata metadata = SupportMetadata(*manager);
        LoadDataFromString(click, manager->SaveDataToString(*game, &metadata));
    }

    void LoadDataFromString(const Click& click, const std::string& text) {
        Manager* manager = SaveManagerInstance();
        if (!manager) {
            status->Text = NoSaveManagerText;
            return;
        }
        std::shared_ptr<Saving::AbstractMainData> decoded;
        if (const Saving::Error error = manager->LoadMainRecord(text, decoded);
            error.Code != Saving::ErrorCode::NoError) {
            status->Text = "Downloaded data (" + std::to_string(text.size()) +
                           " bytes) has error: " + Saving::ToString(error.Code);
            return;
        }
        LoadedData& loaded = Loaded();
        loaded.MainData = std::static_pointer_cast<TMainData>(decoded);
        loaded.Game = CreateSaveGame(*loaded.MainData);
        ++loaded.Loads;
        SetStatusForLoadedData();
        status->Text = "Downloaded " + std::to_string(text.size()) + " bytes. \n" + status->Text;
        if (loaded.MainData->IdentityData()->ID.empty())
            PushNotSignedIn(click,
                            "This user is not signed into Facebook. Users must be signed into Facebook in order to "
                            "load recovery data. The user MUST sign into Facebook first and then resubmit their data "
                            "recovery request (by sending a new message through the inbox.)");
    }

    std::string LoadedGameDataToString(Manager& manager) const {
        const Saving::Metadata metadata = SupportMetadata(manager);
        return manager.SaveDataToString(*LoadedGame(), &metadata);
    }

    void BrowseLoadedGame(const Click& click) override { GotoBrowseAllDataScreen(click, *LoadedGame()); }

    void LoadDataIntoGame() override {
        Manager* manager = SaveManagerInstance();
        if (!manager) {
            status->Text = NoSaveManagerText;
            return;
        }
        if (const Saving::Error error = manager->LoadRecoveryData(LoadedGameDataToString(*manager), true);
            error.Code != Saving::ErrorCode::NoError)
            Motor::Log::Error("Error loading data into game: " + Saving::ToString(error.Code));
    }

    void GotoReviewScreen(const Click& click) override {
        auto review = std::make_shared<DesignConsoleScreen>("Review Changes");
        const std::shared_ptr<TMainData> record = LoadedMainData();
        // The loaded game keeps the objects it edited; the record decodes fresh ones from its bytes.
        record->ClearDataForDiff();
        const std::unique_ptr<TSaveGame> unedited = CreateSaveGame(*record);
        std::vector<Saving::Difference> differences;
        Saving::CollectDifferencesContext context{LoadedGame()};
        LoadedGame()->CollectDifferences(*unedited, differences, context);
        for (const Saving::Difference& difference : differences) {
            if (difference.HasOriginalValue && difference.HasNewValue) {
                review->AddText("CHANGED " + difference.Path);
                review->AddText("Old Value: " + difference.OriginalValue);
                review->AddText("New Value: " + difference.NewValue);
            } else if (difference.HasNewValue) {
                review->AddText("ADDED " + difference.Path);
                review->AddText("New Value: " + difference.NewValue);
            } else {
                review->AddText("DELETED " + difference.Path);
                review->AddText("Old Value: " + difference.OriginalValue);
            }
            review->AddText("");
        }
        review->AddButton("Upload Modified Data Now",
                          [this, said = false](const Click& upload) mutable { ActuallyUploadData(upload, said); });
        click.Displayer->PushScreen(std::move(review));
    }

    /// `saidNoSaveManager` belongs to the review screen whose button this is.
    void ActuallyUploadData(const Click& click, bool& saidNoSaveManager) {
        const Saving::IdentityData& identity = *LoadedMainData()->IdentityData();
        if (identity.ID.empty() || identity.Provider.empty()) {
            PushNotSignedIn(click, "Data without a Facebook sign in cannot be uploaded.");
            return;
        }
        Manager* manager = SaveManagerInstance();
        if (!manager) {
            // Only the manager can encode the record: nothing is sent, and the review stays with a line that says why.
            if (!std::exchange(saidNoSaveManager, true))
                click.Screen->AddText(NoSaveManagerText);
            return;
        }
        click.Displayer->PopScreen();
        auto progress = std::make_shared<DesignConsoleScreen>("Upload Game Data");
        auto uploadStatus = progress->AddText("Uploading...");
        click.Displayer->PushScreen(progress);
        // The status control is shared, so an answer after the screen has gone lands in nobody's sight.
        Ondrel::GameDataTransfer::Instance().TransferToServer(
            Base::ToBytes(LoadedGameDataToString(*manager)), true, true, true,
            [uploadStatus](const Ondrel::GameDataTransfer::Error& error) {
                uploadStatus->Text = TransferErrorText(error);
            });
    }

    std::shared_ptr<const bool> aliveToken = std::make_shared<const bool>(true);
};

template <class TMainData, class TSaveGame, class TGameData, class TMergedTransactionData, class TPromoCodeRedeemer>
void DesignConsoleDataRecoveryScreen<TMainData, TSaveGame, TGameData, TMergedTransactionData,
                                     TPromoCodeRedeemer>::AddDefaultCurrencyControls(ControlList& controls) const {
    controls.push_back(std::make_shared<DesignConsoleTextControl>("Currency data", false));
    for (const Saving::CurrencyType type : Saving::CurrencyTypes) {
        const auto record = [] { return &LoadedGame()->GameData().Currency; };
        controls.push_back(CreateIntTextField(
            std::string(Saving::NameOf(type)) + " balance",
            [type] { return LoadedGame()->Currency().GetCurrency(type).Balance(); },
            MakeUpdater([type] { return LoadedGame()->Currency().GetCurrency(type).Balance(); },
                        [record, type] { return record()->GetEarned(type); },
                        [record, type] { return record()->GetSpent(type); },
                        [record, type](int amount) { record()->SetEarned(type, amount); },
                        [record, type](int amount) { record()->SetSpent(type, amount); }),
            std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

template <class TMainData, class TSaveGame, class TGameData, class TMergedTransactionData, class TPromoCodeRedeemer>
void DesignConsoleDataRecoveryScreen<TMainData, TSaveGame, TGameData, TMergedTransactionData,
                                     TPromoCodeRedeemer>::AddDefaultInventoryControls(ControlList& controls) const {
    controls.push_back(std::make_shared<DesignConsoleTextControl>("Inventory data", false));
    const auto file = Config::ConfigurationFile::Instance();
    if (!file || !file->Inventory) {
        controls.push_back(std::make_shared<DesignConsoleTextControl>(NoConfigurationText, false));
        return;
    }
    for (const auto& item : file->Inventory->template GetItems<Config::InventoryItem>()) {
        const auto record = [] { return &LoadedGame()->GameData().Inventory; };
        const std::string id = item->ID;
        controls.push_back(CreateIntTextField(
            id + ": " + item->Name, [id] { return LoadedGame()->Inventory()[id]; },
            MakeUpdater([id] { return LoadedGame()->Inventory()[id]; },
                        [record, id] { return record()->GetEarned(id); },
                        [record, id] { return record()->GetSpent(id); },
                        [record, id](int amount) { record()->SetEarned(id, amount); },
                        [record, id](int amount) { record()->SetSpent(id, amount); }),
            std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

}  // namespace Zarel::Util::DesignConsole
