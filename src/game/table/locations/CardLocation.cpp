/*
 * Keeps the cards of one place in order and works out a `Placement` for each, which they take up
 * at once or by animation. `CardView` calls `RemoveCard` and `AddCard` when it moves, and by
 * default both lead to `LayOut`. Animated layouts are collected in `AnimationGroups` and become
 * one action when the outermost group closes; instant ones wait only while a `PlacingTogether`
 * exists. The placement is put together from the `Get` methods, which take a `Slot` with the card,
 * its index and the layout's context.
 */
#include "game/table/locations/CardLocation.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/table/IGameTable.h"
#include "game/table/cards/CardController.h"
#include "game/table/input/CardLocationInputHandler.h"
#include "ui/tweens/Tweens.h"

#include <algorithm>

namespace Ui = Zarel::Ui;

namespace {

// Kept in `Services` and not in a location, so that one group can span several. The levels count
// nested openings, and a list is worked off when its level returns to 0.
struct AnimationGroups {
    int Level = 0;
    std::vector<Motor::Ref<CardLocation>> LocationsToAnimate;  ///< Each once, in the order of their first change.
    int PlacingLevel = 0;
    std::vector<Motor::Ref<CardLocation>> LocationsToPlace;  ///< Likewise.
};

// Compares by address, so a location that loses three cards in one group is still laid out once.
void AddOnce(std::vector<Motor::Ref<CardLocation>>& locations, CardLocation& location) {
    if (std::ranges::count(locations, &location, &Motor::Ref<CardLocation>::Get) == 0)
        locations.emplace_back(&location);
}

/// Tweens blend a rotation's four numbers, so of its two signs only the one nearer the start goes the short way round.
Motor::Quaternion SignedLike(Motor::Quaternion rotation, Motor::Quaternion start) {
    // A quaternion and its negative are the same rotation. If the dot product is -0.9, the negated
    // one gives 0.9 and is the nearer.
    return glm::dot(rotation, start) < 0 ? -rotation : rotation;
}

}  // namespace

void CardLocation::Describe(Base::TypeBuilder<CardLocation>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("GameController", &CardLocation::GameController)
        .Field("CardController", &CardLocation::CardController)
        .Field("DefaultAnimationTime", &CardLocation::DefaultAnimationTime)
        .Field("CardLayer", &CardLocation::CardLayer)
        .Field("CardsOrderInLayer", &CardLocation::CardsOrderInLayer)
        .Field("OrderChangeTime", &CardLocation::OrderChangeTime);
}

// Each call needs its `EndAnimationGroup`; until the level is back at 0, no layout is queued.
void CardLocation::BeginAnimationGroup() {
    ++Base::Services::Get<AnimationGroups>().Level;
}

void CardLocation::EndAnimationGroup(Ui::Join join) {
    auto& groups = Base::Services::Get<AnimationGroups>();
    // Checked before the decrement, so the level cannot fall below 0.
    if (groups.Level == 0)
        throw Base::InvalidOperationError("Animation group underflow");
    // An inner group leaves its locations to the outer one, and its `join` is dropped: only that
    // of the outermost counts.
    if (--groups.Level > 0)
        return;

    // The list is taken out first, so a layout that is asked for while the moves are being built
    // goes into a fresh list and does not disturb this loop.
    const auto locations = std::exchange(groups.LocationsToAnimate, {});
    Ui::ActionPtr moves;
    for (const auto& location : locations)
        moves &= location->AnimateCardsIntoPlaceImmediate();
    // The moves stay null if every card is in place already, and nothing is queued. One runner
    // takes them all, that of the first location, so the locations of a group have to share a
    // game.
    if (moves)
        locations.front()->GameController->GameRunner().AddAction(moves, join);
}

// On its own this opens and closes the outermost group, and so queues the layout at once. Within a
// group it only puts the location on the list.
void CardLocation::AnimateCardsIntoPlace() {
    BeginAnimationGroup();
    AddOnce(Base::Services::Get<AnimationGroups>().LocationsToAnimate, *this);
    EndAnimationGroup(Ui::Join::AfterLast);
}

CardLocation::PlacingTogether::PlacingTogether() {
    ++Base::Services::Get<AnimationGroups>().PlacingLevel;
}

// Only the end of the outermost object places the cards. By then the level is 0, so an instant
// layout set off by this loop runs directly.
CardLocation::PlacingTogether::~PlacingTogether() {
    auto& groups = Base::Services::Get<AnimationGroups>();
    if (--groups.PlacingLevel > 0)
        return;
    for (const auto& location : std::exchange(groups.LocationsToPlace, {}))
        if (location)
            location->MoveCardsIntoPlace();
}

// The card joins the end of the list before the hook runs, as the layout goes through that list.
void CardLocation::AddCard(CardView& view, const Motor::Ref<CardLocation>& priorLocation, bool animate) {
    cards.emplace_back(view);
    OnCardAdded(view, priorLocation, animate);
}

void CardLocation::RemoveCard(CardView& view, bool animate) {
    std::erase(cards, &view);
    OnCardRemoved(view, animate);
}

void CardLocation::OnCardAdded(CardView&, const Motor::Ref<CardLocation>&, bool animate) {
    LayOut(animate);
}

void CardLocation::OnCardRemoved(CardView&, bool animate) {
    LayOut(animate);
}

// An animated layout takes no notice of `PlacingTogether`; that holds back only instant ones.
void CardLocation::LayOut(bool animate) {
    if (animate)
        AnimateCardsIntoPlace();
    else if (auto& groups = Base::Services::Get<AnimationGroups>(); groups.PlacingLevel > 0)
        AddOnce(groups.LocationsToPlace, *this);
    else
        MoveCardsIntoPlace();
}

// Asks the card, not the list. The two differ for a moment during a move, as `SetLocation` changes
// the card's field before the lists.
bool CardLocation::Holds(const CardView& view) const {
    return view.Location() == this;
}

// For a card that is not in the list, the index is the number of cards, one past the last.
CardLocation::Slot CardLocation::SlotOf(CardView& view) {
    const auto found = std::ranges::find(cards, &view, &Motor::Ref<CardView>::Get);
    return {view, static_cast<int>(found - cards.begin()), GetAnimationContext()};
}

// Made on first use and then shared by all layouts of this location, which is why each of them
// resets it at the end.
CardLocation::AnimationContext& CardLocation::GetAnimationContext() {
    if (!reusableAnimationContext)
        reusableAnimationContext = CreateAnimationContext();
    return *reusableAnimationContext;
}

std::unique_ptr<CardLocation::AnimationContext> CardLocation::CreateAnimationContext() const {
    return std::make_unique<AnimationContext>(*this);
}

void CardLocation::MoveCardsIntoPlace() {
    AnimationContext& context = GetAnimationContext();
    for (int index = 0; const auto& view : cards) {
        const Slot slot{*view, index++, context};
        Motor::Transform& transform = view->GetTransform();
        // The parent comes before the rest, because the scale set below is local to it and the
        // default placement is read from the card's transform after the change.
        transform.SetParent(GetTransformParent(slot));

        const Placement target = PlacementOf(slot);
        transform.SetPosition(target.Position);
        transform.SetLocalScale(target.Scale);
        transform.SetRotation(target.Rotation);
        view->SetLayer(target.Layer);
        view->SetOrderInLayer(target.OrderInLayer);
        // Exactly one side is left on, which also settles a newly built card that shows both.
        view->SetFaceActive(target.FrontFacing);
        view->SetBackActive(!target.FrontFacing);
    }
    context.ResetToDefaults(*this);
}

// Only builds the moves, and leaves it to `EndAnimationGroup` to queue them. Null means that no
// card has to move.
Ui::ActionPtr CardLocation::AnimateCardsIntoPlaceImmediate() {
    AnimationContext& context = GetAnimationContext();
    Ui::ActionPtr moves;
    for (int index = 0; const auto& view : cards)
        moves &= CreateActionForCardIfNecessary({*view, index++, context});
    // The cards' moves are eased as a whole. The cast gives null for missing moves and for an
    // action that is no `DurationAction`, and these stay as they are.
    if (auto timed = std::dynamic_pointer_cast<Ui::DurationAction>(moves))
        moves = EaseMoveActions(std::move(timed));
    context.ResetToDefaults(*this);
    return moves;
}

Ui::ActionPtr CardLocation::EaseMoveActions(Ui::DurationActionPtr moveActions) const {
    return Ui::EasePolynomial(std::move(moveActions), 4);
}

Ui::ActionPtr CardLocation::CreateActionForCardIfNecessary(const Slot& slot) {
    Placement target = PlacementOf(slot);
    // A card already in place gets no action, so that a layout which changes nothing does not hold
    // up the queue.
    if (IsPosed(slot.View, target) && IsStacked(slot.View, target))
        return nullptr;
    target.Rotation = SignedLike(target.Rotation, slot.View.GetTransform().Rotation());
    return CreateActionForCard(slot, target);
}

Ui::ActionPtr CardLocation::CreateActionForCard(const Slot& slot, const Placement& target) const {
    CardView& view = slot.View;
    const Ui::ActionPtr move = CreateTransformActionForCard(slot, target);
    // If parent, layer, order and side are right already, the plain move is enough.
    if (IsStacked(view, target))
        return move;

    // Both sides are active on the way, since the card may turn over.
    const auto setActive = [](const Motor::Ref<Motor::SceneObject>& side, bool active) {
        return Ui::Do({side.Get(), [side, active] { side->SetActive(active); }});
    };
    // The target is captured by value, since the action runs long after the caller's copy is gone.
    // The view is captured by reference.
    const auto restack = Ui::Do({&view, [&view, target] {
                                     view.GetTransform().SetParent(target.Parent);
                                     view.SetLayer(target.Layer);
                                     view.SetOrderInLayer(target.OrderInLayer);
                                 }});
    // The new parent comes first: the move's scales are local to it.
    const auto flight = Ui::Together({OrderChangeTime * move->Duration() + restack, move});
    const auto [shown, hidden] = target.FrontFacing ? std::pair(view.Face, view.Back) : std::pair(view.Back, view.Face);
    // The side to be shown comes on before the flight, and the other goes off only once the card
    // has landed.
    return setActive(shown, true) + flight + setActive(hidden, false);
}

Ui::ActionPtr CardLocation::CreateTransformActionForCard(const Slot& slot, const Placement& target) const {
    return std::make_shared<Ui::TransformAction>(slot.View.GetTransform(), slot.Context.AnimationTime, target.Position,
                                                 target.Scale, target.Rotation);
}

// Both the instant and the animated layout take their target from here, so they leave a card in
// the same place.
CardLocation::Placement CardLocation::PlacementOf(const Slot& slot) const {
    return {GetTransformParent(slot), GetPositionForCard(slot),     GetScaleForCard(slot), GetRotationForCard(slot),
            GetLayerForCard(slot),    GetOrderInLayerForCard(slot), GetFrontFacing(slot)};
}

// Compared approximately, so that rounding left over from an earlier move does not start a new
// one.
bool CardLocation::IsPosed(const CardView& view, const Placement& target) {
    const Motor::Transform& transform = view.GetTransform();
    return Motor::Approximately(transform.Position(), target.Position) &&
           Motor::Approximately(transform.LocalScale(), target.Scale) &&
           Motor::Approximately(transform.Rotation(), target.Rotation);
}

bool CardLocation::IsStacked(const CardView& view, const Placement& target) {
    // A card with both sides on does not count as front-facing, so one that should show its face
    // still gets its back turned off.
    const bool frontFacing = view.FaceActive() && !view.BackActive();
    return view.GetTransform().Parent() == target.Parent && view.Layer() == target.Layer &&
           view.OrderInLayer() == target.OrderInLayer && frontFacing == target.FrontFacing;
}

Motor::Transform& CardLocation::GetTransformParent(const Slot&) const {
    return GetTransform();
}

// By default position, rotation and scale are the card's own present ones, so the layout leaves it
// where it is and changes only its parent, stacking and side.
Motor::Vector3 CardLocation::GetPositionForCard(const Slot& slot) const {
    return slot.View.GetTransform().Position();
}

Motor::Quaternion CardLocation::GetRotationForCard(const Slot& slot) const {
    return slot.View.GetTransform().Rotation();
}

Motor::Vector3 CardLocation::GetScaleForCard(const Slot& slot) const {
    return slot.View.GetTransform().LocalScale();
}

CardView::CardLayer CardLocation::GetLayerForCard(const Slot&) const {
    return CardLayer;
}

// Later cards lie on top. With a `CardsOrderInLayer` of 20 the third card gets 22, which
// `SetOrderInLayer` turns into a band of sorting orders from 220.
int CardLocation::GetOrderInLayerForCard(const Slot& slot) const {
    return CardsOrderInLayer + slot.Index;
}

bool CardLocation::GetFrontFacing(const Slot&) const {
    return true;
}

// The first call also starts listening for focus changes, so a location that is never asked for
// its handler does not lift cards. The flag keeps a second call from registering again.
Motor::Ref<CardLocationInputHandler> CardLocation::InputHandler() {
    if (!std::exchange(observingInputNotifications, true))
        Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(this, &CardLocation::CardFocusChanged,
                                                                     CardView::FocusChangedNotification);
    return GetComponent<CardLocationInputHandler>();
}

// The notification is about any card on the table, so those lying in other locations are sorted
// out here.
void CardLocation::CardFocusChanged(const Zarel::Util::Notification& notification) {
    if (CardView* view = notification.Sender.As<CardView>(); view && Holds(*view))
        OnFocusChanged(*view);
}

void CardLocation::OnFocusChanged(CardView& view) {
    MoveCardUp(view);
}

void CardLocation::MoveCardUp(CardView& view, float distance) {
    const Slot slot = SlotOf(view);
    const Motor::Vector3 lift(0, view.Focused() ? distance : 0, 0);
    // The lift is turned with the card, so a fanned card rises along its own upward direction. At
    // a quarter turn to the left, a lift of 1 moves it 1 to the left.
    view.GetTransform().SetPosition(GetPositionForCard(slot) + GetRotationForCard(slot) * lift);
    // The collider shifts the opposite way, so that the touch area stays behind when the card
    // rises and the finger does not lose its lower edge. Without focus the lift is zero, which
    // centres the collider again.
    if (const auto collider = view.GetComponent<Motor::BoxCollider>())
        collider->Center = -lift;
}
