#pragma once

/// Connects the design console to the framework's start-up and to the game: the switch and the log collector are
/// restored at start-up, the game's root screen is installed, and the logo's taps flip the switch.
void ConnectDesignConsole();
