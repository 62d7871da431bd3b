#pragma once

#include "support/engine/World.h"

namespace Testing {

/// Plays by injected touches, which take the same way as a player's: `Finger(world).Tap(button.Object())`. Each move
/// steps the world until it has been delivered.
class Finger {
public:
    /// A point of the world as the main camera sees it, or the middle of an object: of its layout rectangle, else of
    /// its collider, else its origin.
    struct Spot : Motor::Vector2 {
        Spot(float x, float y) : Motor::Vector2(x, y) {}
        Spot(Motor::Vector2 point) : Motor::Vector2(point) {}
        Spot(const Motor::SceneObject& object);
        Spot(const Motor::Component& component) : Spot(component.Object()) {}
    };

    explicit Finger(World& world, int id = 0) : world(world), id(id) {}

    Finger& Press(Spot spot);
    /// In even steps, one to a frame.
    Finger& MoveTo(Spot spot, float seconds = World::FrameSeconds);
    Finger& Hold(float seconds);
    void Lift();

    void Tap(Spot spot) { Press(spot).Lift(); }
    /// Comes to rest before it lifts.
    void Drag(Spot from, Spot to) { Press(from).MoveTo(to, 0.2f).Hold(0.5f).Lift(); }
    /// Lifts at full speed.
    void Flick(Spot from, Spot to) { Press(from).MoveTo(to, 0.05f).Lift(); }

private:
    World& world;
    int id;
    Motor::Vector2 pixel;
};

}  // namespace Testing
