/*
 * Builds card views on demand, keeps them in a map by card, and takes touches from the card they
 * land on to the input handler of its location. A press finds its view by casting a ray, and notes
 * that view's location in `touchedLocation`. The moves and the end of the touch then go through
 * `ListeningHandler` to the same location, and the end or a cancel clears it.
 */
#include "game/table/cards/CardController.h"

#include "base/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/table/cards/Theme.h"
#include "game/table/input/CardInput.h"
#include "game/table/input/CardLocationInputHandler.h"
#include "game/table/locations/CardLocation.h"
#include "ui/touch/BrisvaleTouch.h"

using Zarel::Ui::BrisvaleTouch;

void CardController::Describe(Base::TypeBuilder<CardController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("cardXHit", &CardController::cardXHit)
        .Field("cardYHit", &CardController::cardYHit);
}

std::vector<Motor::Ref<CardView>> CardController::CardViews() const {
    std::vector<Motor::Ref<CardView>> views;
    for (const auto& [card, view] : cards)
        views.push_back(view);
    return views;
}

Motor::Ref<CardView> CardController::GetCardView(Card card, const Motor::Ref<CardLocation>& createInLocationIfNecessary,
                                                 bool createTouchableCard) {
    if (const auto known = cards.find(card); known != cards.end())
        return known->second;
    if (!createInLocationIfNecessary)
        return nullptr;

    Motor::SceneObject& object = GetComponent<Theme>()->BuildCardView(card, GetTransform());
    const auto view = object.GetComponent<CardView>();
    // The view is in the map before it is placed, so anything that asks for this card during the
    // location's layout gets this view and does not build a second.
    cards.emplace(card, view);
    view->SetLocationWithoutAnimating(createInLocationIfNecessary);
    if (createTouchableCard)
        MakeTouchable(object);
    return view;
}

// The hit size is copied into the collider here, so a later change to `cardXHit` or `cardYHit`
// does not reach cards that are already touchable.
void CardController::MakeTouchable(Motor::SceneObject& card) {
    card.AddComponent<Motor::BoxCollider>().Size = {cardXHit, cardYHit, 1};
    card.AddComponent<CardInput>().CardController = this;
}

void CardController::DestroyCards(const CardList& doomed) {
    for (const Card card : doomed) {
        const auto view = GetCardView(card);
        // Leaving the location first takes the view off its list and closes up the remaining cards
        // before the object is destroyed.
        view->SetLocationWithoutAnimating(nullptr);
        view->Object().Destroy();
        cards.erase(card);
    }
}

bool CardController::TouchBegan(const BrisvaleTouch& touch) {
    if (const auto view = HitTest(touch)) {
        // This must be set before `ListeningHandler` is asked, as that reads it.
        touchedLocation = view->Location();
        if (const auto handler = ListeningHandler())
            handler->TouchBegan(*this, touch, *view);
    }
    return true;
}

bool CardController::TouchMoved(const BrisvaleTouch& touch) {
    if (const auto handler = ListeningHandler())
        handler->TouchMoved(*this, touch);
    return true;
}

bool CardController::TouchCanceled(const BrisvaleTouch& touch) {
    if (const auto handler = ListeningHandler())
        handler->TouchCanceled(*this, touch);
    // Cleared only after the handler has heard, since `ListeningHandler` finds it through this
    // field.
    touchedLocation = nullptr;
    return true;
}

bool CardController::TouchEnded(const BrisvaleTouch& touch) {
    if (const auto handler = ListeningHandler())
        handler->TouchEnded(*this, touch);
    touchedLocation = nullptr;
    return true;
}

// Looked up afresh for each event, so a handler whose `InputEnabled` goes off during a touch hears
// no more of it.
Motor::Ref<CardLocationInputHandler> CardController::ListeningHandler() const {
    const auto handler = touchedLocation ? touchedLocation->InputHandler() : nullptr;
    return handler && handler->InputEnabled ? handler : nullptr;
}

Motor::Ref<CardView> CardController::HitTest(const BrisvaleTouch& touch) const {
    return HitTest(Motor::Vector3(touch.Position(), 0));
}

// Going through the screen point gives a ray from the camera through the given point, whatever its
// depth.
Motor::Ref<CardView> CardController::HitTest(Motor::Vector3 worldSpacePos) const {
    const Motor::Camera& camera = *Motor::Camera::Main();
    const Motor::Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(worldSpacePos));

    Motor::Ref<CardView> topmost;
    for (const Motor::RaycastHit& hit : Motor::Physics::RaycastAll(ray)) {
        const auto view = hit.Collider->GetComponent<CardView>();
        // Views that were not made touchable have no control and are passed over, even if they lie
        // on top.
        if (!view || !view->GetComponent<Zarel::Ui::Control>())
            continue;
        // The hits are compared one by one, without relying on their order: of cards at 3 and 5,
        // the one at 5 wins. On a tie the earlier hit stays.
        if (!topmost || view->OrderInLayer() > topmost->OrderInLayer())
            topmost = view;
    }
    return topmost;
}
