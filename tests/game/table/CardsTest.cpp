/*
 * Checks how cards are shown, stacked, moved and touched on a table whose places are described in
 * a layout string. Tests lay cards straight into a named place or move them there, in which case
 * the work is queued on the runner and the world must be stepped or settled before the result can
 * be read. Touches come from a simulated finger, and taps on the Holder are reported back to the
 * fixture. Positions, visible sides, sorting orders, sounds and the runner's count of actions are
 * what the tests compare. The table, its runner and the log of sounds are shared by all steps of a
 * test, so several tests clear them between rounds.
 */
#include "base/Errors.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/records/Settings.h"
#include "game/table/cards/CardController.h"
#include "game/table/input/AnimationSkipper.h"
#include "game/table/input/TapCardInputHandler.h"
#include "game/table/locations/HumanPlayerHandLocation.h"
#include "game/table/locations/MoveHandInAction.h"
#include "game/table/locations/TakeTrickLocation.h"
#include "support/game/BareTable.h"
#include "support/ui/Finger.h"
#include "ui/layout/Size3D.h"

namespace Testing {
namespace {

using Motor::Vector2;
using Zarel::Ui::Join;
using Sounds = std::vector<std::string>;

// The numbers here return in the expectations. The Deck is turned by 180 degrees and shows backs,
// the Hand starts its sorting orders at 20, and the Floating place puts its cards on the GameUI
// layer.
constexpr auto CardTableLayout = R"({
    "Cards": {"include": "table/Cards", "Size3D": {"LayoutSize": [26, 20]}},
    "Deck": {"rotation": [0, 180, 0], "SingleCardLocation": {"GameController": "/", "FrontFacing": false}},
    "Deal": {
        "position": [0, -5],
        "DealToLocation": {"GameController": "/", "DealSize": [8, 4], "DealSound": "sounds/card-deal"}},
    "Floating": {"FloatingCardLocation": {"GameController": "/", "CardLayer": "GameUI"}},
    "Hand": {
        "position": [0, -7], "SizeBehavior": {"LayoutSize": [20, 1]}, "DragCardInputHandler": {},
        "HumanPlayerHandLocation": {
            "GameController": "/", "CardController": "/Cards",
            "SortCards": true, "FanCardsIntoArc": true, "CardsOrderInLayer": 20, "FloatingLayer": "/Floating",
            "ChooseCardSound": "sounds/card-choose", "ReplaceCardSound": "sounds/card-replace",
            "ShowPassCards": "sounds/pass-show"}},
    "Opponent": {
        "position": [2, 3], "SizeBehavior": {},
        "PlayerHandLocation": {"GameController": "/", "CardController": "/Cards", "FaceDown": true}},
    "Holder": {
        "position": [-8, 5],
        "SingleCardLocation": {"GameController": "/", "OrderChangeTime": 0.5}, "TapCardInputHandler": {}},
    "Play": {"position": [0, 3], "PlayLocation": {"GameController": "/", "flipCard": true, "ScaleAmount": 0.8}},
    "Pile": {"position": [9, 0], "TakeTrickLocation": {"GameController": "/", "Easing": false}},
    "Skipper": {
        "SizeBehavior": {"LayoutSize": [26, 20]}, "ControlLayer": {"LayerName": "Popup"},
        "AnimationSkipper": {"GameController": "/", "SkippingEnabled": false}}})";

class CardsOnTable : public BareTableTest, public TapCardInputHandler::TapDelegate, public Base::Trackable {
protected:
    // The layout names neither the camera nor the receiver of taps, so both are set once the
    // objects exist.
    CardsOnTable() : BareTableTest(CardTableLayout) {
        Part<Zarel::Ui::Size3D>("Cards").Camera3D = Motor::Camera::Main();
        Part<TapCardInputHandler>("Holder").Delegate = this;
    }

    void CardTapped(CardView& card) override { tapped.Add(card.Card); }

    CardLocation& Place(std::string_view name) const { return Part<CardLocation>(name); }
    // The card must already have a view, since the result is dereferenced unchecked. Tests that
    // expect no view ask the controller itself.
    CardView& View(std::string_view card) const { return *cards.GetCardView(OneCard(card)); }

    // The cards are in place as soon as this returns, so their positions can be read without
    // stepping. A card that already has a view stays where it is.
    void Lay(std::string_view place, std::string_view list) const {
        for (const Card card : Cards(list))
            cards.GetCardView(card, Place(place), true);
    }

    // Gathers the moves in one group, so they form a single action behind whatever is queued.
    // Called between another begin and end, it queues nothing itself and leaves that to the outer
    // group.
    void MoveTogether(std::string_view place, std::string_view list) const {
        CardLocation::BeginAnimationGroup();
        for (const Card card : Cards(list))
            cards.GetCardView(card)->SetLocation(Place(place));
        CardLocation::EndAnimationGroup(Join::AfterLast);
    }

    // Keeps the order of the location, which in a sorted hand differs from the order in which the
    // cards came.
    CardList CardsIn(std::string_view place) const {
        CardList list;
        for (const auto& view : Place(place).Cards())
            list.Add(view->Card);
        return list;
    }

    static Vector2 PositionOf(const CardView& view) { return view.GetTransform().Position(); }
    /// The strip of a card in the hand that its neighbour leaves free.
    Vector2 EdgeOf(std::string_view card) const { return PositionOf(View(card)) - Vector2(1.2f, 0); }
    static Motor::SpriteRenderer& FaceOf(const CardView& view) {
        return *view.Face->GetComponent<Motor::SpriteRenderer>();
    }

    CardController& cards = Part<CardController>("Cards");
    HumanPlayerHandLocation& hand = Part<HumanPlayerHandLocation>("Hand");
    Finger finger{world};
    // Cards in the order of their taps; a card that is tapped twice is listed twice.
    CardList tapped;
};

TEST_F(CardsOnTable, EachCardHasOneViewWithItsOwnFaceUntilItIsDestroyed) {
    EXPECT_FALSE(cards.GetCardView(Card::QueenOfSpades));
    Lay("Deck", "2C JD QS AH");
    // The queen already has a view in the Deck. Asking for it again with another place must
    // neither move it nor give it a second collider.
    Lay("Hand", "QS");
    EXPECT_EQ(CardsIn("Deck"), Cards("2C JD QS AH"));
    EXPECT_EQ(View("QS").Object().GetComponents<Motor::BoxCollider>().size(), 1u);
    EXPECT_TRUE(View("QS").BackActive() && !View("QS").FaceActive() && !View("QS").ShadowActive());

    Sounds faces;
    for (const auto& view : cards.CardViews())
        faces.push_back(FaceOf(*view).Sprite->Name);
    EXPECT_EQ(faces, (Sounds{"2-of-clubs", "jack-of-diamonds", "queen-of-spades", "ace-of-hearts"}));

    const Motor::Ref<CardView> queen = View("QS");
    cards.DestroyCards(Cards("QS 2C"));
    // The reference is checked only after a frame, by which time the destroyed view is gone.
    world.Step();
    EXPECT_FALSE(queen);
    EXPECT_FALSE(cards.GetCardView(Card::QueenOfSpades));
    EXPECT_EQ(CardsIn("Deck"), Cards("JD AH"));
}

TEST_F(CardsOnTable, LayerAndOrderReachEveryPartOfACard) {
    Lay("Deck", "2C");
    CardView& view = View("2C");
    EXPECT_EQ(std::pair(view.Face->Layer(), FaceOf(view).SortingLayer), std::pair(9, std::string("Cards")));
    view.SetLayer(CardView::CardLayer::AboveClipping);
    EXPECT_EQ(std::pair(view.Face->Layer(), FaceOf(view).SortingLayer), std::pair(11, std::string("GameUI")));

    view.SetOrderInLayer(3);
    // Each card owns a band of ten orders and the face sits at 2 within it, so card order 3 gives
    // 3 * 10 + 2 = 32 and card order 1 gives 12.
    EXPECT_EQ(FaceOf(view).SortingOrder, 32);
    view.SetOrderInLayer(1);
    EXPECT_EQ(FaceOf(view).SortingOrder, 12);
}

TEST_F(CardsOnTable, APartKeepsItsPlaceInItsCardsBandAndAnUnchangedOrderTouchesNothing) {
    Lay("Deck", "2C");
    CardView& view = View("2C");
    view.SetOrderInLayer(3);
    auto& pip = Motor::SceneObject::Create("Pip", view.Object()).AddComponent<Motor::SpriteRenderer>();
    // The new part sits at 5 within its band. Moving the card to order 4 keeps that last digit and
    // gives 45, just as the face goes from 32 to 42.
    pip.SortingOrder = 5;
    view.SetOrderInLayer(4);
    EXPECT_EQ(std::pair(FaceOf(view).SortingOrder, pip.SortingOrder), std::pair(42, 45));

    // These values don't match the card's order and layer, so they would be overwritten if setting
    // the same order or layer again did any work.
    FaceOf(view).SortingOrder = 99;
    FaceOf(view).SortingLayer = "Elsewhere";
    view.SetOrderInLayer(4);
    view.SetLayer(view.Layer());
    EXPECT_EQ(std::pair(FaceOf(view).SortingOrder, FaceOf(view).SortingLayer), std::pair(99, std::string("Elsewhere")));
}

TEST_F(CardsOnTable, OnlyAChangeOfFocusIsPostedAndItLiftsTheCardInItsHand) {
    Lay("Hand", "2C");
    hand.InputHandler();
    const Vector2 home = PositionOf(View("2C"));
    std::vector<const void*> senders;
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(
        this, [&](const Zarel::Util::Notification& posted) { senders.push_back(posted.Sender.As<CardView>()); },
        CardView::FocusChangedNotification);

    // Of the four calls only the second-to-last and the first change anything, so two
    // notifications are expected.
    for (const bool focused : {true, true, false, false})
        View("2C").SetFocused(focused);
    EXPECT_EQ(senders, (std::vector<const void*>{&View("2C"), &View("2C")}));
    EXPECT_TRUE(IsAt(View("2C"), home));
    View("2C").SetFocused(true);
    EXPECT_TRUE(IsAt(View("2C"), home + Vector2(0, 0.5f)));
    // The collider moves down by as much as the card moves up, so the touchable area stays where
    // it was and a finger at the lower edge is still on the card.
    EXPECT_EQ(View("2C").GetComponent<Motor::BoxCollider>()->Center, Motor::Vector3(0, -0.5f, 0));
}

TEST_F(CardsOnTable, TouchesFindTheTopmostCardThatIsNotDimmed) {
    // Both cards lie on the same spot with the 3C on top, so the list of taps tells which of them
    // was found.
    Lay("Holder", "2C 3C");
    finger.Tap({-8, 5});
    Runner().AddAction(View("3C").Dim(0.1f, true));
    // Dimming an already dimmed card must not darken it further, and a single undimming below must
    // bring back full white.
    Runner().AddAction(View("3C").Dim(0.1f, true));
    Settle();
    EXPECT_EQ(FaceOf(View("3C")).Color, Motor::Color::Gray);
    finger.Tap({-8, 5});

    Runner().AddAction(View("3C").Dim(0.1f, false));
    Settle();
    EXPECT_EQ(FaceOf(View("3C")).Color, Motor::Color::White);
    finger.Tap({-8, 5});
    // With input disabled the last tap reports nothing, so four taps leave three cards in the
    // list.
    Place("Holder").InputHandler()->InputEnabled = false;
    finger.Tap({-8, 5});
    EXPECT_EQ(tapped, Cards("3C 2C 3C"));
}

TEST_F(CardsOnTable, TheOutermostGroupQueuesOneAnimation) {
    Lay("Deck", "2C 3C 4C");
    CardLocation::BeginAnimationGroup();
    // Each of these calls closes a group of its own, yet the runner stays empty until the outer
    // group ends.
    MoveTogether("Holder", "2C 3C");
    MoveTogether("Pile", "4C");
    EXPECT_EQ(Runner().Count(), 0);
    CardLocation::EndAnimationGroup(Join::AfterLast);
    EXPECT_EQ(Runner().Count(), 1);
    // Both moves run side by side, so the whole group takes the half second of a single move.
    EXPECT_NEAR(Settle(), 0.5f, 0.04f);

    Place("Holder").AnimateCardsIntoPlace();
    EXPECT_EQ(Runner().Count(), 0) << "its cards are in place";

    // An end without a begin throws, and it must not upset the count of open groups: the next
    // single move still has to be queued.
    EXPECT_THROW(CardLocation::EndAnimationGroup(Join::AfterLast), Base::InvalidOperationError);
    View("2C").SetLocation(Place("Deck"));
    EXPECT_EQ(Runner().Count(), 1) << "cards still move after the error";
}

TEST_F(CardsOnTable, ACardShowsBothSidesOnItsWayAndIsRestackedPartWayThrough) {
    Lay("Deck", "2C 3C");
    CardView& view = View("3C");
    view.SetLocation(Place("Holder"));
    // The flight lasts half a second and the Holder's OrderChangeTime is 0.5 of it, so the card
    // takes its new order after 0.25 seconds. It is checked at 0.2, before the change, and at 0.3,
    // after it.
    world.StepFor(0.2f);
    EXPECT_TRUE(view.FaceActive() && view.BackActive());
    EXPECT_EQ(view.OrderInLayer(), 1);
    world.StepFor(0.1f);
    EXPECT_EQ(view.OrderInLayer(), 0);
    EXPECT_EQ(view.Object().Parent()->Name, "Holder");
    Settle();
    EXPECT_TRUE(view.FaceActive() && !view.BackActive());
    EXPECT_TRUE(IsAt(view, {-8, 5}));
}

TEST_F(CardsOnTable, ACardTurnsTheShortWayWhateverTheSignOfItsRotation) {
    Lay("Floating", "2C");
    View("2C").GetTransform().SetEulerAngles({0, 0, 350});
    View("2C").SetLocation(Place("Holder"));
    // Halfway from 350 to 0 degrees the short way lies at 355; the long way round would pass 175.
    world.StepFor(0.25f);
    EXPECT_NEAR(View("2C").GetTransform().EulerAngles().z, 355, 2);
}

TEST_F(CardsOnTable, DealtCardsLeaveInTurnAndLandInARow) {
    Lay("Deck", "2C 3C 4C 5C");
    MoveTogether("Deal", "2C 3C 4C 5C");
    // After 0.3 seconds two cards have left with their sounds, while the third still lies on the
    // Deck at the origin.
    world.StepFor(0.3f);
    EXPECT_EQ(audio.Names(), Sounds(2, "card-deal"));
    EXPECT_TRUE(IsAt(View("4C"), {0, 0}));
    EXPECT_NEAR(Settle(), 0.8f, 0.04f);
    // The DealSize of 8 by 4 is centred on (0, -5), so its lower left corner is (-4, -7). Four
    // cards step by a quarter of the size, (2, 1), which takes the last one to (2, -4).
    EXPECT_TRUE(IsAt(View("2C"), {-4, -7}));
    EXPECT_TRUE(IsAt(View("5C"), {2, -4}));
}

TEST_F(CardsOnTable, HandsRunFromTheirOwnersLeftAndCloseUpWhenThereIsRoom) {
    using enum PlayerHandLocation::HandSide;
    // First and Middle are the places of the 2C and 3C. For the Bottom hand the first card lies at
    // x = -1, while for the Top hand, whose owner sits opposite, it lies at x = 1. A fan tilts the
    // first card by 7.5 degrees, so 0 becomes 352.5 and 270 becomes 262.5.
    const struct {
        PlayerHandLocation::HandSide Side;
        Vector2 Box;
        bool Fan;
        Vector2 First, Middle;  // From the hand's origin.
        float FirstAngle;
    } cases[] = {
        {Bottom, {5.73f, 2}, false, {-1, 0}, {0, 0}, 0},
        {Top, {5.73f, 2}, false, {1, 0}, {0, 0}, 180},
        {Left, {2, 5.73f}, false, {0, 1}, {0, 0}, 90},
        {Right, {2, 5.73f}, false, {0, -1}, {0, 0}, 270},
        {Bottom, {9.73f, 2}, true, {-1.5f, 0.5f}, {0, 1.5f}, 352.5f},
        {Right, {2, 9.73f}, true, {-0.5f, -1.5f}, {-1.5f, 0}, 262.5f},
    };
    auto& opponent = Part<PlayerHandLocation>("Opponent");
    Lay("Opponent", "2C 3C 4C");
    for (const auto& [side, box, fan, first, middle, angle] : cases) {
        opponent.Side = side;
        opponent.FanCardsIntoArc = fan;
        Part<Zarel::Ui::SizeBehavior>("Opponent").SetSize(box);
        opponent.MoveCardsIntoPlace();
        EXPECT_TRUE(IsAt(View("2C"), Vector2(2, 3) + first));
        EXPECT_TRUE(IsAt(View("3C"), Vector2(2, 3) + middle));
        // The turn of 180 degrees about y is there because this hand lies face down.
        EXPECT_TRUE(Motor::Approximately(View("2C").GetTransform().Rotation(), Motor::FromEuler(0, 180, angle)));
    }

    // The hand still has the Right side and the fan of the last case. Destroying its neighbours
    // moves the remaining card at once to the middle place of that case, (2, 3) + (-1.5, 0).
    cards.DestroyCards(Cards("2C 3C"));
    EXPECT_TRUE(IsAt(View("4C"), {0.5f, 3})) << "a single card lies at the top of the arc";
}

TEST_F(CardsOnTable, AHandIsSortedAndSlidesInFromItsEdge) {
    Lay("Deck", "AH 2C QS");
    MoveTogether("Hand", "AH 2C QS");
    Settle();
    EXPECT_EQ(CardsIn("Hand"), Cards("2C QS AH"));

    const Vector2 home = PositionOf(View("QS"));
    // The action is updated by hand and not through the runner. Halfway through, the hand is 1 of
    // its 2 units below its place at y = -7, and its width of 20 is 1 smaller.
    MoveHandInAction slide(0.5f, hand, 2, 2);
    slide.Update(0.25f);
    EXPECT_TRUE(IsAt(hand, {0, -8}));
    EXPECT_EQ(Part<Zarel::Ui::SizeBehavior>("Hand").Size(), Vector2(19, 1));
    EXPECT_NEAR(PositionOf(View("QS")).y, home.y - 1, 0.1f);
    slide.Finish();
    EXPECT_TRUE(IsAt(View("QS"), home));
}

TEST_F(CardsOnTable, CardsPlacedTogetherEndAsThoughPlacedOneByOne) {
    struct Pose {
        Vector2 Position;
        Motor::Quaternion Rotation;
        int Order;
        bool Face;
        // Positions and rotations may differ by rounding, but the order and the visible side must
        // match exactly.
        bool operator==(const Pose& other) const {
            return Motor::Approximately(Position, other.Position) && Motor::Approximately(Rotation, other.Rotation) &&
                   Order == other.Order && Face == other.Face;
        }
    };
    const auto poses = [&] {
        std::vector<Pose> all;
        for (const auto& view : hand.Cards())
            all.push_back(
                {PositionOf(*view), view->GetTransform().Rotation(), view->OrderInLayer(), view->FaceActive()});
        return all;
    };
    Lay("Hand", "AH 2C QS");
    const std::vector<Pose> oneByOne = poses();
    // The cards go back to the Deck first, so that the second placing starts with backs showing
    // and can't pass on leftovers from the first.
    for (const Card card : Cards("AH 2C QS"))
        cards.GetCardView(card)->SetLocationWithoutAnimating(Place("Deck"));

    {
        // The cards are placed when this object goes out of scope at the closing brace. They are
        // also added in another order than before, so sorting has to bring them to the same
        // result.
        const CardLocation::PlacingTogether placing;
        for (const Card card : Cards("QS AH 2C"))
            cards.GetCardView(card)->SetLocationWithoutAnimating(hand);
        EXPECT_TRUE(View("QS").BackActive()) << "nothing is placed before the last move";
    }
    EXPECT_EQ(CardsIn("Hand"), Cards("2C QS AH"));
    EXPECT_EQ(poses(), oneByOne);
}

TEST_F(CardsOnTable, APlayedCardTurnsOverInFlightAndGoesToThePileByTheSmallestTurn) {
    Lay("Deck", "QS");
    Motor::Transform& card = View("QS").GetTransform();
    View("QS").SetLocation(Place("Play"));
    // The card has already travelled upwards while its back still shows, so the turn starts later
    // than the move.
    world.StepFor(0.1f);
    EXPECT_GT(card.Position().y, 0.5f);
    EXPECT_NEAR(card.EulerAngles().y, 180, 0.01f);
    Settle();
    EXPECT_TRUE(IsAt(card, {0, 3}));
    EXPECT_NEAR(card.TransformDirection({0, 0, 1}).z, 1, 0.001f);
    EXPECT_EQ(card.LocalScale().x, 0.8f);

    // The card goes to 0 or 180 degrees, whichever is nearer, so that it ends upright or upside
    // down. From 100 it heads for 180 and passes 140, and from 80 it heads for 0 and passes 40. At
    // an equal distance it turns downwards: 270 goes to 180 and 90 goes to 0.
    for (const auto& [from, halfway] : {std::pair(350.0f, 355.0f), {100, 140}, {80, 40}, {270, 225}, {90, 45}}) {
        card.SetEulerAngles({0, 0, from});
        TakeTrickLocation::CardRotateAction(card, 1, 0).Update(0.5f);
        EXPECT_NEAR(card.EulerAngles().z, halfway, 0.01f);
    }
    View("QS").SetLocation(Place("Pile"));
    EXPECT_NEAR(Settle(), 0.5f, 0.04f);
    EXPECT_TRUE(IsAt(card, {9, 0}));
}

TEST_F(CardsOnTable, TheCardUnderASlidingFingerIsLifted) {
    Lay("Hand", "2C 3C 4C");
    const Vector2 first = PositionOf(View("2C"));
    const Vector2 second = PositionOf(View("3C"));
    // The neighbour covers the rest of the card, so a press at its centre could find the wrong
    // one.
    const Vector2 start = EdgeOf("2C");
    finger.Press(start);
    EXPECT_NEAR(PositionOf(View("2C")).y, first.y + 0.5f, 0.01f);
    EXPECT_TRUE(View("2C").ShadowActive());

    // Sliding sideways hands the lift on to the next card instead of dragging the first one along.
    finger.MoveTo(start + Vector2(1.5f, 0), 0.1f);
    EXPECT_TRUE(IsAt(View("2C"), first));
    EXPECT_FALSE(View("2C").ShadowActive());
    EXPECT_TRUE(IsAt(View("3C"), second + Vector2(0, 0.5f)));

    finger.Lift();
    EXPECT_TRUE(IsAt(View("3C"), second));
    // Lifting and lowering under the finger never goes through the runner, so it can't hold up the
    // game.
    EXPECT_EQ(Runner().Count(), 0);
}

TEST_F(CardsOnTable, OnlyACardDroppedAboveTheHandIsDiscarded) {
    Lay("Hand", "2C 3C 4C");
    const Vector2 home = PositionOf(View("3C"));
    const Vector2 grip = EdgeOf("3C");
    const auto expectBackInHand = [&] {
        Settle();
        EXPECT_EQ(CardsIn("Hand"), Cards("2C 3C 4C"));
        EXPECT_TRUE(IsAt(View("3C"), home));
        EXPECT_EQ(View("3C").Layer(), hand.CardLayer);
        EXPECT_FALSE(View("3C").ShadowActive());
    };

    // No discard handler is set yet, so even a card dropped well above the hand has to return.
    finger.Drag(grip, grip + Vector2(0, 5));
    expectBackInHand();

    CardList discarded;
    hand.CardDiscarded = [&](CardView& card) { discarded.Add(card.Card); };
    audio.Sounds.clear();
    // Half a unit is too little to leave the hand, so neither of the two sounds is played.
    finger.Press(grip).MoveTo(grip + Vector2(0, 0.5f)).Lift();
    expectBackInHand();
    EXPECT_EQ(audio.Names(), Sounds());

    finger.Press(grip).MoveTo(grip + Vector2(0, 5), 0.2f).MoveTo(grip, 0.2f).Lift();
    expectBackInHand();
    EXPECT_EQ(audio.Names(), (Sounds{"card-choose", "card-replace"}));

    finger.Press(grip).MoveTo(grip + Vector2(0, 5), 0.2f);
    // A cancelled touch is not a drop: the card is outside the hand at this moment and must still
    // come back without being discarded.
    Motor::InputQueue::Instance().CancelAll();
    world.Step();
    expectBackInHand();
    EXPECT_EQ(discarded, Cards(""));

    finger.Press(grip).MoveTo(grip + Vector2(0, 8)).MoveTo(grip + Vector2(3, 9), 0.3f).Hold(0.6f);
    // The extra half unit is the lift that the card got when it was pressed.
    EXPECT_TRUE(IsAt(View("3C"), home + Vector2(3, 9.5f)));
    EXPECT_EQ(CardsIn("Floating"), Cards("3C"));
    // The hand numbers its cards 20, 21 and 22. The dragged card keeps its 21 in the Floating
    // place and so stays below its right neighbour's order.
    EXPECT_EQ(std::pair(View("3C").OrderInLayer(), View("4C").OrderInLayer()), std::pair(21, 22));
    finger.Lift();
    EXPECT_EQ(discarded, Cards("3C"));
}

TEST_F(CardsOnTable, ADraggedCardLeavesTheHandOnlyAboveATenthOfItsHeightAndStraightensOnTheWay) {
    Lay("Hand", "2C 3C 4C");
    CardView& card = View("2C");
    Motor::Transform& transform = card.GetTransform();
    ASSERT_NEAR(transform.EulerAngles().z, 7.5f, 0.01f);
    // A scale other than 1 makes the growth on the way out measurable.
    hand.outOfHandScale = Motor::Vector3(1.5f);
    hand.DragBegan(card);
    const float startY = transform.Position().y;

    const float threshold = cards.cardYHit * HumanPlayerHandLocation::CardHeightFactor;
    // The scale grows evenly from 1 at the start to 1.5 at the threshold, so half the way gives
    // 1.25, and it is held at those ends below and above. At exactly one threshold the card still
    // belongs to the hand; it takes slightly more to leave.
    const struct {
        float Height;  // Above the start, in thresholds.
        bool Out;
        float Scale;
    } cases[] = {{-1, false, 1}, {0.5f, false, 1.25f}, {1, false, 1.5f}, {1.01f, true, 1.5f}, {3, true, 1.5f}};
    for (const auto& [height, out, scale] : cases) {
        transform.SetPosition({transform.Position().x, startY + height * threshold, 0});
        CardLocation& answer = hand.GetDraggedCardLocation(card);
        EXPECT_EQ(&answer, out ? &Place("Floating") : static_cast<CardLocation*>(&hand)) << height;
        EXPECT_NEAR(transform.LocalScale().x, scale, 0.001f) << height;
        CardLocation::BeginAnimationGroup();
        // The card has to take the answered location before the next round, since the sound is
        // played on a change from inside to outside and not in every round.
        card.SetLocation(answer);
        CardLocation::EndAnimationGroup(Join::WithLast);
    }
    EXPECT_TRUE(Motor::Approximately(transform.Rotation(), Motor::Quaternion()));
    EXPECT_EQ(audio.Names(), Sounds{"card-choose"}) << "once, however long it stays out";

    transform.SetPosition({transform.Position().x, startY, 0});
    EXPECT_EQ(&hand.GetDraggedCardLocation(card), &hand);
    EXPECT_EQ(audio.Names(), (Sounds{"card-choose", "card-replace"}));
}

TEST_F(CardsOnTable, ACardLetGoInTheHandGoesBackAtOnceButACancelledOneWaitsItsTurn) {
    Lay("Hand", "2C 3C 4C");
    const Vector2 home = PositionOf(View("3C"));
    const Vector2 grip = EdgeOf("3C");
    // Keeps the runner busy beyond both drags, which shows which of the two ways back waits for
    // it.
    Runner().AddWait(2);

    finger.Press(grip).MoveTo(grip + Vector2(0, 0.4f)).Lift();
    world.StepFor(0.6f);
    EXPECT_TRUE(IsAt(View("3C"), home)) << "alongside what the runner is doing";

    finger.Press(grip).MoveTo(grip + Vector2(0, 0.4f));
    Motor::InputQueue::Instance().CancelAll();
    world.StepFor(0.6f);
    // The card hangs where the finger left it: 0.4 from the drag plus 0.5 from the lift.
    EXPECT_NEAR(PositionOf(View("3C")).y, home.y + 0.9f, 0.05f) << "after what the runner is doing";
    Settle();
    EXPECT_TRUE(IsAt(View("3C"), home));
}

TEST_F(CardsOnTable, ADraggedCardStaysUnderTheFingerWhileTheRunnerIsBusy) {
    Lay("Hand", "2C");
    const Vector2 home = PositionOf(View("2C"));
    Runner().AddWait(0.3f);
    Runner().AddWait(0.3f);
    // The drag lasts 1.2 seconds and the two waits 0.6 together, so the card is followed while the
    // runner is busy and after it has become free.
    finger.Press(home).MoveTo(home + Vector2(0, 8), 0.2f).Hold(1);
    EXPECT_TRUE(IsAt(View("2C"), home + Vector2(0, 8.5f)));
    EXPECT_EQ(View("2C").Layer(), CardView::CardLayer::GameUI);
}

TEST_F(CardsOnTable, PassedCardsStayHiddenAndThenRiseInCardOrder) {
    for (const bool animation : {true, false}) {
        Settings::SetAnimation(animation);
        audio.Sounds.clear();
        Lay("Hand", "5C");
        Lay("Opponent", "AH 2C");
        hand.EnterAddPassCardsMode();
        // The ace is passed first, but the 2C must show its face first because the hand sorts it
        // before the ace.
        View("AH").SetLocationWithoutAnimating(hand);
        View("2C").SetLocationWithoutAnimating(hand);
        hand.EndAddPassCardsMode();
        EXPECT_FALSE(View("2C").FaceActive());

        ASSERT_TRUE(world.StepUntil([&] { return View("2C").FaceActive(); }));
        EXPECT_FALSE(View("AH").FaceActive());
        world.StepFor(0.5f);
        const Vector2 raised = PositionOf(View("AH"));
        Settle();
        // Lays out the hand afresh, so the ace is compared with its proper place, 1.5 below where
        // it was seen raised.
        hand.MoveCardsIntoPlace();
        EXPECT_TRUE(IsAt(View("AH"), raised - Vector2(0, 1.5f)));
        EXPECT_EQ(audio.Names(), (Sounds{"pass-show", "card-replace"}));
        // Laying a card that has a view would not move it, so the views must go before the next
        // round.
        cards.DestroyCards(Cards("2C 5C AH"));
    }
}

TEST_F(CardsOnTable, AHintedCardBouncesAndEndsInItsPlaceEvenIfTheHandMoves) {
    Game().Players[0]->Hand = Cards("2C 9D AH");
    Game().CurrentPhase = HeartsGame::Phase::Play;
    // In the first trick the 2C has to be led, so it is the one card to be hinted and the 9D must
    // stay still.
    Game().TrickNumber = 0;
    Lay("Hand", "2C 9D AH");
    const Vector2 home = PositionOf(View("2C"));
    const Vector2 unhinted = PositionOf(View("9D"));

    // The second press starts while the card is still raised. It must again reach 1.5 above its
    // home and not 1.5 above where it happened to be.
    for (int press = 0; press < 2; ++press) {
        hand.Object().SendMessage("ShowHintCards");
        world.StepFor(0.6f);
        EXPECT_NEAR(PositionOf(View("2C")).y, home.y + 1.5f, 0.02f);
        EXPECT_TRUE(IsAt(View("9D"), unhinted));
    }

    hand.ShowHintCards();
    world.StepFor(0.1f);
    // Taking a card out closes up the hand in the middle of the bounce, so the 2C has to land in
    // its new place and not in the one it started from.
    View("AH").SetLocation(Place("Holder"));
    world.StepFor(1.5f);
    const Vector2 landed = PositionOf(View("2C"));
    hand.MoveCardsIntoPlace();
    EXPECT_TRUE(IsAt(View("2C"), landed));
}

TEST_F(CardsOnTable, TheSkipperTakesOrOnlyWatchesTouchesWhileItIsEnabled) {
    auto& skipper = Part<AnimationSkipper>("Skipper");
    Lay("Holder", "2C");
    // A tap while skipping is enabled removes the first wait and the break point and leaves one of
    // three actions. Whether the card below also gets the tap depends on Intercepts, but only
    // while skipping is enabled; otherwise the card gets it in both cases.
    const struct {
        bool Enabled, Intercepts;
        int ActionsLeft, Taps;
    } cases[] = {{true, true, 1, 0}, {true, false, 1, 1}, {false, true, 3, 1}, {false, false, 3, 1}};
    for (const auto& [enabled, intercepts, actionsLeft, taps] : cases) {
        skipper.SetSkippingEnabled(enabled);
        skipper.SetInterceptsTouches(intercepts);
        tapped.Clear();
        // Clears what the round before left over, so that each case starts with exactly three
        // actions.
        Runner().RemoveAllActions();
        Runner().AddWait(10);
        Runner().AddBreakPoint();
        Runner().AddWait(10);
        finger.Tap({-8, 5});
        EXPECT_EQ(Runner().Count(), actionsLeft);
        EXPECT_EQ(tapped.Count(), taps);
    }
}

}  // namespace
}  // namespace Testing
