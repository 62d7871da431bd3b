/*
 * Lets the user drag cards out of the hand, and shows passed and hinted cards with hops. During a
 * drag the card's height alone decides whether it belongs to the hand or to FloatingLayer,
 * measured from the pose saved when the drag began. While draggingCard is set the hand animates
 * its other cards but not that one, so the drag has to be forgotten before the card can be put
 * back. Moves and the reveal of passed cards go through the game's runner, while hint bounces run
 * on each card's own.
 */
#include "game/table/locations/HumanPlayerHandLocation.h"

#include "base/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "game/players/HumanPlayer.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"
#include "game/table/IGameTable.h"
#include "game/table/cards/CardController.h"
#include "ui/actions/PlaySoundAction.h"
#include "ui/tweens/Tweens.h"
#include "ui/util/AudioUtil.h"

#include <algorithm>

namespace Ui = Zarel::Ui;
using Zarel::Util::AudioUtil::Play2DClip;

namespace {

/// Cards that want to be noticed rise this far, one after another.
constexpr float HopHeight = 1.5f;
constexpr float HopStagger = 0.1f;

Ui::ActionPtr Rise(const CardView& card, float seconds, float height) {
    return Ui::EaseOut(Ui::MoveBy(card.GetTransform(), seconds, {0, height, 0}, Ui::Space::Local));
}

// It always falls by HopHeight, whatever the rise was. A hint rises 1.5 and falls 1.5; a passed
// card starts 1.5 low, rises 3, and so has 1.5 to fall.
Ui::ActionPtr Fall(const CardView& card, float seconds) {
    return Ui::EaseIn(Ui::MoveBy(card.GetTransform(), seconds, {0, -HopHeight, 0}, Ui::Space::Local));
}

Ui::ActionPtr AppearBelowItsPlace(CardView& card) {
    // The position is read when the action runs, not when it is made, so the card must have
    // reached its place by then.
    const auto appear = [&card] {
        card.Object().SetActive(true);
        card.GetTransform().SetPosition(card.GetTransform().Position() - Motor::Vector3(0, HopHeight, 0));
    };
    return Ui::Do({&card, appear});
}

// Hint bounces live on runners attached to the card, so destroying those leaves the game's runner
// alone. The card stays wherever the bounce had brought it, and the caller goes on from there.
void StopBouncing(const CardView& card) {
    for (const auto& runner : card.Object().GetComponents<Ui::ActionRunner>())
        runner->Destroy();
}

}  // namespace

void HumanPlayerHandLocation::Describe(Base::TypeBuilder<HumanPlayerHandLocation>& type) {
    using Base::Audience;
    type.Extends<PlayerHandLocation>().Constructible(Audience::Templates);
    type.Message("ShowHintCards", &HumanPlayerHandLocation::ShowHintCards);
    type.For(Audience::Templates | Audience::Console)
        .Field("FloatingLayer", &HumanPlayerHandLocation::FloatingLayer)
        .Field("ChooseCardSound", &HumanPlayerHandLocation::ChooseCardSound)
        .Field("ReplaceCardSound", &HumanPlayerHandLocation::ReplaceCardSound)
        .Field("ShowPassCards", &HumanPlayerHandLocation::ShowPassCards)
        .Field("outOfHandScale", &HumanPlayerHandLocation::outOfHandScale);
}

void HumanPlayerHandLocation::Start() {
    PlayerHandLocation::Start();
    // The handler has to be on the same object, since it is used here without a check.
    GetComponent<DragCardInputHandler>()->Delegate = this;
}

void HumanPlayerHandLocation::OnCardAdded(CardView& view, const Motor::Ref<CardLocation>& priorLocation, bool animate) {
    // Each arrival is hidden and noted until EndAddPassCardsMode shows it. Whether it is animated
    // then depends on the setting and not on the caller.
    if (addPassCardsMode) {
        view.Object().SetActive(false);
        passCards.emplace_back(view);
        animate = Settings::Animation();
    }
    PlayerHandLocation::OnCardAdded(view, priorLocation, animate);
}

void HumanPlayerHandLocation::EndAddPassCardsMode() {
    const auto reveal = Ui::Together({Ui::PlaySound(ShowPassCards)});
    const auto drop = Ui::Together();
    // Sorted by card, so that they appear in that order however they arrived.
    std::ranges::sort(passCards, {}, &CardView::Card);
    for (float delay = 0; const auto& card : passCards) {
        // Three cards start at 0, 0.1 and 0.2. Each takes 0.3 to rise and then hangs for 0.5, so
        // the last is done at 1.0.
        reveal->And(delay + AppearBelowItsPlace(*card) + Rise(*card, 0.3f, 2 * HopHeight) + 0.5f);
        drop->And(Fall(*card, 0.3f));
        delay += HopStagger;
    }
    passCards.clear();
    addPassCardsMode = false;

    Ui::ActionRunner& runner = GameController->GameRunner();
    // Two actions in this order make the cards hang until the last has risen, and then fall
    // together. Moves that were queued earlier come first, which AppearBelowItsPlace relies on.
    runner.AddAction(reveal);
    runner.AddAction(drop + Ui::PlaySound(ReplaceCardSound));
}

void HumanPlayerHandLocation::ShowHintCards() {
    // Without a hint the list is empty and nothing bounces.
    const CardList hint = GameController->CurrentGame().Human()->GetHintCards().value_or(CardList());
    std::vector<Card> inOrder(hint.begin(), hint.end());
    std::ranges::sort(inOrder);

    for (float delay = 0; const Card card : inOrder) {
        const auto view = CardController->GetCardView(card);
        // A skipped card adds no delay, so the cards that do bounce keep an even rhythm.
        if (!view || !Holds(*view))
            continue;
        Ui::ActionRunner& runner = Ui::GetActionRunner(*view);
        runner.FinishToNextBreakPoint();
        runner.AddAction(delay + Rise(*view, 0.6f, HopHeight) + Fall(*view, 0.45f));
        delay += HopStagger;
    }
}

Ui::ActionPtr HumanPlayerHandLocation::CreateActionForCardIfNecessary(const Slot& slot) {
    // The finger places this card; an action from the layout would fight it.
    if (draggingCard == &slot.View)
        return nullptr;
    // A bounce would outlast the move, and end where the card used to be.
    StopBouncing(slot.View);
    return PlayerHandLocation::CreateActionForCardIfNecessary(slot);
}

// Leaves one order number free for the card that is out. If the card at index 5 was lifted, its
// old neighbour 6 now has index 5, and adding 1 gives it back the order it had.
int HumanPlayerHandLocation::GetOrderInLayerForCard(const Slot& slot) const {
    const bool behindGap = draggingCardIndex && slot.Index >= *draggingCardIndex;
    return PlayerHandLocation::GetOrderInLayerForCard(slot) + (behindGap ? 1 : 0);
}

// The pose is saved after the bounce has stopped, as height, rotation and scale are all measured
// from it later.
void HumanPlayerHandLocation::DragBegan(CardView& card) {
    StopBouncing(card);
    const Motor::Transform& transform = card.GetTransform();
    cardStartY = transform.Position().y;
    cardStartRotation = transform.Rotation();
    cardStartScale = transform.LocalScale();
    draggingCard = card;
}

// Only names the location and does not move the card there. Sounds and LiftOut are tied to a
// change, found by comparing with where the card is now.
CardLocation& HumanPlayerHandLocation::GetDraggedCardLocation(CardView& card) {
    Motor::Transform& transform = card.GetTransform();
    // Halfway to the threshold this is 0.5, and the card is half straightened and half way to
    // outOfHandScale.
    const float progress = (transform.Position().y - cardStartY) / LiftThreshold();
    transform.SetRotation(Motor::Lerp(cardStartRotation, Motor::Quaternion(), progress));
    transform.SetLocalScale(Motor::Lerp(cardStartScale, outOfHandScale, progress));

    if (IsLiftedOut(card)) {
        if (card.Location() != FloatingLayer)
            LiftOut(card);
        return *FloatingLayer;
    }
    if (!Holds(card))
        Play2DClip(ReplaceCardSound);
    return *this;
}

float HumanPlayerHandLocation::LiftThreshold() const {
    return CardController->cardYHit * CardHeightFactor;
}

bool HumanPlayerHandLocation::IsLiftedOut(const CardView& card) const {
    return card.GetTransform().Position().y > cardStartY + LiftThreshold();
}

/// The card keeps its place in the drawing order, and its neighbours keep theirs.
void HumanPlayerHandLocation::LiftOut(CardView& card) {
    // The index has to be taken while the card is still in the hand.
    const Slot slot = SlotOf(card);
    // Asks the base class, because a card lifted twice in one drag still has draggingCardIndex
    // from the first time, and this class's override would add 1 for that gap.
    FloatingLayer->CardsOrderInLayer = PlayerHandLocation::GetOrderInLayerForCard(slot);
    draggingCardIndex = slot.Index;
    Play2DClip(ChooseCardSound);
}

void HumanPlayerHandLocation::DragEnded(CardView& card) {
    // Has to come first: while draggingCard is set, TakeBack would get no action for the card. The
    // start height survives it, so IsLiftedOut still works on the next line.
    ForgetDrag();
    FinishDiscard(card, IsLiftedOut(card));
}

void HumanPlayerHandLocation::DragCanceled(CardView& card) {
    ForgetDrag();
    TakeBack(card, Ui::Join::AfterLast);
}

void HumanPlayerHandLocation::FinishDiscard(CardView& view, bool discarding) {
    // With no delegate set, even a card dropped outside comes back and is not left floating.
    if (discarding && CardDiscarded)
        CardDiscarded(view);
    else
        TakeBack(view, Ui::Join::WithLast);
}

void HumanPlayerHandLocation::ForgetDrag() {
    draggingCard = nullptr;
    draggingCardIndex.reset();
}

void HumanPlayerHandLocation::TakeBack(CardView& card, Ui::Join join) {
    // Leaving and returning each lay out the hand; the group makes one animation of both.
    BeginAnimationGroup();
    card.SetLocation(nullptr);  // It may be in the hand already, and still has to be put in its place.
    card.SetLocation(this);
    EndAnimationGroup(join);
}
