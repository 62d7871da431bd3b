/*
 * Builds, searches, checks, grants and describes a bundle of award entries. The typed Add methods
 * make an entry and pass it to Add, which first looks for one of the same key, while AddRange and
 * loading can leave duplicates and nulls in Entries. ApplyAwards asks IsValid first, and only then
 * lets the entries change the save game. GetOrderedDisplayableEntries supplies the texts, which
 * GetDisplayString and GetList join in different ways.
 */
#include "saving/awards/AwardData.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "foundation/json/JsonExtensions.h"
#include "saving/serializer/Saved.h"

#include <algorithm>

namespace Zarel::Saving {
namespace {

// dynamic_cast gives null for a null entry as well as for another kind, so the test is called only
// with a real entry of the wanted kind.
template <class Kind>
const Kind* FirstOf(const std::vector<AwardEntryPtr>& entries, const auto& fits) {
    for (const AwardEntryPtr& entry : entries)
        if (const auto* ofKind = dynamic_cast<const Kind*>(entry.get()); ofKind && fits(*ofKind))
            return ofKind;
    return nullptr;
}

/// Entries that could not be read are null, and match no key.
auto KeyIs(std::string_view key) {
    return [key](const AwardEntryPtr& entry) { return entry && entry->Key == key; };
}

std::string KindName(const AwardEntry& entry) {
    return std::string(Base::ObjectRef::To(entry).GetType().Name);
}

}  // namespace

void AwardData::Describe(Base::TypeBuilder<AwardData>& type) {
    Saved(type).Field("Entries", &AwardData::Entries);
}

AwardEntry& AwardData::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw Base::RangeError("No award entry " + std::to_string(index) + " among " + std::to_string(Count()));
    const AwardEntryPtr& entry = Entries[static_cast<std::size_t>(index)];
    if (!entry)
        throw Base::NullError("Award entry " + std::to_string(index) + " is of no known kind");
    return *entry;
}

// The key decides whether entries meet: with keys a and b present, a new a is combined into the
// first slot and a new c goes to the end. A combined entry thus keeps the place of the older one.
void AwardData::Add(AwardEntryPtr entry) {
    if (!entry || entry->Amount < 1)
        return;
    const auto same = std::ranges::find_if(Entries, KeyIs(entry->Key));
    if (same == Entries.end()) {
        Entries.push_back(std::move(entry));
        return;
    }
    // Entries that do not combine, as two prizes of one name, leave the first in place.
    if (AwardEntryPtr combined = (*same)->Combine(*entry))
        *same = std::move(combined);
}

// Goes past Add, so nulls and repeated keys are kept as they come. The span must not view this
// bundle's own Entries, since a vector cannot insert a range of itself.
AwardData& AwardData::AddRange(std::span<const AwardEntryPtr> entries) {
    Entries.insert(Entries.end(), entries.begin(), entries.end());
    return *this;
}

bool AwardData::Contains(const AwardEntry& entry) const {
    return std::ranges::find_if(Entries, KeyIs(entry.Key)) != Entries.end();
}

// Drops the first entry of that key, whatever its amount. A second one, as AddRange may leave,
// stays, so Contains can still be true afterwards.
bool AwardData::Remove(const AwardEntry& entry) {
    const auto found = std::ranges::find_if(Entries, KeyIs(entry.Key));
    if (found == Entries.end())
        return false;
    Entries.erase(found);
    return true;
}

AwardData& AwardData::AddCurrency(CurrencyType type, int amount) {
    // The test comes before the entry is made, because the AwardEntry constructor raises for an
    // amount below 1; here such an amount is simply ignored.
    if (amount > 0)
        Add(std::make_shared<AwardEntryCurrency>(type, amount));
    return *this;
}

AwardData& AwardData::AddInventory(std::string itemID, int amount) {
    if (amount > 0)
        Add(std::make_shared<AwardEntryInventory>(std::move(itemID), amount));
    return *this;
}

AwardData& AwardData::AddExpirable(std::string itemID) {
    Add(std::make_shared<AwardEntryExpirable>(std::move(itemID)));
    return *this;
}

AwardData& AwardData::AddRealItem(std::string id, std::string name, std::string verificationCode) {
    // The verification code may be empty; only the id and the name are required.
    if (!id.empty() && !name.empty())
        Add(std::make_shared<AwardEntryRealItem>(std::move(id), std::move(name), std::move(verificationCode)));
    return *this;
}

// Unlike the other typed Add methods, this raises for a bad amount instead of ignoring it, and
// does so before Entries is touched.
AwardData& AwardData::AddTrustFund(CurrencyType currency, int amount, int paidPerDay) {
    if (amount <= 0)
        throw Base::ArgumentError("Trust fund must have a positive total");
    if (paidPerDay <= 0)
        throw Base::ArgumentError("Trust fund must have a positive per day withdrawal limit");
    Add(std::make_shared<AwardEntryTrustFund>(currency, amount, paidPerDay));
    return *this;
}

const AwardEntryCurrency* AwardData::GetCurrency(CurrencyType type) const {
    return FirstOf<AwardEntryCurrency>(Entries, [type](const auto& entry) { return entry.Type == type; });
}

const AwardEntryTrustFund* AwardData::GetTrustFund(CurrencyType type) const {
    return FirstOf<AwardEntryTrustFund>(Entries, [type](const auto& entry) { return entry.Currency == type; });
}

const AwardEntryInventory* AwardData::GetInventory(std::string_view id) const {
    return FirstOf<AwardEntryInventory>(Entries, [id](const auto& entry) { return entry.ItemID == id; });
}

const AwardEntryExpirable* AwardData::GetExpirable(std::string_view id) const {
    return FirstOf<AwardEntryExpirable>(Entries, [id](const auto& entry) { return entry.ExpirableItemID == id; });
}

const AwardEntryRealItem* AwardData::GetRealItem() const {
    return FirstOf<AwardEntryRealItem>(Entries, [](const auto&) { return true; });
}

// An empty bundle is valid. Otherwise no entry may be null or AlwaysInvalid, and at least one must
// be Valid: Valid beside ConditionallyInvalid passes, ConditionallyInvalid alone does not.
bool AwardData::IsValid(const ISaveGameBase& saveGame) const {
    if (Entries.empty())
        return true;
    bool anyValid = false;
    for (const AwardEntryPtr& entry : Entries) {
        // What could not be read cannot be granted, and the bundle is granted whole or not at all.
        if (!entry)
            return false;
        const AwardEntry::Validity validity = entry->GetValidity(saveGame);
        if (validity == AwardEntry::Validity::AlwaysInvalid)
            return false;
        anyValid = anyValid || validity == AwardEntry::Validity::Valid;
    }
    return anyValid;
}

bool AwardData::ApplyAwards(ISaveGameBase& saveGame, std::string_view source) const {
    if (!IsValid(saveGame))
        return false;
    // A copy, so that an entry that changes this bundle as it applies cannot upset the walk.
    const std::vector<AwardEntryPtr> entries = Entries;
    // IsValid has refused null entries by now, so the loop needs no test of its own.
    for (const AwardEntryPtr& entry : entries)
        entry->Apply(saveGame, source);
    return true;
}

std::vector<std::string> AwardData::GetOrderedDisplayableEntries() const {
    std::vector<AwardEntryPtr> ordered;
    std::ranges::copy_if(Entries, std::back_inserter(ordered),
                         [](const AwardEntryPtr& entry) { return entry != nullptr; });
    // Nulls had to go first, since the comparison dereferences both sides. Equal display orders
    // fall back to the type name, and the stable sort keeps entries of one kind as they stand in
    // Entries.
    std::ranges::stable_sort(ordered, [](const AwardEntryPtr& a, const AwardEntryPtr& b) {
        const int orderA = a->DisplayOrder();
        const int orderB = b->DisplayOrder();
        return orderA != orderB ? orderA < orderB : KindName(*a) < KindName(*b);
    });
    std::vector<std::string> texts;
    for (const AwardEntryPtr& entry : ordered)
        if (std::optional<std::string> text = entry->GetDisplayString())
            texts.push_back(std::move(*text));
    return texts;
}

std::string AwardData::GetDisplayString(bool includeNothing) const {
    const std::vector<std::string> texts = GetOrderedDisplayableEntries();
    switch (texts.size()) {
    case 0: return includeNothing ? "Nothing" : "";
    case 1: return texts[0];
    case 2: return texts[0] + " and " + texts[1];
    default:
        std::string joined;
        // With A, B and C the loop writes "A", then ", B", and stops before the last text, which
        // the return adds to give "A, B, and C".
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            joined.append(i == 0 ? "" : ", ").append(texts[i]);
        return joined + ", and " + texts.back();
    }
}

std::string AwardData::GetList(std::string_view separator, bool includeNothing) const {
    const std::vector<std::string> texts = GetOrderedDisplayableEntries();
    if (texts.empty())
        return includeNothing ? "Nothing" : "";
    std::string joined = texts.front();
    // The separator goes in front of each text but the first, so A, B and C with "/" give "A/B/C".
    for (std::size_t i = 1; i < texts.size(); ++i)
        joined.append(separator).append(texts[i]);
    return joined;
}

void AwardData::AddToContext(Util::EvaluatorVariables& context) const {
    for (const AwardEntryPtr& entry : Entries)
        if (entry)
            entry->AddToContext(context);
}

Base::Dictionary AwardData::ToDictionary() const {
    Base::Dictionary dict;
    // An entry that could not be read is left out, as the parser leaves out what it cannot read.
    for (const AwardEntryPtr& entry : Entries)
        if (entry)
            entry->AddToDictionary(dict);
    return dict;
}

std::string AwardData::ToString() const {
    return Util::JsonExtensions::ToJson(ToDictionary());
}

}  // namespace Zarel::Saving
