#pragma once

#include "base/time/TimeSpan.h"
#include "config/items/ExpirableItem.h"

namespace Zarel::Config {

/// Lasts a fixed time: a day, unless its definition says otherwise.
class DurationItem : public ExpirableItem {
public:
    static void Describe(Base::TypeBuilder<DurationItem>& type);

    DurationItem(const Base::Dictionary& dict, int sortOrder);

    Base::TimeSpan Duration;

    Base::DateTime CalculateExpirationDate(Base::DateTime startDate) const override { return startDate + Duration; }
};

}  // namespace Zarel::Config
