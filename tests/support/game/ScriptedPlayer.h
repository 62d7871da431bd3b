#pragma once

#include "game/rules/CardList.h"
#include "support/ui/Finger.h"

class CardView;
class GameController;

namespace Testing {

/// Plays at the table that is on screen, by injected touches alone. A move that does not come off raises
/// `InvalidOperationError`.
class ScriptedPlayer {
public:
    enum class Move { Pass, Play, DismissScorecard, None };

    explicit ScriptedPlayer(World& world) : world(world), finger(world) {}

    bool Impatient = false;     ///< Taps the felt to skip, instead of watching.
    float FrameSeconds = 0.1f;  ///< The length of the frames in which it waits.

    /// The one that is active.
    GameController& Table() const;
    CardView& ViewOf(Card card) const;

    /// Waits until the table has come to rest, and says what it then wants. `None` is for a table that has left.
    Move AwaitMove();

    /// A point of the card that its neighbours leave uncovered.
    Finger::Spot GripOf(Card card) const;
    /// Out of the hand, whatever comes of it.
    void DragUp(Card card);
    /// The active object at that path below the table.
    void Tap(std::string_view path);

    void Pass(const CardList& cards);
    void Play(Card card);

    /// Makes the move that is due, with the cards that a hint would show, and says which it was.
    Move MakeMove();
    /// Up to the scorecard, which stays up, or to the end of the game.
    void PlayHand();
    /// Until the table has left for the game-over screen.
    void PlayGame();

private:
    World& world;
    Finger finger;
};

}  // namespace Testing
