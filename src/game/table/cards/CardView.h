#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/rules/Card.h"
#include "ui/actions/IAction.h"

#include <map>
#include <string_view>

class CardLocation;

/// A card on the table: a face, a back and a shadow, and their place in the drawing order. Where it stands, and how it
/// gets there, is up to the location that it lies in.
class CardView final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CardView>& type);

    enum class CardLayer { BelowGameUI, GameUI, AboveClipping };

    static constexpr float DimAmount = 0.5f;
    static constexpr std::string_view FocusChangedNotification = "CardFocusChanged";
    /// Each card has a band of this many sorting orders, within which its parts keep theirs.
    static constexpr int SortingOrdersPerCard = 10;
    static constexpr int LayerGameUI = 9;
    static constexpr int LayerAboveClipping = 11;
    static constexpr std::string_view SortingLayerCards = "Cards";
    static constexpr std::string_view SortingLayerCardsInUI = "GameUI";

    static Motor::Color DimColor(Motor::Color color);
    static Motor::Color UndimColor(Motor::Color color);
    static int GetMotorLayer(CardLayer layer);
    static std::string_view GetSortingLayer(CardLayer layer);

    ::Card Card;
    Motor::Ref<Motor::SceneObject> Face;
    Motor::Ref<Motor::SceneObject> Back;
    Motor::Ref<Motor::SceneObject> Shadow;

    const Motor::Ref<CardLocation>& Location() const { return location; }
    /// The old and the new location lay themselves out in one animation, which is queued when the outermost animation
    /// group closes.
    void SetLocation(Motor::Ref<CardLocation> newLocation);
    void SetLocationWithoutAnimating(Motor::Ref<CardLocation> newLocation);

    /// Whether it is lifted under the finger. A change is posted, with this view as the sender.
    bool Focused() const { return focused; }
    void SetFocused(bool value);

    /// Darkens the card and makes it untouchable, or undoes that, unless it is so already when the action is reached.
    Zarel::Ui::ActionPtr Dim(float duration, bool dim);
    bool Dimmed() const { return dimmed; }

    CardLayer Layer() const { return layer; }
    void SetLayer(CardLayer value);
    int OrderInLayer() const { return orderInLayer; }
    void SetOrderInLayer(int value);

    // These read false while the card itself is inactive.
    bool FaceActive() const;
    void SetFaceActive(bool active);
    bool BackActive() const;
    void SetBackActive(bool active);
    bool ShadowActive() const;
    void SetShadowActive(bool active);

private:
    Zarel::Ui::ActionPtr BeginDimming(float duration, bool dim);

    Motor::Ref<CardLocation> location;
    bool focused = false;
    bool dimmed = false;
    std::map<std::uint64_t, int> baseSortingOrder;  ///< Each renderer's own order, by its `CreationOrder`.
    CardLayer layer = CardLayer::GameUI;
    int orderInLayer = 0;
};

void Describe(Base::TypeBuilder<CardView::CardLayer>& type);
