/*
 * An award of some amount of a single inventory item, which merges with other awards of that item.
 */
#pragma once

#include "saving/awards/AwardEntry.h"

namespace Zarel::Saving {

class AwardEntryInventory : public AwardEntry {
public:
    static void Describe(Base::TypeBuilder<AwardEntryInventory>& type);

    AwardEntryInventory();
    AwardEntryInventory(std::string inventoryItem, int amount);

    std::string ItemID;

    void Apply(ISaveGameBase& saveGame, std::string_view source) const override;
    std::optional<std::string> GetDisplayString() const override;
    void AddToDictionary(Base::Dictionary& dict) const override;
    AwardEntryPtr Combine(const AwardEntry& other) override;
    // Currency entries use their configured sort order plus 100, so those below 100 get a smaller
    // number than this.
    int DisplayOrder() const override { return 200; }
};

}  // namespace Zarel::Saving
