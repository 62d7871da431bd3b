#pragma once

#include "base/Delegate.h"
#include "game/table/input/DragCardInputHandler.h"
#include "game/table/locations/PlayerHandLocation.h"

#include <optional>

namespace Motor {
class AudioClip;
}

/// The user's hand. Cards are dragged out of it, by the `DragCardInputHandler` on its object, to pass or play them.
class HumanPlayerHandLocation final : public PlayerHandLocation, public DragCardInputHandler::DragDelegate {
public:
    static void Describe(Base::TypeBuilder<HumanPlayerHandLocation>& type);

    using CardDiscardedDelegate = Base::Delegate<void(CardView&)>;

    /// A card is out of the hand once it has risen by more than this share of its height.
    static constexpr float CardHeightFactor = 0.1f;

    CardDiscardedDelegate CardDiscarded;     ///< Gets a card that was dropped out of the hand, and must move it on.
    Motor::Ref<CardLocation> FloatingLayer;  ///< Holds a card while it is out of the hand.
    std::shared_ptr<Motor::AudioClip> ChooseCardSound;
    std::shared_ptr<Motor::AudioClip> ReplaceCardSound;
    std::shared_ptr<Motor::AudioClip> ShowPassCards;
    Motor::Vector3 outOfHandScale{1};

    /// Cards that arrive between these two calls stay hidden, and are then shown one by one.
    void EnterAddPassCardsMode() { addPassCardsMode = true; }
    void EndAddPassCardsMode();

    /// Bounces the cards that the user would do well to choose. It answers the message of its name.
    void ShowHintCards();

    /// Hands a dropped card to `CardDiscarded`, or takes it back.
    void FinishDiscard(CardView& view, bool discarding);

    void DragBegan(CardView& card) override;
    CardLocation& GetDraggedCardLocation(CardView& card) override;
    void DragCanceled(CardView& card) override;
    void DragEnded(CardView& card) override;

private:
    void Start() override;
    void OnCardAdded(CardView& view, const Motor::Ref<CardLocation>& priorLocation, bool animate) override;
    Zarel::Ui::ActionPtr CreateActionForCardIfNecessary(const Slot& slot) override;
    int GetOrderInLayerForCard(const Slot& slot) const override;

    float LiftThreshold() const;
    bool IsLiftedOut(const CardView& card) const;
    void LiftOut(CardView& card);
    void ForgetDrag();
    void TakeBack(CardView& card, Zarel::Ui::Join join);

    float cardStartY = 0;
    Motor::Quaternion cardStartRotation;
    Motor::Vector3 cardStartScale;
    bool addPassCardsMode = false;
    std::vector<Motor::Ref<CardView>> passCards;
    Motor::Ref<CardView> draggingCard;
    std::optional<int> draggingCardIndex;  ///< Where it was, once it has been out of the hand.
};
