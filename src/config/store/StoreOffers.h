#pragma once

#include "base/Variant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zarel::Saving {
class ISaveGameBase;
}

namespace Zarel::Config {

class StoreItem;
class StoreItemBundle;

/// Which store entries sell an item. It reads the store of the file in force, and finds nothing without one.
class StoreOffers {
public:
    using BundleTest = std::function<bool(const StoreItemBundle&)>;

    /// Takes the definition's "storeItems", raising `CastError` for one that is no text. If there is no such key, the
    /// bundles that pass the test are taken at the first use.
    StoreOffers(const Base::Dictionary& definition, BundleTest sellsItem);

    const std::vector<std::string>& IDs() const;

    std::shared_ptr<StoreItem> Nearest(int index) const;
    std::shared_ptr<StoreItem> FirstBundle() const;
    std::shared_ptr<StoreItem> FirstAvailableBundle(Saving::ISaveGameBase* saveGame) const;

private:
    std::shared_ptr<StoreItem> FindBundle(const BundleTest& wanted) const;

    BundleTest sellsItem;
    mutable std::vector<std::string> ids;
    mutable bool known = false;
};

}  // namespace Zarel::Config
