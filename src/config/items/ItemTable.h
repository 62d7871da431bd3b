#pragma once

#include "config/items/Item.h"

#include <functional>
#include <typeinfo>

namespace Zarel::Config {

/// Definitions by their ID, in the order the IDs first appeared.
using ItemTable = Base::OrderedMap<std::string, std::shared_ptr<Item>>;

using ItemMaker = std::function<std::shared_ptr<Item>(int index, const std::string& type, Base::Dictionary& dict)>;

/// Makes an item of each dictionary in the list, which may be null. One that cannot be made is logged and takes no
/// index; of two with one ID the later stays.
ItemTable ReadItemTable(const Base::ListPtr& definitions, const std::type_info& itemType, const ItemMaker& make);

}  // namespace Zarel::Config
