#pragma once

#include "saving/awards/AwardEntry.h"

namespace Zarel::Saving {

/// One period of a timed item.
class AwardEntryExpirable : public AwardEntry {
public:
    static void Describe(Base::TypeBuilder<AwardEntryExpirable>& type);

    AwardEntryExpirable();
    explicit AwardEntryExpirable(std::string expirableItem);

    std::string ExpirableItemID;

    /// Only warns if the configuration does not define the item.
    void Apply(ISaveGameBase& saveGame, std::string_view source) const override;
    std::optional<std::string> GetDisplayString() const override;
    void AddToDictionary(Base::Dictionary& dict) const override;
    AwardEntryPtr Combine(const AwardEntry& other) override;
    /// The duration: "45 sec", "1:05", "2 hr".
    std::string QuantityDisplay() const override;
};

}  // namespace Zarel::Saving
