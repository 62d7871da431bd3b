#pragma once

/// Makes the game's classes known to scenes, saved files and the rest of reflection.
void RegisterGameTypes();
