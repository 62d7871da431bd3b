#pragma once

#include "config/ConfigurationFile.h"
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
