#pragma once

#include "engine/core/Math.h"
#include "game/table/cards/CardView.h"
#include "ui/actions/ActionRunner.h"
#include "ui/actions/DurationAction.h"

#include <memory>
#include <vector>

class CardController;
class CardLocationInputHandler;
class IGameTable;

namespace Zarel::Util {
class Notification;
}

/// A place that holds cards in order and knows where each of them stands. Whenever one comes or goes it lays them all
/// out again, at once or by an animation on the game's runner. Cards are moved with `CardView::SetLocation`.
///
/// This base leaves its cards where they are, and only takes them as children, into its layer and order.
class CardLocation : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CardLocation>& type);

    /// What holds for all cards of one pass of laying out. It is reset after each.
    class AnimationContext {
    public:
        explicit AnimationContext(const CardLocation& location) : AnimationTime(location.DefaultAnimationTime) {}
        virtual ~AnimationContext() = default;

        float AnimationTime;

        virtual void ResetToDefaults(const CardLocation& location) { AnimationTime = location.DefaultAnimationTime; }
    };

    static constexpr float MoveUpWhenFocusedDistance = 0.5f;

    /// All moves between these two become one animation, which is queued when the outermost group ends. Ending a group
    /// that was not begun raises `InvalidOperationError`.
    static void BeginAnimationGroup();
    static void EndAnimationGroup(Zarel::Ui::Join join);

    /// While one lives, a location that would place its cards at once only notes that it must, and when the outermost
    /// ends each noted location places them once. Moving a whole deal without animation then lays out each hand once
    /// rather than once for every card that joins it.
    class [[nodiscard]] PlacingTogether {
    public:
        PlacingTogether();
        ~PlacingTogether();
        PlacingTogether(const PlacingTogether&) = delete;
        PlacingTogether& operator=(const PlacingTogether&) = delete;
    };

    Motor::Ref<IGameTable> GameController;
    Motor::Ref<::CardController> CardController;
    float DefaultAnimationTime = 0.5f;
    CardView::CardLayer CardLayer = CardView::CardLayer::BelowGameUI;
    int CardsOrderInLayer = 0;  ///< That of the first card.
    float OrderChangeTime = 0;  ///< How far into its move, from 0 to 1, a card takes its new parent, layer and order.

    /// The one on the same object, if any. From the first call on, the location lifts its focused cards.
    Motor::Ref<CardLocationInputHandler> InputHandler();

    const std::vector<Motor::Ref<CardView>>& Cards() const { return cards; }

    virtual void MoveCardsIntoPlace();
    /// Queues the animation now, or leaves that to the open group.
    void AnimateCardsIntoPlace();

    AnimationContext& GetAnimationContext();

    /// Puts the card in its place, raised along its own length if it is focused. Its touch area stays behind.
    void MoveCardUp(CardView& view, float distance = MoveUpWhenFocusedDistance);

protected:
    /// The card being laid out.
    struct Slot {
        CardView& View;
        int Index;
        const AnimationContext& Context;
    };

    /// Where it belongs. The scale is local; the position and the rotation are the world's.
    struct Placement {
        Motor::Ref<Motor::Transform> Parent;
        Motor::Vector3 Position;
        Motor::Vector3 Scale;
        Motor::Quaternion Rotation;
        CardView::CardLayer Layer;
        int OrderInLayer;
        bool FrontFacing;
    };

    int CardCount() const { return static_cast<int>(cards.size()); }
    bool Holds(const CardView& view) const;
    Slot SlotOf(CardView& view);

    virtual void OnCardAdded(CardView& view, const Motor::Ref<CardLocation>& priorLocation, bool animate);
    virtual void OnCardRemoved(CardView& view, bool animate);
    virtual void OnFocusChanged(CardView& view);

    virtual std::unique_ptr<AnimationContext> CreateAnimationContext() const;
    /// No action if every card is in its place.
    virtual Zarel::Ui::ActionPtr AnimateCardsIntoPlaceImmediate();
    virtual Zarel::Ui::ActionPtr EaseMoveActions(Zarel::Ui::DurationActionPtr moveActions) const;
    virtual Zarel::Ui::ActionPtr CreateActionForCardIfNecessary(const Slot& slot);
    virtual Zarel::Ui::ActionPtr CreateActionForCard(const Slot& slot, const Placement& target) const;
    virtual Zarel::Ui::ActionPtr CreateTransformActionForCard(const Slot& slot, const Placement& target) const;

    virtual Motor::Transform& GetTransformParent(const Slot& slot) const;
    virtual Motor::Vector3 GetPositionForCard(const Slot& slot) const;
    virtual Motor::Quaternion GetRotationForCard(const Slot& slot) const;
    virtual Motor::Vector3 GetScaleForCard(const Slot& slot) const;
    virtual CardView::CardLayer GetLayerForCard(const Slot& slot) const;
    virtual int GetOrderInLayerForCard(const Slot& slot) const;
    virtual bool GetFrontFacing(const Slot& slot) const;

    std::vector<Motor::Ref<CardView>> cards;

private:
    friend CardView;

    static bool IsPosed(const CardView& view, const Placement& target);
    static bool IsStacked(const CardView& view, const Placement& target);

    void AddCard(CardView& view, const Motor::Ref<CardLocation>& priorLocation, bool animate);
    void RemoveCard(CardView& view, bool animate);
    void LayOut(bool animate);
    Placement PlacementOf(const Slot& slot) const;
    void CardFocusChanged(const Zarel::Util::Notification& notification);

    bool observingInputNotifications = false;
    std::unique_ptr<AnimationContext> reusableAnimationContext;
};
