#pragma once

#include "console/window/DesignConsoleScreen.h"

namespace Zarel::DesignConsole {

/// The testers' switches of the game's reminders. Its rows are made when it is pushed.
class DesignConsoleNotificationsScreen : public Util::DesignConsole::DesignConsoleScreen {
public:
    void OnPush() override;
};

}  // namespace Zarel::DesignConsole
