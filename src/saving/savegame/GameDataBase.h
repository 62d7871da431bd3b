#pragma once

#include "saving/economy/CurrencyData.h"
#include "saving/economy/ExpirableData.h"
#include "saving/economy/InventoryData.h"

namespace Zarel::Saving {

/// What a player has done in play. A game derives from it; of two copies that conflict, only one is kept.
class GameDataBase : public ReflectionSerializable {
public:
    static void Describe(Base::TypeBuilder<GameDataBase>& type);

    GameDataBase();

    std::string SaveID;  ///< Random, and no data worth keeping by itself.
    ExpirableData Expirables;
    InventoryData Inventory;
    CurrencyData Currency;
};

}  // namespace Zarel::Saving
