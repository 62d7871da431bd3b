#pragma once

namespace Testing {

/// Registers the game's types and those of the layers between it and the engine, as the program does at start.
void RegisterGameTypes();

}  // namespace Testing
