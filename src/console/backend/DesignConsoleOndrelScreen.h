#pragma once

#include "console/window/DesignConsoleScreen.h"

namespace Zarel::Util::DesignConsole {

/// Points the backend client at its test host or its production host, and leads to the ads.
class DesignConsoleOndrelScreen : public DesignConsoleScreen {
public:
    DesignConsoleOndrelScreen();

    /// Whether the preference picks the test host.
    static bool UsingTestHost();
    /// Stores the choice and starts the request parameters afresh, since the other host knows nothing of them.
    static void SetUsingTestHost(bool test);
};

}  // namespace Zarel::Util::DesignConsole
