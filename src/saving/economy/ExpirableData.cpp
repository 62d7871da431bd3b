/*
 * Stores an expiry date for each item id and disregards dates that have passed when saves are
 * compared or checked for content. Clean and DiffersFrom share one filter, but Clean replaces the
 * stored dates while DiffersFrom works on copies.
 */
#include "saving/economy/ExpirableData.h"

#include "config/ConfigurationFile.h"
#include "config/items/ExpirableItemDatabase.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/time/GameTime.h"
#include "saving/serializer/Saved.h"

#include <algorithm>

namespace Zarel::Saving {

void ExpirableData::Describe(Base::TypeBuilder<ExpirableData>& type) {
    Saved(type).Field("ExpirationDates", &ExpirableData::ExpirationDates);
}

Base::DateTime ExpirableData::Now() {
    return Util::GameTime::Now().ToUniversalTime();
}

ExpirableData::Dates ExpirableData::Cleaned(Base::DateTime now, const Dates& dates) {
    Dates running;
    for (const auto& [id, date] : dates)
        if (date >= now)
            running.Set(id, date);
    return running;
}

Base::DateTime ExpirableData::GetExpirationDate(std::string_view id) const {
    const Base::DateTime* date = ExpirationDates.Find(id);
    return date ? *date : Base::DateTime::MinValue();
}

void ExpirableData::SetExpirationDate(std::string_view id, Base::DateTime expiration, ISaveGameBase* game) {
    // Stored before the checks below, so the date holds even if there is nobody to announce it. It
    // may differ slightly from the argument, because it is first brought to the nearest property
    // list date.
    ExpirationDates.Set(std::string(id), Util::PropertyList::NearestPListDateTime(expiration));
    const auto file = Config::ConfigurationFile::Instance();
    if (!game || !file || !file->Expirables)
        return;
    if (const auto item = file->Expirables->Get(id))
        item->UpdateExpirationDate(*game);
}

void ExpirableData::Clean() {
    ExpirationDates = Cleaned(Now(), ExpirationDates);
}

bool ExpirableData::DiffersFrom(const ReflectionSerializable& other) const {
    const auto* dates = dynamic_cast<const ExpirableData*>(&other);
    // The cast also accepts derived classes, so the exact types are compared as well.
    if (!dates || typeid(*dates) != typeid(*this))
        return true;
    // One time for both sides, so that a date running out during the comparison cannot count on
    // one side only.
    const Base::DateTime now = Now();
    const Dates mine = Cleaned(now, ExpirationDates);
    const Dates theirs = Cleaned(now, dates->ExpirationDates);
    // Ids are unique, so with equal sizes it is enough to find each of these entries in the other
    // table.
    return mine.size() != theirs.size() || std::ranges::any_of(mine, [&theirs](const auto& entry) {
               const Base::DateTime* date = theirs.Find(entry.first);
               return !date || *date != entry.second;
           });
}

bool ExpirableData::HasNontrivialData() const {
    const Base::DateTime now = Now();
    return std::ranges::any_of(ExpirationDates, [now](const auto& entry) { return entry.second >= now; });
}

// Expired dates are dropped and not treated as an error, so the data always passes.
bool ExpirableData::Validate() {
    Clean();
    return true;
}

std::string ExpirableData::ToString() const {
    std::string entries;
    for (const auto& [id, date] : ExpirationDates)
        entries.append(entries.empty() ? "" : ", ").append(id).append("=").append(date.ToString());
    return "[ExpirableData: {" + entries + "}]";
}

}  // namespace Zarel::Saving
