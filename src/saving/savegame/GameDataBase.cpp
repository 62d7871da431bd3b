#include "saving/savegame/GameDataBase.h"

#include "base/crypto/SecureRandom.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {

void GameDataBase::Describe(Base::TypeBuilder<GameDataBase>& type) {
    // A game that holds nothing but its identifier is still a fresh one.
    Saved(type).Field("SaveID", &GameDataBase::SaveID).Mark(IgnoreNonTrivialValue());
    type.Field("Expirables", &GameDataBase::Expirables)
        .Field("Inventory", &GameDataBase::Inventory)
        .Field("Currency", &GameDataBase::Currency);
}

GameDataBase::GameDataBase() : SaveID(Base::NewGuid()) {}

}  // namespace Zarel::Saving
