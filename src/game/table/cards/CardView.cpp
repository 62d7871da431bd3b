/*
 * Holds a card's state on the table and passes changes on to the scene. A move tells the old
 * location and then the new one, whose layouts come back through `SetLayer`, `SetOrderInLayer` and
 * the switches for face and back. Focus goes out as a notification, which lets the location lift
 * the card. The setters for location, focus, layer and order do nothing when the value stays the
 * same.
 */
#include "game/table/cards/CardView.h"

#include "base/Reflection.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/table/locations/CardLocation.h"
#include "ui/tweens/Tweens.h"

namespace Ui = Zarel::Ui;

void Describe(Base::TypeBuilder<CardView::CardLayer>& type) {
    type.Enumerators({"BelowGameUI", "GameUI", "AboveClipping"});
}

void CardView::Describe(Base::TypeBuilder<CardView>& type) {
    type.Extends<Motor::Component>();
    type.For(Base::Audience::Console)
        .Property("Focused", &CardView::Focused, &CardView::SetFocused)
        .Property("Dimmed", &CardView::Dimmed)
        .Property("Layer", &CardView::Layer, &CardView::SetLayer)
        .Property("OrderInLayer", &CardView::OrderInLayer, &CardView::SetOrderInLayer);
}

// The alpha is put back afterwards, so a dimmed card gets darker but not more transparent: a red
// of 0.8 becomes 0.4.
Motor::Color CardView::DimColor(Motor::Color color) {
    return (color * DimAmount).WithAlpha(color.A);
}

// Multiplies by 1 / 0.5 = 2, which takes the 0.4 of a dimmed red back to 0.8.
Motor::Color CardView::UndimColor(Motor::Color color) {
    return (color * (1 / DimAmount)).WithAlpha(color.A);
}

// `BelowGameUI` and `GameUI` share an engine layer and differ only in their sorting layer;
// `GameUI` and `AboveClipping` are the other way round.
int CardView::GetMotorLayer(CardLayer layer) {
    return layer == CardLayer::AboveClipping ? LayerAboveClipping : LayerGameUI;
}

std::string_view CardView::GetSortingLayer(CardLayer layer) {
    return layer == CardLayer::BelowGameUI ? SortingLayerCards : SortingLayerCardsInUI;
}

void CardView::SetLocation(Motor::Ref<CardLocation> newLocation) {
    if (newLocation == location)
        return;
    // The field changes before either location is told, so `Location` gives the new one throughout
    // both layouts.
    const auto prior = std::exchange(location, newLocation);

    // Without this group, each location would close a group of its own, and the two layouts would
    // be queued one after the other.
    CardLocation::BeginAnimationGroup();
    if (prior)
        prior->RemoveCard(*this, true);
    if (newLocation)
        newLocation->AddCard(*this, prior, true);
    CardLocation::EndAnimationGroup(Ui::Join::AfterLast);
}

void CardView::SetLocationWithoutAnimating(Motor::Ref<CardLocation> newLocation) {
    if (newLocation == location)
        return;
    // Here the card still names the old location while that removes it; the field changes only
    // afterwards.
    if (location)
        location->RemoveCard(*this, false);

    const auto prior = std::exchange(location, newLocation);
    if (newLocation)
        newLocation->AddCard(*this, prior, false);
}

void CardView::SetFocused(bool value) {
    if (std::exchange(focused, value) != value)
        Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(FocusChangedNotification, this);
}

// `Lazy` puts off `BeginDimming` until the action is reached, so the colours are those of that
// moment and not of the call.
Ui::ActionPtr CardView::Dim(float duration, bool dim) {
    return Ui::Lazy({this, [this, duration, dim] { return BeginDimming(duration, dim); }});
}

Ui::ActionPtr CardView::BeginDimming(float duration, bool dim) {
    // A null action means that there is nothing to do. Dimming twice would otherwise halve the
    // colours twice, to a quarter.
    if (std::exchange(dimmed, dim) == dim)
        return nullptr;
    // Touchability changes as the tint starts, without waiting for `duration`. A card that was not
    // made touchable may have no collider.
    if (const auto collider = GetComponent<Motor::BoxCollider>())
        collider->SetEnabled(!dim);

    const auto tints = Ui::Together();
    for (const auto& sprite : Object().GetComponentsInChildren<Motor::SpriteRenderer>()) {
        const Motor::Color from = sprite->Color;
        tints->And(std::make_shared<Ui::ColorAction>(sprite, duration, from, dim ? DimColor(from) : UndimColor(from)));
    }
    return tints;
}

void CardView::SetLayer(CardLayer value) {
    if (std::exchange(layer, value) == value)
        return;
    // The engine layer belongs to each object, so the whole subtree is walked; parts without a
    // renderer have no sorting layer to set.
    for (const auto& part : Object().Subtree()) {
        part->SetLayer(GetMotorLayer(layer));
        if (const auto renderer = part->GetComponent<Motor::Renderer>())
            renderer->SortingLayer = GetSortingLayer(layer);
    }
}

void CardView::SetOrderInLayer(int value) {
    if (std::exchange(orderInLayer, value) == value)
        return;
    // Inactive parts are included so that a hidden side has the right order when it is turned up.
    for (const auto& renderer : Object().GetComponentsInChildren<Motor::Renderer>(Motor::Inactive::Include)) {
        // `try_emplace` keeps the order found on the first call, so that bands do not add up. A
        // part at 2 goes to 32 for order 3, and then to 42 for order 4, not 72.
        const int base = baseSortingOrder.try_emplace(renderer->CreationOrder(), renderer->SortingOrder).first->second;
        renderer->SortingOrder = base + orderInLayer * SortingOrdersPerCard;
    }
}

bool CardView::FaceActive() const {
    return Face->ActiveInHierarchy();
}

void CardView::SetFaceActive(bool active) {
    Face->SetActive(active);
}

bool CardView::BackActive() const {
    return Back->ActiveInHierarchy();
}

void CardView::SetBackActive(bool active) {
    Back->SetActive(active);
}

bool CardView::ShadowActive() const {
    return Shadow->ActiveInHierarchy();
}

void CardView::SetShadowActive(bool active) {
    Shadow->SetActive(active);
}
