#pragma once

#include "config/ConfigurationFile.h"
#include "saving/manager/SaveManager.h"
#include "saving/promo/PromoCodeRedeemer.h"
#include "saving/savegame/SaveGameBase.h"

#include <vector>

namespace Testing {

/// The least that a game derives to have a save game: its game data, ledger, main data and promo-code redeemer.
struct SampleGameData : Zarel::Saving::GameDataBase {
    static void Describe(Base::TypeBuilder<SampleGameData>& type);

    int HandsPlayed = 0;
};

struct SampleLedger : Zarel::Saving::MergedTransactionDataBase {
    static void Describe(Base::TypeBuilder<SampleLedger>& type);
};

struct SampleMainData : Zarel::Saving::MainDataBase<SampleGameData, SampleLedger> {
    using MainDataBase::MainDataBase;
};

/// Claims every waiting grant on success, and keeps the errors it was to show.
class SampleRedeemer : public Zarel::Saving::PromoCodeRedeemer {
public:
    static constexpr char Prefix[] = "quibhearts://promo/";

    bool Connected = false;  ///< Whether a dated code can be judged.
    std::vector<Zarel::Saving::PromoCodeResult> Shown;

    std::string PromoCodeURLPrefix() const override { return Prefix; }
    void ClaimPromoCodes() override;
    void DisplayErrorMesssage(Zarel::Saving::PromoCodeResult result) override { Shown.push_back(result); }
    bool CheckConnectedForDateAvailability() const override { return Connected; }
};

class SampleSaveGame
    : public Zarel::Saving::SaveGameBase<SampleMainData, SampleGameData, SampleLedger, SampleRedeemer> {
public:
    /// A new game.
    SampleSaveGame();
    explicit SampleSaveGame(const SampleMainData& data) : SaveGameBase(data) {}
    SampleSaveGame(std::shared_ptr<SampleGameData> data, std::shared_ptr<SampleLedger> ledger)
        : SaveGameBase(std::move(data), std::make_shared<Zarel::Saving::IdentityData>(), std::move(ledger)) {}

    /// The record text of this game, and a game read back from one: what a restart in between would see.
    std::string Record() const;
    static std::unique_ptr<SampleSaveGame> FromRecord(const std::string& record);

    /// Notes whether each merge of a record into a sample game followed the player's choice, on any thread.
    static std::vector<bool> TakeMerges();

    using SaveGameBase::Merge;
    void Merge(const Zarel::Saving::AbstractMainData& other) override;
};

/// The sample's save manager. It keeps what it was to show, and leaves conflicts to the player when asked to.
class SampleSaveManager final
    : public Zarel::Saving::SaveManager<SampleMainData, SampleSaveGame, SampleGameData, SampleLedger, SampleRedeemer> {
public:
    struct Conflict {
        std::shared_ptr<SampleMainData> Local, Remote;
        std::string Key;
    };

    static constexpr int Version = 10100;  ///< 1.1.0, which 1.0.0 may read.

    /// Creates the manager of the process.
    static SampleSaveManager& Create(std::unique_ptr<Zarel::Saving::SaveBacking> backing,
                                     int currentAppVersion = Version, int minAppVersion = 10000);

    /// The game that has played more hands, or else the local one.
    Zarel::Saving::ConflictResolution AutomaticResolution(const SampleMainData& localData,
                                                          const SampleMainData& remoteData) override;

    bool AskPlayer = false;          ///< Whether a conflict of two real games waits for the player.
    std::vector<std::string> Shown;  ///< "title: message" of each message and version report.
    std::vector<Conflict> Presented;
    int LoadedGames = 0;
    int Reloads = 0;

private:
    friend SaveManager;
    using SaveManager::SaveManager;

    void DisplayMessage(Message message, const Arguments& formatArguments) override;
    void ReportIncompatibleVersion(Message message, const Arguments& formatArguments) override;
    bool IsNonmergeableDataTrivial(const SampleMainData& data) override;
    bool ConflictResolutionRequiresUserAction(const SampleMainData&, const SampleMainData&) override {
        return AskPlayer;
    }
    /// The game that has played more hands.
    bool ShouldReplaceCurrentGameWithGame(SampleSaveGame& current, SampleSaveGame& newGame) override;
    void PresentConflictToUser(std::shared_ptr<SampleMainData> local, std::shared_ptr<SampleMainData> remote,
                               const std::string& resolutionKey) override;
    std::unique_ptr<SampleSaveGame> CreateNewSaveGame() override { return std::make_unique<SampleSaveGame>(); }
    std::unique_ptr<SampleSaveGame> CreateSaveGameFromData(std::shared_ptr<SampleMainData> data) override {
        return std::make_unique<SampleSaveGame>(*data);
    }
    std::shared_ptr<SampleMainData> CreateDataFromSaveGame(SampleSaveGame& saveGame,
                                                           const Zarel::Saving::Metadata& metadata) override {
        return saveGame.ToMainData(metadata);
    }
    void DidLoadGame() override { ++LoadedGames; }
    void DataDidReload() override { ++Reloads; }
};

/// Makes the sample's classes and the save system's known, and gives the economy its static configuration: coins
/// ("$" prices, 100 to start, coalesced reports of "level" from 100) and gems ("*" prices, "prm" in award dictionaries,
/// paid by the offer wall), and every game starts with a deck and three hints. For a world's set-up.
void RegisterSampleGame();

/// Puts a configuration in force with the items hint, deck and nameless, the expirables boost (a day) and blink (65
/// seconds), a store bundle "hints" of one hint for 50 coins, and the promo code "welcome" (5 gems and 2 hints), plus
/// the given extra values and codes.
std::shared_ptr<Zarel::Config::ConfigurationFile> UseSampleConfiguration(std::string_view values = "{}",
                                                                         std::string_view moreCodes = "");

}  // namespace Testing
