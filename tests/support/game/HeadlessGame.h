#pragma once

#include "game/rules/HeartsGame.h"

namespace Testing {

enum class Level { Easy, Medium, Hard };
using Opponents = std::array<Level, SeatCount - 1>;

std::shared_ptr<Player> MakeOpponent(HeartsGame& game, Level level);

/// A real game without a table or frames, in which the human does whatever the hints say.
class HeadlessGame {
public:
    /// A new game, dealt but with none of its queued steps run.
    HeadlessGame(Zarel::Ui::ActionRunner& runner, GameRules rules, Opponents opponents);
    /// Resumes a game that has been loaded.
    HeadlessGame(Zarel::Ui::ActionRunner& runner, std::shared_ptr<HeartsGame> loaded);

    HeartsGame& operator*() const { return *game; }
    HeartsGame* operator->() const { return game.get(); }

    /// Runs the queued steps, up to the human's move or the end of the hand.
    void RunOpponents();
    /// The same if steps are queued. Otherwise it first makes the human's move, or between hands deals the next.
    void Advance();
    /// Up to the end of a hand: the next one, if it stands between hands.
    void PlayHand();
    void PlayToEnd();

private:
    bool InAHand() const;

    std::shared_ptr<HeartsGame> game;
};

}  // namespace Testing
