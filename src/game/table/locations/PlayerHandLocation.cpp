/*
 * Lays a hand out inside its box, along any of the four sides, as a straight row or an arc.
 * Sorting comes before placing, since a card's index decides its fraction along the hand, and that
 * fraction drives position, arc and tilt alike. The box is read afresh for every card, so resizing
 * it and laying out again is enough to reshape the hand.
 */
#include "game/table/locations/PlayerHandLocation.h"

#include "base/Reflection.h"
#include "engine/scene/Transform.h"
#include "game/table/cards/CardController.h"
#include "ui/actions/LazyAction.h"
#include "ui/layout/SizeBehavior.h"

#include <algorithm>
#include <cmath>

namespace Ui = Zarel::Ui;

namespace {

/// One axis of a hand's box, as its owner sees it: a length that runs against the world's axis is negative.
struct BoxAxis {
    float Length;
    float Origin;
    // The share of the length that lies before the origin: 0.5 puts the origin in the middle.
    float Anchor;
};

/// Where the middles of the first and the last card are along the hand.
struct Spread {
    float Start;
    float Span;
    float ArcRatio;  ///< How much of the box's depth the arc takes.
};

// Half a card is kept free at each end. Length 10, width 1, origin 0 and anchor 0.5 give a span of
// 9 from -4.5; with length -10 it runs from 4.5 down to -4.5.
Spread SpreadAlong(const BoxAxis& run, float cardWidth, float maxSpan) {
    const float span = run.Length - (run.Length < 0 ? -cardWidth : cardWidth);
    const float start = run.Origin - span * run.Anchor;
    if (std::abs(span) <= maxSpan)
        return {start, span, run.Length == 0 ? 0 : span / run.Length};

    // Too few cards to fill the box close up around the same middle. With a maxSpan of 4, the span
    // of 9 from -4.5 becomes 4 from -2, and the arc flattens to 4/9.
    const float closedUp = std::copysign(maxSpan, span);
    return {start + (span - closedUp) / 2, closedUp, closedUp / span};
}

}  // namespace

void Describe(Base::TypeBuilder<PlayerHandLocation::HandSide>& type) {
    type.Enumerators({"Bottom", "Left", "Top", "Right"});
}

void PlayerHandLocation::Describe(Base::TypeBuilder<PlayerHandLocation>& type) {
    using Base::Audience;
    type.Extends<CardLocation>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("FaceDown", &PlayerHandLocation::FaceDown)
        .Field("Side", &PlayerHandLocation::Side)
        .Field("FanCardsIntoArc", &PlayerHandLocation::FanCardsIntoArc)
        .Field("SortCards", &PlayerHandLocation::SortCards);
}

// Has to run before the first layout, which uses both values. The width is copied once, while the
// box stays live.
void PlayerHandLocation::Start() {
    myBox = GetComponent<Ui::SizeBehavior>();
    cardWidth = CardController->cardXHit;
}

void PlayerHandLocation::Sort() {
    std::ranges::sort(cards, {}, &CardView::Card);
}

void PlayerHandLocation::MoveCardsIntoPlace() {
    if (SortCards)
        Sort();
    CardLocation::MoveCardsIntoPlace();
}

Ui::ActionPtr PlayerHandLocation::AnimateCardsIntoPlaceImmediate() {
    // The sorting and the moves wait until the action's turn comes, so they go by the cards held
    // then and not by those held when it was queued.
    const auto layOut = [this] {
        if (SortCards)
            Sort();
        return CardLocation::AnimateCardsIntoPlaceImmediate();
    };
    return Ui::Lazy({this, layOut});
}

Motor::Vector3 PlayerHandLocation::GetPositionForCard(const Slot& slot) const {
    using enum HandSide;
    const auto axis = [this](int index, bool reversed) {
        const float length = myBox->Size()[index];
        return BoxAxis{reversed ? -length : length, GetTransform().Position()[index], myBox->Anchor[index]};
    };
    const int along = Side == Left || Side == Right ? 1 : 0;
    const int across = 1 - along;
    // Seen from their owners, Top and Left hands run against the world's axis, hence the negative
    // length.
    const BoxAxis run = axis(along, Side == Top || Side == Left);
    const BoxAxis depth = axis(across, Side == Top || Side == Right);

    // Gaps never grow wider than MaxXDistance, scaled to the world: 13 cards span at most 12 of
    // them.
    const float maxSpan = static_cast<float>(GapCount()) * MaxXDistance * GetTransform().WorldScale()[along];
    const Spread spread = SpreadAlong(run, cardWidth, maxSpan);
    const float fraction = FractionAlong(slot);
    const float arc = spread.ArcRatio * depth.Length;

    Motor::Vector3 position;
    position[along] = spread.Start + fraction * spread.Span;
    // The sine is 0 at both ends and 1 in the middle. A depth of 2 with an arc of 1 puts the end
    // cards 0.5 and the middle one 1.5 from the origin.
    position[across] = FanCardsIntoArc ? depth.Origin + (depth.Length - arc) / 2 + std::sin(Motor::Pi * fraction) * arc
                                       : depth.Origin + depth.Length * (0.5f - depth.Anchor);
    return position;
}

Motor::Quaternion PlayerHandLocation::GetRotationForCard(const Slot& slot) const {
    const float upright = 90 * static_cast<float>(Side);
    // The first card leans by half of AngleRange, the middle one not at all, and the last by half
    // the other way.
    const float tilt = FanCardsIntoArc ? AngleRange * (0.5f - FractionAlong(slot)) : 0;
    // Turning a card over mirrors its tilt, so the sign is swapped to keep the fan's shape.
    return FaceDown ? Motor::FromEuler(0, 180, upright - tilt) : Motor::FromEuler(0, 0, upright + tilt);
}

// A single card lies like the middle one of three.

int PlayerHandLocation::GapCount() const {
    return CardCount() == 1 ? 2 : CardCount() - 1;
}

float PlayerHandLocation::FractionAlong(const Slot& slot) const {
    // A lone card gets the 1/2 that index 1 of three would get.
    return CardCount() == 1 ? 0.5f : static_cast<float>(slot.Index) / static_cast<float>(GapCount());
}
