#pragma once

#include "config/items/ItemDatabase.h"
#include "config/items/PromoCode.h"

namespace Zarel::Config {

/// Every entry is a code, whatever its type. Look codes up in lower case.
class PromoCodeDatabase : public ItemDatabase<PromoCode> {
protected:
    std::shared_ptr<PromoCode> MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                        ConfigurationFile& config) override;
};

}  // namespace Zarel::Config
