#pragma once

#include "base/time/DateTime.h"
#include "config/items/Item.h"

namespace Zarel::Saving {
class AwardData;
}

namespace Zarel::Config {

/// A code that can be redeemed without asking the backend. Its ID is the code, in lower case.
class PromoCode : public Item {
public:
    static void Describe(Base::TypeBuilder<PromoCode>& type);

    PromoCode(const Base::Dictionary& dict, int sortOrder);

    /// A date that is left out sets no limit; one that cannot be read makes a code that never works.
    Base::DateTime ActivationDate;
    Base::DateTime ExpirationDate;
    std::string Category;

    /// Never null. Its amounts are evaluated at the first call, without a save game.
    const std::shared_ptr<Saving::AwardData>& Award() const;

private:
    mutable Base::DictionaryPtr awardDict;
    mutable std::shared_ptr<Saving::AwardData> constructedAward;
};

}  // namespace Zarel::Config
