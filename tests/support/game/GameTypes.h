#pragma once

namespace Testing {

/// Registers the game's types and those of the framework, content, UI and saved-data layers below it: what the game's
/// own tests load. The program registers the game data's, the backend's and the ads' types as well.
void RegisterGameTypes();

}  // namespace Testing
