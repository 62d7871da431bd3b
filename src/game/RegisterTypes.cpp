/*
 * Enters the game's own classes in the shared type registry, after the menus have entered theirs
 * through a function of their own. It has to run before anything looks one of these types up by
 * reflection, such as a scene or a saved file that names it. The types are template arguments: a
 * class that is renamed or removed stops the build here, whereas a new one that is left out
 * compiles without complaint and is simply not registered by this function.
 */
#include "game/RegisterTypes.h"

#include "base/Reflection.h"
#include "game/menus/RegisterTypes.h"
#include "game/players/EasyPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"
#include "game/table/AvatarController.h"
#include "game/table/AvatarCreator.h"
#include "game/table/BackdropCover.h"
#include "game/table/DealController.h"
#include "game/table/GameActionRunner.h"
#include "game/table/GameAdController.h"
#include "game/table/GameController.h"
#include "game/table/PassCardHolder.h"
#include "game/table/PassController.h"
#include "game/table/PlayController.h"
#include "game/table/Portrait.h"
#include "game/table/ScorecardController.h"
#include "game/table/ShootTheMoonController.h"
#include "game/table/TurnPrompt.h"
#include "game/table/cards/CardController.h"
#include "game/table/cards/Theme.h"
#include "game/table/input/AnimationSkipper.h"
#include "game/table/input/CardInput.h"
#include "game/table/input/TapCardInputHandler.h"
#include "game/table/locations/DealToLocation.h"
#include "game/table/locations/FloatingCardLocation.h"
#include "game/table/locations/HumanPlayerHandLocation.h"
#include "game/table/locations/PlayLocation.h"
#include "game/table/locations/TakeTrickLocation.h"

void RegisterGameTypes() {
    RegisterMenuTypes();

    auto& registry = Base::TypeRegistry::Instance();
    registry.Add<CardList, GameRules, HeartsGame, Stats>();
    // `PlayerSuit` is nested in `MediumPlayer` and has an entry of its own beside it.
    registry.Add<EasyPlayer, MediumPlayer, MediumPlayer::PlayerSuit, HardPlayer, HumanPlayer>();
    registry.Add<CardController, CardView, Theme>();
    registry.Add<CardLocation, SingleCardLocation, DealToLocation, PlayLocation, TakeTrickLocation>();
    registry.Add<PlayerHandLocation, HumanPlayerHandLocation, FloatingCardLocation>();
    registry.Add<AnimationSkipper, CardInput, DragCardInputHandler, TapCardInputHandler>();
    registry.Add<AvatarController, Portrait, ShootTheMoonController, ScorecardController>();
    registry.Add<GameController, GameActionRunner, GameAdController, AvatarCreator, BackdropCover>();
    registry.Add<DealController, PassController, PassCardHolder, PlayController, TurnPrompt>();
}
