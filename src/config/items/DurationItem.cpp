/*
 * Extends an expirable item with a Duration read from its dictionary entry.
 */
#include "config/items/DurationItem.h"

#include "base/Reflection.h"
#include "foundation/collections/DictionaryExtensions.h"

namespace Zarel::Config {

void DurationItem::Describe(Base::TypeBuilder<DurationItem>& type) {
    type.Extends<ExpirableItem>();
}

// The duration is in whole seconds, and the fallback of 86400 is one day (24 * 60 * 60).
DurationItem::DurationItem(const Base::Dictionary& dict, int sortOrder)
    : ExpirableItem(dict, sortOrder),
      Duration(Base::TimeSpan::FromSeconds(Util::DictionaryExtensions::Get<int>(dict, "duration", 86400))) {}

}  // namespace Zarel::Config
