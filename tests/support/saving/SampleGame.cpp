/*
 * Gives the tests a small but complete game on top of the save system: what it saves, how its
 * records are written and read back, and how its manager settles conflicts. Hands played is the
 * measure of progress that decides between two games. What the manager would show goes into its
 * public lists, while merges go into a locked log among the services, because they may happen on
 * any thread. RegisterSampleGame must run before records are read or written, as it makes the
 * saved classes known.
 */
#include "support/saving/SampleGame.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "config/RegisterTypes.h"
#include "saving/RegisterTypes.h"
#include "saving/record/SaveRecordFormat.h"
#include "saving/serializer/Saved.h"
#include "support/config/Configuration.h"

#include <mutex>
#include <utility>

namespace Testing {

using namespace Zarel::Saving;

void SampleGameData::Describe(Base::TypeBuilder<SampleGameData>& type) {
    Saved<GameDataBase>(type).Named("Testing.SampleGameData").Field("HandsPlayed", &SampleGameData::HandsPlayed);
}

void SampleLedger::Describe(Base::TypeBuilder<SampleLedger>& type) {
    Saved<MergedTransactionDataBase>(type).Named("Testing.SampleLedger");
}

void SampleRedeemer::ClaimPromoCodes() {
    MergedTransactionDataBase& ledger = SaveGame->TransactionsBase();
    // Claiming changes the list, so it is taken first.
    const MergedTransactionDataBase::TransactionList waiting = ledger.GetUnclaimedTransactions();
    for (const TransactionPtr& transaction : waiting)
        ledger.ClaimTransaction(*transaction);
}

SampleSaveGame::SampleSaveGame()
    : SaveGameBase(std::make_shared<SampleGameData>(), std::make_shared<IdentityData>(),
                   std::make_shared<SampleLedger>()) {}

std::string SampleSaveGame::Record() const {
    // The metadata is the same for every record, whatever versions the manager was created with.
    return SaveRecordFormat().SaveRecord(*ToMainData(Metadata(10000, 10000)));
}

std::unique_ptr<SampleSaveGame> SampleSaveGame::FromRecord(const std::string& record) {
    std::shared_ptr<SampleMainData> data;
    // LoadRecord fills the pointer, so its error is checked before the data is touched.
    if (const Error error = SaveRecordFormat().LoadRecord(record, data); error.Code != ErrorCode::NoError)
        throw Base::FormatError("The record does not read back: error " + std::to_string(int(error.Code)));
    // The game is built from this data, so the data is unpacked first.
    data->DeserializeAll();
    auto game = std::make_unique<SampleSaveGame>(*data);
    // Validation comes last, on the finished game, and a failure throws with the log, so a caller
    // never gets an invalid game.
    if (!game->Validate())
        throw Base::FormatError("The record does not validate: " + ReflectionSerializable::ValidationLog());
    return game;
}

SampleSaveManager& SampleSaveManager::Create(std::unique_ptr<SaveBacking> backing, int currentAppVersion,
                                             int minAppVersion) {
    return SaveManager::Create<SampleSaveManager>(std::move(backing), currentAppVersion, minAppVersion);
}

void SampleSaveManager::DisplayMessage(Message message, const Arguments& formatArguments) {
    Shown.push_back(GetMessageTitle(message, formatArguments) + ": " + GetMessage(message, formatArguments));
}

// Goes into the same list as the ordinary messages, so a test sees both kinds in the order they
// came.
void SampleSaveManager::ReportIncompatibleVersion(Message message, const Arguments& formatArguments) {
    DisplayMessage(message, formatArguments);
}

// Only the game data counts here; the ledger is not consulted.
bool SampleSaveManager::IsNonmergeableDataTrivial(const SampleMainData& data) {
    return !data.GameData()->HasNontrivialData();
}

// A tie keeps the local game: 5 hands against 5 is local, 5 against 6 is remote.
ConflictResolution SampleSaveManager::AutomaticResolution(const SampleMainData& localData,
                                                          const SampleMainData& remoteData) {
    return localData.GameData()->HandsPlayed >= remoteData.GameData()->HandsPlayed
               ? ConflictResolution::LocalResolution()
               : ConflictResolution::RemoteResolution();
}

// A tie goes to the new game, unlike in AutomaticResolution: at 5 hands each, the current game is
// replaced.
bool SampleSaveManager::ShouldReplaceCurrentGameWithGame(SampleSaveGame& current, SampleSaveGame& newGame) {
    return newGame.GameData().HandsPlayed >= current.GameData().HandsPlayed;
}

// Only keeps the conflict and gives no answer, so it stays open until the test resolves it.
void SampleSaveManager::PresentConflictToUser(std::shared_ptr<SampleMainData> local,
                                              std::shared_ptr<SampleMainData> remote,
                                              const std::string& resolutionKey) {
    Presented.push_back({std::move(local), std::move(remote), resolutionKey});
}

namespace {

// One entry for each merge, in order: true if it followed the player's choice. It belongs to the
// services rather than to a game, so it outlasts the games that were merged.
struct MergeLog {
    std::mutex Mutex;
    std::vector<bool> Manual;
};

}  // namespace

// Empties the log as it reads it, so a second call returns only the merges made since the first.
std::vector<bool> SampleSaveGame::TakeMerges() {
    auto& log = Base::Services::Get<MergeLog>();
    const std::scoped_lock lock(log.Mutex);
    return std::exchange(log.Manual, {});
}

void SampleSaveGame::Merge(const AbstractMainData& other) {
    {
        // The inner block frees the lock before the merge itself runs, so a long merge does not
        // hold up other threads that log or read.
        auto& log = Base::Services::Get<MergeLog>();
        const std::scoped_lock lock(log.Mutex);
        log.Manual.push_back(ManualResolutionMerge);
    }
    SaveGameBase::Merge(other);
}

void RegisterSampleGame() {
    // This is the save system's function, found through the using directive; the economy's needs
    // its full name.
    RegisterTypes();
    Zarel::Config::RegisterTypes();
    Base::TypeRegistry::Instance().Add<SampleGameData, SampleLedger>();
    UseStaticConfig(R"({"Currency": {
        "Basic": {"InitialValue": 100, "ConfigSymbols": "$", "FormatString": "{0} coins",
                  "EventCoalescingLimits": {"level": {"minChange": 100}}},
        "Premium": {"ConfigSymbols": "*", "FormatString": "{0} gems", "Abbreviation": "prm", "Tapjoy": true}},
        "Inventory": {"DefaultItems": [{"id": "deck"}, {"id": "hint", "count": 3}]}})");
}

// Both arguments are pasted into the JSON as they are. The values must be a whole object, such as
// {"a": 1}. The extra codes follow the first code inside its list, so they must begin with a
// comma, as in ,{"id": "X"}.
std::shared_ptr<Zarel::Config::ConfigurationFile> UseSampleConfiguration(std::string_view values,
                                                                         std::string_view moreCodes) {
    return UseConfiguration(R"({"values": )" + std::string(values) + R"(,
        "inventory": [{"type": "generic", "id": "hint", "name": "Hint"}, {"type": "generic", "id": "deck", "name": "Deck"},
                      {"type": "generic", "id": "nameless", "name": ""}],
        "expirables": [{"type": "duration", "id": "boost", "name": "Boost"},
                       {"type": "duration", "id": "blink", "name": "Blink", "duration": 65}],
        "store": [{"type": "bundle", "id": "hints", "name": "Hints", "tags": "shop", "price": "$50",
                   "contents": {"inv": "hint"}}],
        "codes": [{"id": "WELCOME", "category": "press", "contents": {"Premium": 5, "inv": [{"id": "hint", "amt": 2}]}})" +
                            std::string(moreCodes) + "]}");
}

}  // namespace Testing
