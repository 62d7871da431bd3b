/*
 * Awards an item that the configuration defines, held here by its ID alone. The definition is
 * looked up anew on each use, so an entry can be built for an ID that the configuration lacks.
 * Granting and both display texts therefore each handle a null definition.
 */
#include "saving/awards/AwardEntryExpirable.h"

#include "config/ConfigurationFile.h"
#include "config/items/DurationItem.h"
#include "config/items/ExpirableItemDatabase.h"
#include "engine/core/Log.h"
#include "saving/economy/ExpirablesManager.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {
namespace {

// Gives null as well when there is no configuration file or when it holds no expirables, so
// callers need only one test.
std::shared_ptr<Config::ExpirableItem> Definition(const std::string& id) {
    const auto file = Config::ConfigurationFile::Instance();
    return file && file->Expirables ? file->Expirables->Get(id) : nullptr;
}

/// "45 sec", "5 min", "1:05", "2 hr", "2:05".
std::string DurationText(Base::TimeSpan duration) {
    // Integer division drops fractions of a second, so 59.9 seconds shows as "59 sec".
    const std::int64_t seconds = duration.Ticks() / Base::TimeSpan::TicksPerSecond;
    const auto twoDigits = [](std::int64_t part) { return (part < 10 ? "0" : "") + std::to_string(part); };
    if (seconds < 60)
        return std::to_string(seconds) + " sec";
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60)
        return seconds % 60 == 0 ? std::to_string(minutes) + " min"
                                 : std::to_string(minutes) + ":" + twoDigits(seconds % 60);
    const std::int64_t hours = minutes / 60;
    // From one hour on, the leftover seconds are dropped: 7,535 seconds are 125 whole minutes,
    // which gives 2 hours and 5 minutes, "2:05".
    return minutes % 60 == 0 ? std::to_string(hours) + " hr" : std::to_string(hours) + ":" + twoDigits(minutes % 60);
}

}  // namespace

void AwardEntryExpirable::Describe(Base::TypeBuilder<AwardEntryExpirable>& type) {
    Saved<AwardEntry>(type).Field("ExpirableItemID", &AwardEntryExpirable::ExpirableItemID);
}

AwardEntryExpirable::AwardEntryExpirable() : AwardEntry("Award.Expirable.<Unset>", 1) {}

// The base is initialised first, so the name is joined from the parameter before the member moves
// it away.
AwardEntryExpirable::AwardEntryExpirable(std::string expirableItem)
    : AwardEntry("Award.Expirable." + expirableItem, 1), ExpirableItemID(std::move(expirableItem)) {}

void AwardEntryExpirable::Apply(ISaveGameBase& saveGame, std::string_view /*source*/) const {
    if (const auto item = Definition(ExpirableItemID))
        saveGame.Expirables().PurchaseInGame(*item);
    else
        Motor::Log::Warning("No expirable item " + ExpirableItemID + " is defined, so it cannot be awarded");
}

std::optional<std::string> AwardEntryExpirable::GetDisplayString() const {
    const auto item = Definition(ExpirableItemID);
    return item ? std::optional(item->Name) : std::nullopt;
}

void AwardEntryExpirable::AddToDictionary(Base::Dictionary& dict) const {
    AppendToList(dict, "exp", ExpirableItemID);
}

// Returns this same object with its amount unchanged, not a sum. It must already be owned by a
// shared_ptr for shared_from_this to work.
AwardEntryPtr AwardEntryExpirable::Combine(const AwardEntry& other) {
    const auto* same = dynamic_cast<const AwardEntryExpirable*>(&other);
    return same && same->ExpirableItemID == ExpirableItemID ? shared_from_this() : nullptr;
}

// The cast gives null both for an undefined item and for one without a duration, and either yields
// an empty text.
std::string AwardEntryExpirable::QuantityDisplay() const {
    const auto item = std::dynamic_pointer_cast<Config::DurationItem>(Definition(ExpirableItemID));
    return item ? DurationText(item->Duration) : std::string();
}

}  // namespace Zarel::Saving
