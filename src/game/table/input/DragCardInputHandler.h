#pragma once

#include "engine/core/Math.h"
#include "game/table/input/CardLocationInputHandler.h"

class CardLocation;

/// Lifts the card under the finger as that slides along a hand, and drags the one that it pulls up or down.
class DragCardInputHandler final : public CardLocationInputHandler {
public:
    static void Describe(Base::TypeBuilder<DragCardInputHandler>& type);

    class DragDelegate {
    public:
        virtual void DragBegan(CardView& card) = 0;
        /// Where the card belongs now. Asked after every move.
        virtual CardLocation& GetDraggedCardLocation(CardView& card) = 0;
        virtual void DragCanceled(CardView& card) = 0;
        virtual void DragEnded(CardView& card) = 0;

    protected:
        ~DragDelegate() = default;
    };

    /// A shadow falls away from the middle of the table, by this share of its card's distance from there.
    static constexpr float ShadowOffset = 0.1f;
    /// How far a focused card travels before it is being dragged.
    static constexpr float StopSelectingFromAllCardsThreshold = 0.1f;

    Motor::Ref<DragDelegate> Delegate;

    const Motor::Ref<CardView>& FocusedCard() const { return focusedCard; }
    /// A card of another location counts as none.
    void SetFocusedCard(Motor::Ref<CardView> card);

    void TouchBegan(CardController& controller, const Zarel::Ui::BrisvaleTouch& touch, CardView& view) override;
    void TouchMoved(CardController& controller, const Zarel::Ui::BrisvaleTouch& touch) override;
    void TouchCanceled(CardController& controller, const Zarel::Ui::BrisvaleTouch& touch) override;
    void TouchEnded(CardController& controller, const Zarel::Ui::BrisvaleTouch& touch) override;

private:
    void FocusUnder(const CardController& controller, const Zarel::Ui::BrisvaleTouch& touch);
    void PullFocusedCard(float dy);
    void Drag(Motor::Vector2 delta);
    /// Answers with the card that was being dragged, if any.
    Motor::Ref<CardView> LetGo();

    Motor::Vector3 focusedCardOriginalLocation;
    Motor::Ref<CardView> draggedCard;
    Motor::Ref<CardView> focusedCard;
};
