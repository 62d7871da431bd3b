// The parts of the economy that the store and the goods it sells call, for as long as the save system has not defined
// them. Award dictionaries read as empty bundles; everything that would touch a balance, a count or a date raises, so a
// test that reaches the economy fails loudly instead of proving a stand-in. Delete this file once the save system
// defines these, or the program will not link.

#include "base/Errors.h"
#include "saving/awards/AwardDataParser.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/economy/ExpirablesManager.h"
#include "saving/ledger/TransactionData.h"

namespace Zarel::Saving {
namespace {

[[noreturn]] void NotBuilt(std::string_view what) {
    throw Base::InvalidOperationError(std::string(what) + " is not part of these tests");
}

}  // namespace

AwardDataParser& AwardDataParser::Instance() {
    static AwardDataParser parser;
    return parser;
}

std::optional<AwardData> AwardDataParser::ConstructFromDictionary(const Base::Dictionary* awardsObj,
                                                                  Util::EvaluatorVariables*) const {
    return awardsObj ? std::optional(AwardData()) : std::nullopt;
}

void AwardData::Add(AwardEntryPtr) {
    NotBuilt("Adding an award");
}

const AwardEntryInventory* AwardData::GetInventory(std::string_view) const {
    return nullptr;
}

const AwardEntryExpirable* AwardData::GetExpirable(std::string_view) const {
    return nullptr;
}

bool AwardData::IsValid(const ISaveGameBase&) const {
    NotBuilt("Validating an award");
}

bool AwardData::ApplyAwards(ISaveGameBase&, std::string_view) const {
    NotBuilt("Applying an award");
}

AwardEntryPtr AwardEntry::GetEntryForTransaction(ISaveGameBase*) {
    NotBuilt("An award entry");
}

void AwardEntry::AddToContext(Util::EvaluatorVariables&) const {
    NotBuilt("An award entry");
}

std::string AwardEntry::QuantityDisplay() const {
    NotBuilt("An award entry");
}

bool AwardEntry::Validate() {
    NotBuilt("An award entry");
}

void AwardEntryInventory::Apply(ISaveGameBase&, std::string_view) const {
    NotBuilt("An inventory award");
}

std::optional<std::string> AwardEntryInventory::GetDisplayString() const {
    NotBuilt("An inventory award");
}

void AwardEntryInventory::AddToDictionary(Base::Dictionary&) const {
    NotBuilt("An inventory award");
}

AwardEntryPtr AwardEntryInventory::Combine(const AwardEntry&) {
    NotBuilt("An inventory award");
}

Currency& CurrencyManager::GetCurrency(CurrencyType) {
    NotBuilt("A currency");
}

int Currency::Balance() const {
    NotBuilt("A balance");
}

bool Currency::Spend(int, std::string_view) {
    NotBuilt("Spending");
}

Base::DateTime ExpirablesManager::GetExpirationDate(const Config::ExpirableItem&) const {
    NotBuilt("An expiry date");
}

void TransactionData::SetContents(const AwardData&) {
    NotBuilt("A transaction");
}

}  // namespace Zarel::Saving
