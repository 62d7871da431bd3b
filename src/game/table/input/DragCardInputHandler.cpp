/*
 * Follows a touch through two stages. At first the card under the finger has the focus, and
 * vertical movement pulls it a little way. Past the threshold it becomes `draggedCard`, and each
 * further move shifts it and asks the `Delegate` where it belongs. `LetGo` ends both stages, and
 * the delegate hears of the end only if a card was being dragged.
 */
#include "game/table/input/DragCardInputHandler.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "game/table/cards/CardController.h"
#include "game/table/locations/CardLocation.h"
#include "ui/touch/BrisvaleTouch.h"

using Zarel::Ui::BrisvaleTouch;

void DragCardInputHandler::Describe(Base::TypeBuilder<DragCardInputHandler>& type) {
    type.Extends<CardLocationInputHandler>().Constructible(Base::Audience::Templates);
}

void DragCardInputHandler::SetFocusedCard(Motor::Ref<CardView> card) {
    if (card == focusedCard)
        return;
    if (focusedCard) {
        focusedCard->SetFocused(false);
        focusedCard->SetShadowActive(false);
    }

    const bool ours = card && card->Location() && card->Location()->InputHandler() == this;
    focusedCard = ours ? card : nullptr;
    if (focusedCard) {
        focusedCard->SetFocused(true);
        focusedCard->SetShadowActive(true);
        focusedCard->Shadow->GetTransform().SetLocalPosition({});
        // Read after `SetFocused`, whose notification may already have lifted the card, so that
        // the lift does not count towards the drag threshold.
        focusedCardOriginalLocation = focusedCard->GetTransform().Position();
    }
}

void DragCardInputHandler::TouchBegan(CardController&, const BrisvaleTouch&, CardView& view) {
    SetFocusedCard(view);
}

void DragCardInputHandler::TouchMoved(CardController& controller, const BrisvaleTouch& touch) {
    const Motor::Vector2 delta = touch.Position() - touch.PreviousPosition();
    if (!draggedCard) {
        FocusUnder(controller, touch);
        if (focusedCard)
            PullFocusedCard(delta.y);
    }
    // Not an `else`: the move that starts a drag also carries the card along, as `PullFocusedCard`
    // leaves its own step out in that case.
    if (draggedCard)
        Drag(delta);
}

void DragCardInputHandler::FocusUnder(const CardController& controller, const BrisvaleTouch& touch) {
    SetFocusedCard(controller.HitTest(touch));
    // A quick pull takes the finger off the card within one frame.
    if (!focusedCard)
        SetFocusedCard(controller.HitTest(Motor::Vector3(touch.Position().x, touch.PreviousPosition().y, 0)));
}

void DragCardInputHandler::PullFocusedCard(float dy) {
    CardView& card = *focusedCard;
    const Motor::Vector3 position = card.GetTransform().Position();
    const Motor::Vector3 pulled = position + Motor::Vector3(0, dy, 0);
    // Measured from where the card was when it got the focus, up or down alike. A card 0.06 away
    // that moves 0.03 further stays focused at 0.09; another 0.03 makes 0.12, and the drag begins.
    const float distance = glm::distance(focusedCardOriginalLocation, pulled);
    if (distance <= StopSelectingFromAllCardsThreshold) {
        card.GetTransform().SetPosition(pulled);
        // The shadow moves out in step with the pull: half of its full offset at a distance of
        // 0.05, and all of it at the threshold, where `Drag` takes over without a jump.
        card.Shadow->GetTransform().SetLocalPosition(pulled * ShadowOffset * distance /
                                                     StopSelectingFromAllCardsThreshold);
        return;
    }

    // Losing the focus lowers the card and hides its shadow, and it is to keep both.
    SetFocusedCard(nullptr);
    card.SetShadowActive(true);
    // This position was read before the focus went, so it undoes the lowering.
    card.GetTransform().SetPosition(position);
    draggedCard = card;
    Delegate->DragBegan(card);
}

void DragCardInputHandler::Drag(Motor::Vector2 delta) {
    CardView& card = *draggedCard;
    const Motor::Vector3 position = card.GetTransform().Position() + Motor::Vector3(delta, 0);
    card.GetTransform().SetPosition(position);
    card.Shadow->GetTransform().SetLocalPosition(position * ShadowOffset);

    // Asked after the card has moved, so the delegate can judge by the new position.
    CardLocation& location = Delegate->GetDraggedCardLocation(card);
    // `SetLocation` closes its own group inside this one, where its `AfterLast` has no effect. If
    // no other group is open, the layout is thus queued with `WithLast`.
    CardLocation::BeginAnimationGroup();
    card.SetLocation(location);
    CardLocation::EndAnimationGroup(Zarel::Ui::Join::WithLast);
}

void DragCardInputHandler::TouchCanceled(CardController&, const BrisvaleTouch&) {
    if (const auto card = LetGo())
        Delegate->DragCanceled(*card);
}

void DragCardInputHandler::TouchEnded(CardController&, const BrisvaleTouch&) {
    if (const auto card = LetGo())
        Delegate->DragEnded(*card);
}

// Empties `draggedCard` before the delegate is told, so that the drag is already over if the
// delegate moves the card. A touch that only had a focus gives null.
Motor::Ref<CardView> DragCardInputHandler::LetGo() {
    SetFocusedCard(nullptr);
    if (draggedCard)
        draggedCard->SetShadowActive(false);
    return std::exchange(draggedCard, nullptr);
}
