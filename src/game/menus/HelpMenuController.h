#pragma once

#include "game/menus/MenuController.h"

/// The help screen, which the settings screen knows by its class.
class HelpMenuController final : public MenuController {
public:
    static void Describe(Base::TypeBuilder<HelpMenuController>& type);
};
