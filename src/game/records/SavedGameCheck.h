#pragma once

class HeartsGame;

/// Raises `FormatError` unless a game that came from a file is one that can be shown, counted and played on.
void CheckSavedGame(const HeartsGame& game);
