#pragma once

#include "game/players/HumanPlayer.h"
#include "support/game/Cards.h"
#include "support/game/HeadlessGame.h"
#include "ui/actions/ActionRunner.h"

namespace Testing {

/// A game that has been dealt and then halted, for a test to lay out as it likes. The opponent to the left has the
/// chosen avatar, and so its level and personality.
class Position {
public:
    Position(Zarel::Ui::ActionRunner& runner, GameRules rules = {}, int leftAvatar = 5) : Game(runner, rules) {
        const auto seat = [this](Level level, int avatar) {
            Game.AvatarsUsed.clear();
            for (int other = 0; other < std::ssize(Player::Names); ++other)
                if (other != avatar)
                    Game.AvatarsUsed.push_back(other);
            return MakeOpponent(Game, level);
        };
        Game.BeginGame({std::make_shared<HumanPlayer>(Game), seat(static_cast<Level>(leftAvatar / 3), leftAvatar),
                        seat(Level::Easy, 1), seat(Level::Easy, 0)});
        runner.RemoveAllActions();
    }

    Player& operator[](int seat) const { return *Game.Players[seat]; }

    /// It is that seat's turn, after these cards, some way into the hand.
    void SetTurn(int seat, std::string_view trick, int trickNumber = 5) {
        Game.CurrentPhase = HeartsGame::Phase::Play;
        Game.TrickNumber = trickNumber;
        Game.CurrentTrick = Cards(trick);
        Game.CurrentPlayerIndex = seat;
        Game.TrickLeaderIndex = SeatAfter(seat, SeatCount - Game.CurrentTrick.Count());
    }

    /// Plays a whole trick through the game, giving each seat its card first.
    void PlayTrick(int leader, std::string_view trick, int trickNumber = 5) {
        SetTurn(leader, "", trickNumber);
        for (const Card card : Cards(trick)) {
            Player& player = Game.CurrentPlayer();
            player.Hand = {card};
            if (player.IsHuman())
                Game.Human()->UserPlays(card);
            else
                Game.PlayerPlays(player, card);
            // The turn that this queued is the test's to take; the end of the hand may stay.
            if (Game.CurrentTrick.Count() < SeatCount)
                Game.ActionQueue->RemoveAllActions();
        }
    }

    HeartsGame Game;
};

}  // namespace Testing
