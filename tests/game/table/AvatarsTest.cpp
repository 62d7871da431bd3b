/*
 * Checks what the avatars, the scorecard and the moon shot show on a bare table built from a
 * layout string. The fixture ties each avatar to its seat's player; a test then changes scores on
 * those players, calls a controller or posts a notification, and lets time pass by stepping the
 * world. Results are read back as label texts, sprite names, positions, numbers of hearts, lengths
 * of pauses and names of played sounds. Scores are set before the call or notification that is to
 * show them.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/records/Settings.h"
#include "game/table/ScorecardController.h"
#include "game/table/ShootTheMoonController.h"
#include "support/game/BareTable.h"
#include "support/ui/Finger.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/text/TextBox.h"

#include <algorithm>

namespace Testing {
namespace {

using Texts = std::vector<std::string>;

// Tests measure against these places: the avatar at x = 10 has its flipped badges at 7.9 and 12.1,
// which is 2.1 to either side of it.
constexpr auto SeatsLayout = R"({
    "Bottom": {"include": "table/HumanAvatar", "position": [-6, -6]},
    "Left": {"include": "table/Avatar", "position": [-10, 2]},
    "Top": {"include": "table/Avatar", "position": [0, 7]},
    "Right": {"include": "table/Avatar", "position": [10, 2]},
    "Scorecard": {"include": "table/Scorecard", "ScorecardController": {"GameController": "/"}}})";

class SeatsAtTable : public BareTableTest {
protected:
    SeatsAtTable() : BareTableTest(SeatsLayout) {
        // The layout gives the avatars neither a controller nor a player, so both are linked here,
        // before a test posts or calls anything.
        for (int seat = 0; seat < SeatCount; ++seat) {
            Avatar(seat).GameController = table;
            Avatar(seat).Player = Game().Players[seat];
        }
        // The sounds belong to the classes, not to single avatars, so one assignment serves every
        // seat.
        AvatarController::WolfSound() = Motor::Resources::Require<Motor::AudioClip>("sounds/moon-wolf");
        AvatarController::GlowSound() = Motor::Resources::Require<Motor::AudioClip>("sounds/moon-glow");
        ShootTheMoonController::ShotSound() = Motor::Resources::Require<Motor::AudioClip>("sounds/moon-shot");
    }

    AvatarController& Avatar(int seat) const { return table->AvatarAt(seat); }
    Player& Seat(int seat) const { return *Game().Players[seat]; }

    // The game is the sender and the seat's player travels in the dictionary, so one helper serves
    // notifications about a seat as well as those about the whole table.
    void Post(std::string_view name, int seat) const {
        Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(
            name, &Game(), Base::Dictionary{{"player", Base::ToVariant(&Seat(seat))}});
    }

    // Leaves the table as it is just after a moon: for shooter 2 the scores are 26, 26, 0, 26,
    // while the shooter's label still reads 26. The scores come first so that whoever handles the
    // notification finds them.
    void ShootTheMoon(int shooter) const {
        for (int seat = 0; seat < SeatCount; ++seat)
            Seat(seat).HandScore = seat == shooter ? 0 : 26;
        Avatar(shooter).Points->SetText("26");
        Post("ShootTheMoon", shooter);
    }

    // Reads the labels and not the scores, so a test can tell what has been shown so far from what
    // is already counted.
    Texts HandPoints() const {
        Texts points;
        for (int seat = 0; seat < SeatCount; ++seat)
            points.push_back(Avatar(seat).Points->Text());
        return points;
    }

    int HeartsAt(int seat) const {
        const auto children = Avatar(seat).PointsContainer->Children();
        return static_cast<int>(std::ranges::count(children, "Heart", &Motor::SceneObject::Name));
    }

    /// The different pictures that the seat shows over the next seconds.
    Texts MoodsOf(int seat) {
        // Only a picture that differs from the last one is added, so a face that comes back is
        // listed again, as in idle, jack, idle. The world moves on by 240 frames on each call, and
        // what is checked afterwards is the state at the end of them.
        Texts moods;
        for (int frame = 0; frame < 240; ++frame) {
            world.Step();
            if (const auto& mood = Avatar(seat).Avatar->Sprite->Name; moods.empty() || moods.back() != mood)
                moods.push_back(mood);
        }
        return moods;
    }

    static Texts TextsOf(const std::vector<Motor::Ref<Zarel::Ui::TextBox>>& boxes) {
        Texts texts;
        for (const auto& box : boxes)
            texts.push_back(box->Text());
        return texts;
    }

    // The base class has built the layout by the time this member is initialised, so the part can
    // be looked up here.
    ScorecardController& scorecard = Part<ScorecardController>("Scorecard");
};

TEST_F(SeatsAtTable, TakingATrickShowsInTheFaceTheHeartsAndThePoints) {
    const auto portrait = Avatar(0).Avatar->Sprite;
    // A trick without points, queen or jack still makes the face blink.
    Avatar(0).TakeTrick(0, false, false);
    EXPECT_EQ(MoodsOf(0), (Texts{"blink", "idle"}));

    // The score differs from the 14 points of the trick, so the final 17 shows that the label
    // takes the hand's score and does not add up tricks.
    Seat(0).HandScore = 17;
    Avatar(0).TakeTrick(14, true, true);
    EXPECT_EQ(HeartsAt(0), 14);
    EXPECT_EQ(Avatar(0).TookPointsText->Text(), "14");
    // The label keeps its old text while the hearts are out and changes only during the frames
    // that follow.
    EXPECT_EQ(Avatar(0).Points->Text(), "0");
    EXPECT_EQ(MoodsOf(0), (Texts{"blink", "queen", "idle", "jack", "idle"}));
    EXPECT_EQ(HeartsAt(0), 0);
    EXPECT_EQ(Avatar(0).Points->Text(), "17");
    EXPECT_EQ(Avatar(0).Avatar->Sprite, portrait);
    EXPECT_EQ(Runner().Count(), 0);

    // Without animations no heart appears and the queen and jack faces are left out, but the label
    // still reaches the new score.
    Settings::SetAnimation(false);
    Seat(0).HandScore = 20;
    Avatar(0).TakeTrick(3, true, true);
    EXPECT_EQ(HeartsAt(0), 0);
    EXPECT_EQ(MoodsOf(0), (Texts{"blink", "idle"}));
    EXPECT_EQ(Avatar(0).Points->Text(), "20");
}

TEST_F(SeatsAtTable, HeartsStartCloserTogetherForAMoonThanForAsManyPointsInATrick) {
    // Local positions are measured from the container, so the seats' different places on the table
    // don't matter.
    const auto farthest = [this](int seat) {
        float radius = 0;
        for (const auto& heart : Avatar(seat).PointsContainer->Children())
            if (heart->Name == "Heart")
                radius = std::max(radius, glm::length(Motor::Vector2(heart->GetTransform().LocalPosition())));
        return radius;
    };
    // No frame is stepped before measuring, so these are the places where the hearts start. The
    // bounds work out to about 0.92 for 13 hearts and 0.54 for 26, so the moon's circle stays
    // inside the 0.6 that the smaller trick must exceed.
    Avatar(1).TakePoints(13, false);
    Avatar(2).TakePoints(26, true);
    EXPECT_EQ(std::pair(HeartsAt(1), HeartsAt(2)), std::pair(13, 26));
    EXPECT_GT(farthest(1), 0.6f);
    EXPECT_LE(farthest(1), 0.2f + 0.2f * std::sqrt(13.0f));
    EXPECT_LE(farthest(2), 0.2f + 0.2f * std::sqrt(26.0f) / 3);
}

TEST_F(SeatsAtTable, TheTablePausesLongerAfterALastTrickThatCounts) {
    // The empty hand is what makes each of these tricks the last one.
    Seat(1).Hand.Clear();
    for (const auto& [points, jack, pause] : {std::tuple(0, false, 0.5f), {0, true, 1.5f}, {1, false, 1.5f}}) {
        Avatar(1).TakeTrick(points, false, jack);
        EXPECT_NEAR(Settle(), pause, 0.04f);
    }
}

TEST_F(SeatsAtTable, ScoresAreRestoredOnResumingAndNoneLingersIntoANewHand) {
    Seat(2).HandScore = 5;
    Seat(2).TotalScore = 40;
    Post("GameResumed", 0);
    EXPECT_EQ(TextsOf({Avatar(2).Points, Avatar(2).TotalPoints}), (Texts{"5", "40"}));

    // The points are still on their way when the new hand begins. The test leaves HandScore at 5
    // and gives the animation two seconds to end, and the label must read 0 all the same.
    Avatar(2).TakePoints(5, true);
    Seat(2).TotalScore = 45;
    Post("HandBegin", 0);
    world.StepFor(2);
    EXPECT_EQ(TextsOf({Avatar(2).Points, Avatar(2).TotalPoints}), (Texts{"0", "45"}));
}

TEST_F(SeatsAtTable, OnlyTheSeatWhoseTurnItIsIsLit) {
    const auto lit = [this](int seat) { return Avatar(seat).Object().Find("LitPlate")->ActiveSelf(); };
    Post("PlayerWillPlay", 1);
    world.Step();
    // One turn ends and the next begins with no frame between them, so the light has to move from
    // seat 1 to seat 2 without staying on at either.
    Post("PlayerPlays", 1);
    Post("PlayerWillPlay", 2);
    world.StepFrames(2);
    EXPECT_TRUE(!lit(1) && lit(2));
    Post("PlayerPlays", 2);
    world.StepFrames(2);
    EXPECT_FALSE(lit(2));
}

TEST_F(SeatsAtTable, AFlippedAvatarSwapsItsBadgesButNotItsLetters) {
    Avatar(3).Flip();
    EXPECT_TRUE(IsAt(Avatar(3).PointsContainer->GetTransform(), {7.9f, 1.2f}));
    EXPECT_TRUE(IsAt(*Avatar(3).TotalPoints, {12.1f, 1.2f}));
    // A mirrored label would turn its own x axis to the left and give a negative value here.
    EXPECT_GT(Avatar(3).TotalPoints->GetTransform().TransformVector({1, 0, 0}).x, 0);
}

TEST_F(SeatsAtTable, TheTableWaitsUntilAMoonShotHasHitEveryoneElse) {
    // Seat 2 shoots twice to show that the first shot leaves nothing behind that changes the
    // second.
    for (const int shooter : {0, 2, 2}) {
        audio.Sounds.clear();
        const auto& clipArea = *Avatar(shooter).Object().GetComponentInChildren<Zarel::Ui::SizeBehavior>();
        const float height = clipArea.Size().y;
        ShootTheMoon(shooter);
        world.StepFor(2.2f);
        // The clipping area grows by 6 for seat 2 but not for seat 0, and must be back at its old
        // height at the end.
        EXPECT_FLOAT_EQ(clipArea.Size().y, shooter == 0 ? height : height + 6);
        EXPECT_EQ(std::pair(HeartsAt(shooter), HeartsAt(1)), std::pair(0, 26));
        // This reference is kept across the steps below and turns empty once the shot is
        // destroyed.
        const Motor::Ref<ShootTheMoonController> shot =
            Motor::Scene::Instance().FindComponent<ShootTheMoonController>();
        EXPECT_TRUE(shot);
        // After the 2.2 seconds already stepped, the table waits about 1.1 more. The shot and the
        // hearts get a further second to vanish.
        EXPECT_NEAR(Settle(), 1.1f, 0.15f);

        Texts points(SeatCount, "26");
        points[shooter] = "0";
        EXPECT_EQ(HandPoints(), points);
        // One moon-shot sounds for each of the three seats that are hit.
        EXPECT_EQ(audio.Names(), (Texts{"moon-wolf", "moon-glow", "moon-shot", "moon-shot", "moon-shot"}));
        world.StepFor(1);
        EXPECT_FALSE(shot);
        EXPECT_EQ(HeartsAt(1), 0);
        EXPECT_FLOAT_EQ(clipArea.Size().y, height);
    }
}

TEST_F(SeatsAtTable, WithoutAnimationsAMoonShotOnlyChangesThePoints) {
    Settings::SetAnimation(false);
    ShootTheMoon(1);
    // Nothing is queued, so play is not held up, and the shooter's 26 gives way to 0 within a
    // tenth of a second.
    EXPECT_EQ(Runner().Count(), 0);
    world.StepFor(0.1f);
    EXPECT_EQ(HandPoints(), (Texts{"26", "0", "26", "26"}));
}

TEST_F(SeatsAtTable, AShotFliesHeadFirstFromItsStartToItsEnd) {
    auto& shot = *Motor::Instantiate(Avatar(0).ShootTheMoonTemplate).GetComponent<ShootTheMoonController>();
    // The picture starts and stops 2.4 short of the given points, at -7.6 and 7.6, and its
    // downward axis points along the flight.
    shot.Show({-10, 1, 0}, {10, 1, 0});
    EXPECT_TRUE(IsAt(shot, {-7.6f, 1}));
    EXPECT_NEAR(shot.GetTransform().TransformDirection({0, -1, 0}).x, 1, 0.001f);
    world.StepFor(0.55f);
    EXPECT_TRUE(IsAt(shot, {7.6f, 1}));
}

TEST_F(SeatsAtTable, TheScorecardRanksThePlayersAndMarksWhatTheyTook) {
    Game().Rules.JackOfDiamonds = true;
    // The rows follow this order, so seat 2 fills row 0, seat 0 fills row 1 as "You", and the
    // total of seat 1 stands in row 3.
    Game().PlayerOrder = {&Seat(2), &Seat(0), &Seat(3), &Seat(1)};
    Seat(2).HandScore = -10;
    Seat(2).TookQueenOfSpades = Seat(2).TookJackOfDiamonds = Seat(2).ShotTheMoon = true;
    Seat(1).TotalScore = 71;
    scorecard.Show();
    Settle();

    EXPECT_EQ(TextsOf(scorecard.Names), (Texts{Seat(2).Name, "You", Seat(3).Name, Seat(1).Name}));
    EXPECT_EQ(TextsOf({scorecard.HandScores[0], scorecard.TotalScores[3], scorecard.HandsPlayed, scorecard.GamePoints}),
              (Texts{"-10", "71", "Hands Played: 1", "Game Points: 100"}));
    // The icons line up to the right of the hand score in the row of the player who took them, one
    // unit apart.
    Motor::Vector2 place = scorecard.HandScores[0]->GetTransform().Position();
    for (const auto& icon : {scorecard.QueenOfSpadesIcon, scorecard.JackOfDiamondsIcon, scorecard.ShootTheMoonIcon}) {
        place.x += 1;
        EXPECT_TRUE(IsAt(*icon, place));
        EXPECT_TRUE(icon->Object().ActiveInHierarchy());
    }
    EXPECT_TRUE(scorecard.RowAnimators[1]->InState("Blink"));

    Game().CurrentPhase = HeartsGame::Phase::HandOver;
    scorecard.Hide();
    Settle();
    // Seat 0 moves up to the first row, so the blinking has to move with it and stop in the row it
    // left.
    Game().PlayerOrder = {&Seat(0), &Seat(2), &Seat(3), &Seat(1)};
    scorecard.Show();
    Settle();
    EXPECT_TRUE(scorecard.RowAnimators[0]->InState("Blink"));
    EXPECT_FALSE(scorecard.RowAnimators[1]->InState("Blink"));
    EXPECT_FALSE(scorecard.ShootTheMoonIcon->Object().ActiveSelf());
}

TEST_F(SeatsAtTable, ADoubleClickOnTheScorecardBeginsOneHand) {
    Game().CurrentPhase = HeartsGame::Phase::HandOver;
    Game().PlayerOrder = {&Seat(0), &Seat(1), &Seat(2), &Seat(3)};
    scorecard.Show();
    Settle();
    EXPECT_FALSE(scorecard.JackOfDiamondsIcon->Object().ActiveSelf());
    EXPECT_EQ(audio.Names(), Texts{"scorecard-show"});

    const Motor::SceneObject& button = *scorecard.Card->Find("Continue");
    // The second tap comes before the first has settled; the hand number must still end at 1.
    Finger(world).Tap(button);
    Finger(world).Tap(button);
    Settle();
    EXPECT_EQ(Game().HandNumber, 1);
    EXPECT_FALSE(scorecard.Object().ActiveSelf());
    // The card has slid back to its starting place, although its object is now inactive.
    EXPECT_TRUE(IsAt(scorecard.Card->GetTransform(), {0, 0}));
}

}  // namespace
}  // namespace Testing
