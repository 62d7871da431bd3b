#pragma once

#include "base/Services.h"

class CardList;
class HeartsGame;

/// The service that a `HeartsGame` tells of whatever counts towards statistics and achievements. This one keeps
/// nothing. The calls come in the middle of a play or of scoring, so they must not raise.
class GameRecorder {
public:
    static GameRecorder& Instance() { return Base::Services::Get<GameRecorder>(); }

    virtual ~GameRecorder() = default;

    virtual void StartGame() {}

    /// The thirteen cards that the human is going to play in the game's current hand, after the pass if there is one.
    virtual void HumanDealt(const HeartsGame&, const CardList& /*hand*/) {}

    /// In the game's current trick.
    virtual void HumanBrokeHearts(const HeartsGame&) {}

    /// Scores, totals and `PlayerOrder` are final.
    virtual void FinishHand(const HeartsGame&) {}

    /// Follows `FinishHand` when a game has been played to its end.
    virtual void FinishGame(const HeartsGame&) {}
};
