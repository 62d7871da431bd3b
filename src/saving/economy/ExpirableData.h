#pragma once

#include "base/OrderedMap.h"
#include "base/time/DateTime.h"
#include "saving/serializer/ReflectionSerializable.h"

namespace Zarel::Saving {

class ISaveGameBase;

/// When the timed items that were bought in play run out. Dates that have passed count neither as a difference nor as
/// data worth keeping.
class ExpirableData : public ReflectionSerializable {
public:
    using Dates = Base::OrderedMap<std::string, Base::DateTime>;

    static void Describe(Base::TypeBuilder<ExpirableData>& type);

    /// The game clock in UTC.
    static Base::DateTime Now();

    /// The entries that are not before `now`.
    static Dates Cleaned(Base::DateTime now, const Dates& dates);

    Dates ExpirationDates;

    /// The earliest date there is, if the item has none.
    Base::DateTime GetExpirationDate(std::string_view id) const;

    /// Given a game, the item's definition announces the change.
    void SetExpirationDate(std::string_view id, Base::DateTime expiration, ISaveGameBase* game);

    void Clean();

    bool DiffersFrom(const ReflectionSerializable& other) const override;
    bool HasNontrivialData() const override;
    bool Validate() override;
    std::string ToString() const;
};

}  // namespace Zarel::Saving
