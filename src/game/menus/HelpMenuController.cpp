/*
 * Registers the help screen as a `MenuController` that templates can construct.
 */
#include "game/menus/HelpMenuController.h"

#include "base/Reflection.h"

void HelpMenuController::Describe(Base::TypeBuilder<HelpMenuController>& type) {
    type.Extends<MenuController>().Constructible(Base::Audience::Templates);
}
