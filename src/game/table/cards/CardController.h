#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/rules/CardList.h"

#include <map>
#include <vector>

class CardLocation;
class CardLocationInputHandler;
class CardView;

namespace Zarel::Ui {
class BrisvaleTouch;
}

/// Keeps the one view of each card on the table, built from the `Theme` beside it, and takes the touches on cards to
/// the input handlers of their locations.
class CardController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CardController>& type);

    /// A card's width and height, for touches and for laying out hands.
    float cardXHit = 3.73f;
    float cardYHit = 5.26f;

    /// In card order.
    std::vector<Motor::Ref<CardView>> CardViews() const;

    /// If the card has no view, one is built in the location; without a location there is none. The last two arguments
    /// mean nothing for a view that exists.
    Motor::Ref<CardView> GetCardView(Card card, const Motor::Ref<CardLocation>& createInLocationIfNecessary = nullptr,
                                     bool createTouchableCard = false);

    /// Every one of them must have a view.
    void DestroyCards(const CardList& doomed);

    // A touch stays with the location that it began in, wherever its card goes. They all answer true.
    bool TouchBegan(const Zarel::Ui::BrisvaleTouch& touch);
    bool TouchMoved(const Zarel::Ui::BrisvaleTouch& touch);
    bool TouchCanceled(const Zarel::Ui::BrisvaleTouch& touch);
    bool TouchEnded(const Zarel::Ui::BrisvaleTouch& touch);

    /// Of the touchable cards there, the one with the highest `OrderInLayer`.
    Motor::Ref<CardView> HitTest(const Zarel::Ui::BrisvaleTouch& touch) const;
    Motor::Ref<CardView> HitTest(Motor::Vector3 worldSpacePos) const;

private:
    void MakeTouchable(Motor::SceneObject& card);
    Motor::Ref<CardLocationInputHandler> ListeningHandler() const;

    std::map<Card, Motor::Ref<CardView>> cards;
    Motor::Ref<CardLocation> touchedLocation;
};
