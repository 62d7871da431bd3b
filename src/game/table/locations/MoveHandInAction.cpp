/*
 * Animates a hand's position and box size together as four channels, and lays out its cards again
 * at every step. Both ends of the slide are worked out once, at construction, from the hand's
 * state at that moment.
 */
#include "game/table/locations/MoveHandInAction.h"

#include "engine/scene/Transform.h"
#include "ui/layout/SizeBehavior.h"

namespace Ui = Zarel::Ui;

namespace {

// A unit vector that points from the table towards the hand's own edge.
Motor::Vector2 Outwards(PlayerHandLocation::HandSide side) {
    using enum PlayerHandLocation::HandSide;
    switch (side) {
    case Bottom: return {0, -1};
    case Left: return {-1, 0};
    case Top: return {0, 1};
    case Right: return {1, 0};
    }
    return {};
}

/// The hand's x and y, and its box's width and height.
Ui::BezierAction::Channels SlideOf(const PlayerHandLocation& hand, float distance, float widenAmount) {
    const Motor::Vector2 position = hand.GetTransform().Position();
    const Motor::Vector2 size = hand.GetComponent<Ui::SizeBehavior>()->Size();
    const Motor::Vector2 outwards = Outwards(hand.Side);
    // Swapping x and y turns outwards into the hand's run: Left gives (-1, 0), so along is (0, 1)
    // and only the height grows.
    const Motor::Vector2 along = glm::abs(Motor::Vector2(outwards.y, outwards.x));
    return Ui::BezierAction::ChannelsOf(
        {Motor::Vector4(position + outwards * distance, size - along * widenAmount), Motor::Vector4(position, size)});
}

}  // namespace

MoveHandInAction::MoveHandInAction(float duration, PlayerHandLocation& hand, float distance, float widenAmount)
    : Tween(hand, duration, SlideOf(hand, distance, widenAmount)) {}

void MoveHandInAction::ApplyTo(PlayerHandLocation& hand, Values values) {
    hand.GetTransform().SetPosition({values[0], values[1], 0});
    hand.GetComponent<Ui::SizeBehavior>()->SetSize({values[2], values[3]});
    // Comes last, because the cards' places are computed from the position and size just set.
    hand.MoveCardsIntoPlace();
}
