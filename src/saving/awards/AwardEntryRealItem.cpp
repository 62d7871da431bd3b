/*
 * Grants a prize by writing it to the save game's ledger rather than by changing a balance.
 * Applying it wraps the entry in award data, puts that into a transaction keyed by the
 * verification code, and hands the transaction over.
 */
#include "saving/awards/AwardEntryRealItem.h"

#include "foundation/time/GameTime.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/serializer/Saved.h"
#include "script/EvaluatorVariables.h"

namespace Zarel::Saving {

void AwardEntryRealItem::Describe(Base::TypeBuilder<AwardEntryRealItem>& type) {
    Saved<AwardEntry>(type)
        .Field("ID", &AwardEntryRealItem::ID)
        .Field("Name", &AwardEntryRealItem::Name)
        .Field("VerificationCode", &AwardEntryRealItem::VerificationCode);
}

AwardEntryRealItem::AwardEntryRealItem() : AwardEntry("Award.RealPrize.<Unset>", 1) {}

// The name is copied into the base's text before the member initialiser moves it, since bases are
// initialised first.
AwardEntryRealItem::AwardEntryRealItem(std::string id, std::string name, std::string verificationCode)
    : AwardEntry("Award.RealPrize." + name, 1), ID(std::move(id)), Name(std::move(name)),
      VerificationCode(std::move(verificationCode)) {}

void AwardEntryRealItem::Apply(ISaveGameBase& saveGame, std::string_view /*source*/) const {
    // Recorded under its verification code, so that the same prize is granted once.
    auto transaction = std::make_shared<TransactionData>(saveGame, VerificationCode, Util::GameTime::Now());
    AwardData prize;
    // The list shares this object instead of copying it, so the entry must be owned by a
    // shared_ptr. The cast is needed because Apply is const.
    prize.Entries.push_back(std::const_pointer_cast<AwardEntry>(shared_from_this()));
    transaction->SetContents(prize);
    saveGame.TransactionsBase().AddTransaction(std::move(transaction));
}

void AwardEntryRealItem::AddToContext(Util::EvaluatorVariables& context) const {
    context.SetVariable("Award.RealPrize", 1.0);
}

void AwardEntryRealItem::AddToDictionary(Base::Dictionary& dict) const {
    dict.Set("real", Base::Dictionary{{"id", ID}, {"name", Name}, {"verificationCode", VerificationCode}});
}

}  // namespace Zarel::Saving
