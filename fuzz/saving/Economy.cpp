/*
 * Reads economy data from JSON, plays a fixed round of awards, spends and withdrawals with it, and
 * aborts when the result does not serialise the same way after being read back. Input that is
 * refused by the reader or by Validate ends the run early. The half that the input does not supply
 * is default-constructed, so the game has both data and a ledger.
 */
#include "base/Errors.h"
#include "base/Services.h"
#include "config/items/ExpirableItemDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/serializer/ReflectionDeserializer.h"
#include "saving/serializer/ReflectionSerializer.h"
#include "support/base/Paths.h"
#include "support/saving/SampleGame.h"

#include <cstdlib>

// The first byte chooses what the rest is: bit 0 clear, the JSON of a game's data; set, that of its ledger. What reads
// back and validates is played with, and must then write the same JSON twice over.

namespace {

using namespace Zarel::Saving;

template <class T>
std::shared_ptr<T> Read(std::string_view json) {
    try {
        return ReflectionDeserializer::DeserializeFromJSON<T>(json);
    } catch (const Base::Error&) {
        return nullptr;  // What does not read back is refused before it is played with.
    }
}

// The first text is compared with that of its own re-read copy, not with the input, which play has
// changed. The re-read is not guarded here, so an error in it is not taken for a refusal.
template <class T>
void RequireStable(const T& data) {
    const std::string once = ReflectionSerializer::SerializeToJSON(data);
    const std::string twice =
        ReflectionSerializer::SerializeToJSON(*ReflectionDeserializer::DeserializeFromJSON<T>(once));
    if (once != twice)
        std::abort();
}

void Play(Testing::SampleSaveGame& game, const Zarel::Config::ConfigurationFile& file) {
    for (const CurrencyType type : CurrencyTypes) {
        Currency& currency = game.Currency().GetCurrency(type);
        // The remainder keeps the award small whatever balance was loaded: 2500 gives 2500 % 1000
        // + 1 = 501. The spend reads the balance again, after the award.
        currency.AwardInGame(currency.Balance() % 1000 + 1, "fuzz");
        currency.Spend(currency.Balance() / 2, "fuzz");
        game.Transactions().GetTotalRemainingTrustFundBalance(type);
    }
    // The two fixed ids are joined by those that the loaded transactions name. An id named twice
    // is played twice.
    std::vector<std::string> ids{"hint", "deck"};
    for (const TransactionPtr& transaction : game.Transactions().Transactions())
        for (const auto& [id, amount] : transaction->GetInventoryEntries())
            ids.push_back(id);
    for (const std::string& id : ids) {
        game.Inventory().AwardInGame(id, 1);
        game.Inventory().Spend(id, game.Inventory()[id] / 2);
        game.Inventory().Subtract(id, 1);
    }
    // Both ids have to be in the sample configuration, since the result of Get is dereferenced.
    for (const char* id : {"boost", "blink"})
        game.Expirables().GetExpirationDate(*file.Expirables->Get(id));
    for (int day = 0; day < 3; ++day)
        game.Transactions().WithdrawAll(Base::DateTime(2030, 1, 1 + day, 12, 0, 0));
    for (const TransactionPtr& transaction : game.Transactions().GetUnclaimedTransactions())
        transaction->Contents().GetDisplayString(true);
    game.HasNontrivialData();
    game.GameData().Inventory.ToString();
    game.Transactions().ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Past this check data[0] exists and size - 1 cannot wrap round.
    if (size == 0)
        return 0;
    static const Testing::TemporaryDirectory home;
    const Base::Services services;
    Motor::Application::Instance().SetDirectories({home.Path(), home.Path(), home.Path(), home.Path()});
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);
    Testing::RegisterSampleGame();
    const auto file = Testing::UseSampleConfiguration();
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);

    std::shared_ptr<Testing::SampleGameData> gameData;
    std::shared_ptr<Testing::SampleLedger> ledger;
    // A leading character "1" (0x31) has bit 0 set and selects the ledger; "0" (0x30) selects the
    // game's data.
    if (data[0] & 1)
        ledger = Read<Testing::SampleLedger>(json);
    else
        gameData = Read<Testing::SampleGameData>(json);
    // At most one of the two was read, so both being null means a refusal.
    if (!gameData && !ledger)
        return 0;
    Testing::SampleSaveGame game(gameData ? gameData : std::make_shared<Testing::SampleGameData>(),
                                 ledger ? ledger : std::make_shared<Testing::SampleLedger>());
    if (!game.Validate())
        return 0;
    game.BecomeCurrentGameBase();
    Play(game, *file);
    game.ResignCurrentGameBase();
    RequireStable(game.GameData());
    RequireStable(game.Transactions());
    return 0;
}
