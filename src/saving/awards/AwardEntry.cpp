/*
 * Gives the kinds of award entry their common parts: the key and amount, the checks on them, and
 * the rule that picks a kind for a saved tree. The constructor raises for an amount below 1, while
 * Validate logs the same fault and returns false.
 */
#include "saving/awards/AwardEntry.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "saving/awards/AwardEntryCurrency.h"
#include "saving/awards/AwardEntryExpirable.h"
#include "saving/awards/AwardEntryInventory.h"
#include "saving/awards/AwardEntryRealItem.h"
#include "saving/awards/AwardEntryTrustFund.h"
#include "saving/serializer/ReflectionDeserializer.h"
#include "saving/serializer/Saved.h"
#include "script/EvaluatorVariables.h"

namespace Zarel::Saving {

void AwardEntry::Describe(Base::TypeBuilder<AwardEntry>& type) {
    Saved(type).Field("Key", &AwardEntry::Key).Field("Amount", &AwardEntry::Amount);
}

void AwardEntry::RegisterCreationRule() {
    // Taken before SetDeserializer replaces it, so that the new rule can ask it first and go on
    // only when it makes nothing.
    const ReflectionSerialization::Deserializer earlier = ReflectionSerialization::GetDeserializer<AwardEntry>();
    ReflectionSerialization::SetDeserializer<AwardEntry>([earlier](const Base::Variant& tree) -> Base::Variant {
        if (earlier)
            if (Base::Variant made = earlier(tree); !made.IsNone())
                return made;
        const Base::DictionaryPtr keys = tree.AsDictionary();
        if (!keys)
            return {};
        // A trust fund is told first, since its members could be mistaken for those of other kinds.
        if (keys->Contains("Withdrawn"))
            return ReflectionDeserializer::DeserializeObject<AwardEntryTrustFund>(tree);
        if (keys->Contains("ExpirableItemID"))
            return ReflectionDeserializer::DeserializeObject<AwardEntryExpirable>(tree);
        if (keys->Contains("ItemID"))
            return ReflectionDeserializer::DeserializeObject<AwardEntryInventory>(tree);
        if (keys->Contains("VerificationCode"))
            return ReflectionDeserializer::DeserializeObject<AwardEntryRealItem>(tree);
        if (keys->Contains("Type"))
            return ReflectionDeserializer::DeserializeObject<AwardEntryCurrency>(tree);
        // None of the telling members is there, so the kind stays unknown and nothing is made.
        return {};
    });
}

AwardEntry::AwardEntry(std::string key, int amount) : Key(std::move(key)), Amount(amount) {
    if (amount < 1)
        throw Base::ArgumentError("Amount for award must be at least 1, but was " + std::to_string(amount));
}

// Works only for an entry that a shared_ptr owns; for any other, shared_from_this raises
// std::bad_weak_ptr.
AwardEntryPtr AwardEntry::GetEntryForTransaction(ISaveGameBase* /*saveGame*/) {
    return shared_from_this();
}

void AwardEntry::AddToContext(Util::EvaluatorVariables& context) const {
    context.SetVariable(Key, static_cast<double>(Amount));
}

std::string AwardEntry::QuantityDisplay() const {
    return std::to_string(Amount);
}

// A bad amount ends the check at once, so the inherited Validate runs only if the amount passes.
bool AwardEntry::Validate() {
    return Check(Amount >= 1, "Amount") && ReflectionSerializable::Validate();
}

bool AwardEntry::Check(bool holds, std::string_view member) const {
    if (!holds)
        AddValidationLog("Validation failed for member " + std::string(member) + " of " +
                         std::string(Base::ObjectRef::To(*this).GetType().ShortName()));
    return holds;
}

// Lets several entries write under one key. A missing key gets a new list, and so does a key whose
// value is no list; that value is then replaced.
void AwardEntry::AppendToList(Base::Dictionary& dict, std::string_view key, Base::Variant element) {
    Base::ListPtr list = dict.Contains(key) ? dict.At(key).AsList() : nullptr;
    if (!list) {
        list = std::make_shared<Base::List>();
        dict.Set(std::string(key), list);
    }
    list->push_back(std::move(element));
}

}  // namespace Zarel::Saving
