#include "game/RegisterTypes.h"

#include "base/Reflection.h"
#include "game/menus/RegisterTypes.h"
#include "game/players/EasyPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"

void RegisterGameTypes() {
    RegisterMenuTypes();

    auto& registry = Base::TypeRegistry::Instance();
    registry.Add<CardList, GameRules, HeartsGame, Stats>();
    registry.Add<EasyPlayer, MediumPlayer, MediumPlayer::PlayerSuit, HardPlayer, HumanPlayer>();
}
