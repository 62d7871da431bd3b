/*
 * Opens the table's screen without the main menu and plays it by scripted touches and stepped
 * frames, often from a position saved in the last tricks of a hand so that a hand or a game ends
 * within a move or two. The usual path is to change Settings, save a Position, call OpenTable,
 * wait with AwaitMove, act, and then compare the state of the game with what the cards, buttons
 * and sounds show. Settings and saves have to come before OpenTable, because the table starts from
 * what it finds there. Two of the tests also observe the file writes, one to hold up the disk and
 * one to copy the files as a kill would leave them.
 */
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "engine/RegisterTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/menus/PauseMenuController.h"
#include "game/players/EasyPlayer.h"
#include "game/players/HardPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/records/Stats.h"
#include "game/records/StatsRecorder.h"
#include "game/table/AvatarController.h"
#include "game/table/GameActionRunner.h"
#include "game/table/GameController.h"
#include "game/table/PassCardHolder.h"
#include "game/table/PassController.h"
#include "game/table/ScorecardController.h"
#include "game/table/cards/CardController.h"
#include "game/table/cards/CardView.h"
#include "game/table/cards/Theme.h"
#include "game/table/input/AnimationSkipper.h"
#include "game/table/input/CardLocationInputHandler.h"
#include "game/table/locations/HumanPlayerHandLocation.h"
#include "support/engine/Offscreen.h"
#include "support/engine/RecordingAudio.h"
#include "support/game/GameTypes.h"
#include "support/game/Position.h"
#include "support/game/ScriptedPlayer.h"
#include "support/platform/ScriptedAdMediation.h"
#include "support/platform/ScriptedGameServices.h"
#include "ui/controls/Button.h"
#include "ui/text/TextBox.h"
#include "ui/tweens/Tweens.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace Testing {
namespace {

using Passing = GameRules::PassingStyle;
using Move = ScriptedPlayer::Move;

/// The table's screen on its own, as the main menu would open it.
class AtANewTable : public testing::Test {
protected:
    // With this limit a single trick can end a game: a seat that starts it at 40 and takes the
    // queen of spades stands at 53.
    AtANewTable() { Settings::SetGamePoints(50); }

    // Builds a stage, keeps its "Screens" object for later use and puts the table below it. The
    // table takes up a saved game if it can read one and otherwise begins a new one, so a test
    // that wants a certain position saves it first. The reference is good only as long as the
    // table's object lives; tests in which the table may go hold a Ref instead.
    GameController& OpenTable() {
        const auto stage = Motor::Template::Parse(R"({"include": "ui/Stage"})");
        screens = stage->Instantiate().Find("Screens");
        return *Motor::Instantiate(Motor::Resources::Require<Motor::Template>("table/Table"), *screens)
                    .GetComponent<GameController>();
    }

    /// A saved game in the last trick of a hand, which the player leads, with these cards left and these totals.
    static void SaveLastTrick(const std::array<const char*, SeatCount>& hands, GameRules rules,
                              std::array<int, SeatCount> totals = {}) {
        // The position is built on a runner of its own, which is destroyed again after the save,
        // before a table with its own runner is opened.
        auto& runner = Motor::SceneObject::Create("Runner").AddComponent<Zarel::Ui::ActionRunner>();
        Position position(runner, rules);
        for (int seat = 0; seat < SeatCount; ++seat) {
            position[seat].Hand = Cards(hands[seat]);
            position[seat].TotalScore = totals[seat];
        }
        // Seat 0 leads to an empty trick. Twelve goes with the one card left of the thirteen that
        // each seat was dealt.
        position.SetTurn(0, "", 12);
        PersistentData::SaveGame(position.Game);
        runner.Object().Destroy();
    }

    int Played(std::string_view clip) const { return static_cast<int>(std::ranges::count(audio.Names(), clip)); }

    // The world comes first because the player and the finger are built on it. The statistics
    // recorder is not part of this setup; the tests that count statistics install it themselves.
    World world{[] {
        Motor::RegisterTypes();
        Testing::RegisterGameTypes();
    }};
    RecordingAudio& audio = RecordingAudio::Install();
    ScriptedAdMediation& ads = ScriptedAdMediation::Install();
    ScriptedPlayer player{world};
    Finger finger{world};
    // Empty until OpenTable has run.
    Motor::Ref<Motor::SceneObject> screens;
};

// Asks for the strongest kind first, so that a kind derived from a weaker one would still get its
// own letter. The '?' appears in no expected mix, so an unknown kind of opponent fails the test.
char LevelOf(const Player& player) {
    if (dynamic_cast<const HardPlayer*>(&player))
        return 'H';
    if (dynamic_cast<const MediumPlayer*>(&player))
        return 'M';
    return dynamic_cast<const EasyPlayer*>(&player) ? 'E' : '?';
}

// A difficulty and all the mixes of opponents that it may seat. The letters of a mix are in
// ascending order, as the test sorts them, so two hard players and a medium one are "HHM" whatever
// their seats.
struct Mix {
    int Difficulty;
    std::set<std::string> Levels;  ///< Of the three opponents, sorted.
};

class Opponents : public AtANewTable, public testing::WithParamInterface<Mix> {};

// Opens forty tables at one difficulty and collects two sets: the seatings as they are from left
// to right, and the same letters sorted, which leaves just the mix. Comparing the whole set of
// mixes shows both that no other mix turns up and that each expected one does.
TEST_P(Opponents, FollowTheDifficultyAndSitInAnyOrder) {
    Settings::SetDifficulty(GetParam().Difficulty);
    std::set<std::string> levels;
    std::set<std::string> seatings;
    for (int game = 0; game < 40; ++game) {
        // A fixed seed for each game makes all forty draws repeatable, so whether every seating
        // turns up does not change from run to run.
        Motor::Random::Seed(game);
        GameController& table = OpenTable();
        std::string seated{LevelOf(*table.LeftPlayer), LevelOf(*table.TopPlayer), LevelOf(*table.RightPlayer)};
        // This has to come before the sort below, which loses the order of the seats.
        seatings.insert(seated);
        std::ranges::sort(seated);
        levels.insert(seated);
        EXPECT_EQ(table.Game->Difficulty, GetParam().Difficulty);
        table.Object().Destroy();
        world.Step();
    }
    EXPECT_EQ(levels, GetParam().Levels);
    // Two kinds of opponent can sit in three ways.
    if (GetParam().Difficulty % 2 == 1) {
        // At difficulty 1 these are EEM, EME, MEE, EMM, MEM and MME: two mixes with three seatings
        // each.
        EXPECT_EQ(seatings.size(), 6u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Opponents,
                         testing::Values(Mix{0, {"EEE"}}, Mix{1, {"EEM", "EMM"}}, Mix{2, {"MMM"}},
                                         Mix{3, {"HMM", "HHM"}}, Mix{4, {"HHH"}}),
                         [](const auto& info) { return std::to_string(info.param.Difficulty); });

// The save is text that cannot be read as a game. After 0.45 seconds the table still waits
// unstarted and after 0.55 the first hand has begun, so the two checks enclose the length of the
// pause. Exactly one error may have been logged, the one about the file.
TEST_F(AtANewTable, AnUnreadableSaveGivesWayToANewGameAfterAPause) {
    Base::WriteFileAtomically(PersistentData::GetFilePath("game.qmd"), std::string_view("not a game"));
    GameController& table = OpenTable();
    world.StepFor(0.45f);
    EXPECT_EQ(table.Game->CurrentPhase, HeartsGame::Phase::Unstarted);
    world.StepFor(0.1f);
    EXPECT_EQ(table.Game->HandNumber, 0);
    EXPECT_EQ(player.AwaitMove(), Move::Pass);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Error while loading game.qmd")));
}

/// A disk that holds the saved game before it is synced, until released. A frame that waited for it would wait for
/// ever, so in the end it lets go by itself, and says so.
class SlowDisk : public Base::WriteObserver {
public:
    // Holds up just the sync of the saved game; other files and other steps pass straight through.
    // The count goes up before the wait, which is how the test learns that the writer has arrived
    // here.
    void BeforeStep(Base::WriteStep step, const std::filesystem::path& target) override {
        if (step != Base::WriteStep::Sync || target.filename() != PersistentData::GameFileName)
            return;
        ++Held;
        std::unique_lock lock(mutex);
        // The predicate covers a release that came before the wait began, and wake-ups without
        // one. Since `released` is never reset, later saves are not held.
        if (!changed.wait_for(lock, std::chrono::seconds(60), [this] { return released; }))
            HeldAFrame = true;
    }

    void Release() {
        {
            // The flag changes under the mutex, so a writer that has just found it false cannot
            // miss the notification that follows.
            const std::scoped_lock lock(mutex);
            released = true;
        }
        changed.notify_all();
    }

    // Both are atomic because the writer's thread sets them while the test's thread reads them
    // without taking the mutex.
    std::atomic<int> Held = 0;
    std::atomic<bool> HeldAFrame = false;

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
};

class WhileTheDiskIsSlow : public AtANewTable, public testing::WithParamInterface<bool> {};

// Checks that a turn is on the disk before it is taken, and that the table goes on drawing frames
// while it waits for that. The test holds the write of the second turn, runs frames by hand, finds
// the trick unchanged, then releases the disk and sees the trick go on.
TEST_P(WhileTheDiskIsSlow, TheTableMakesNoMoveUntilItsPlaceIsOnTheDiskAndKeepsItsFramesMeanwhile) {
    Settings::SetAnimation(GetParam());
    {
        auto& runner = Motor::SceneObject::Create("Runner").AddComponent<Zarel::Ui::ActionRunner>();
        Position position(runner, {});
        for (int seat = 0; seat < SeatCount; ++seat)
            position[seat].Hand = Cards(std::array{"", "QS", "3C", "4C"}[seat]);
        // Seat 0 has led the two of clubs and seat 1 is to play. That turn is the saved one, so
        // seat 1 may put down its queen at once, which makes two cards. The turn of seat 2 needs a
        // new save, and that is the write the disk holds.
        position.SetTurn(1, "2C", 12);
        // The wait lets this save finish before the slow disk is installed. Otherwise it could be
        // held there itself and be counted in `Held`.
        PersistentData::SaveGame(position.Game).wait();
        runner.Object().Destroy();
    }
    SlowDisk& disk = Base::Services::Emplace<Base::WriteObserver, SlowDisk>();
    const GameController& table = OpenTable();
    // The frames of a world wait for the disk, so these are run by hand. The writer is a thread of its own, which a
    // loaded machine may keep from the disk for a while: the frames go on until it is held there, and then for five
    // seconds more of the table's time.
    const auto frame = [&] {
        // The clock and the engine are moved on separately, so both get the same 17 milliseconds.
        world.Clock().Advance(Base::TimeSpan::FromMilliseconds(17));
        Motor::Engine::Instance().Step(0.017f);
    };
    // This is real time, unlike the table's. It is shorter than the 60 seconds the disk holds on,
    // so a writer that never arrives ends the loop and fails the count below.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (disk.Held == 0 && !disk.HeldAFrame && std::chrono::steady_clock::now() < giveUp) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // 300 frames of 17 milliseconds make 5.1 seconds.
    for (int more = 0; more < 300 && !disk.HeldAFrame; ++more)
        frame();
    EXPECT_FALSE(disk.HeldAFrame) << "A frame waited for the disk";
    // The resumed turn is the one saved; the next is saved before it is taken.
    EXPECT_EQ(disk.Held, 1);
    EXPECT_EQ(table.Game->CurrentTrick.Count(), 2) << "The top seat played before its turn was on the disk";
    disk.Release();
    EXPECT_TRUE(world.StepUntil([&] { return table.Game->CurrentTrick.Count() > 2; }));
}

INSTANTIATE_TEST_SUITE_P(Table, WhileTheDiskIsSlow, testing::Bool(),
                         [](const auto& info) { return info.param ? "Animated" : "WithoutAnimations"; });

// The saved hand is over but the next is not yet dealt, as after leaving at that moment. The table
// waits about half a second, then deals hand 1 with the totals carried over: seat 3 was saved with
// 5 * 3 = 15 points. The scorecard stays hidden.
TEST_F(AtANewTable, AHandSavedAtItsEndIsFollowedByTheNextAfterAPauseAndNoScorecard) {
    auto& runner = Motor::SceneObject::Create("Runner").AddComponent<Zarel::Ui::ActionRunner>();
    {
        Position position(runner, Settings::Rules());
        for (int seat = 0; seat < SeatCount; ++seat) {
            position[seat].Hand.Clear();
            position[seat].TotalScore = 5 * seat;
        }
        position.Game.CurrentPhase = HeartsGame::Phase::HandOver;
        PersistentData::SaveGame(position.Game);
    }
    GameController& table = OpenTable();
    world.StepFor(0.45f);
    EXPECT_EQ(table.Game->HandNumber, 0);
    world.StepFor(0.1f);
    EXPECT_EQ(table.Game->HandNumber, 1);
    EXPECT_EQ(table.Game->Players[3]->TotalScore, 15);
    EXPECT_FALSE(table.Object().Find("Scorecard")->ActiveSelf());
}

// The first call comes while the table is still on its way in. It has to be dropped and not kept
// for later: a second on, the table is on screen and there is still no pause screen. The same call
// then works.
TEST_F(AtANewTable, PauseDoesNothingUntilTheTableIsOnScreen) {
    GameController& table = OpenTable();
    table.Pause();
    world.StepFor(1);
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<PauseMenuController>());
    EXPECT_TRUE(table.OnScreen);
    table.Pause();
    world.StepFor(1);
    EXPECT_TRUE(Motor::Scene::Instance().FindComponent<PauseMenuController>());
}

/// A runner and its skipper, with animations on or off.
class Timeline : public AtANewTable, public testing::WithParamInterface<bool> {
protected:
    // Builds a small runner from a template in which it finds its skipper by the child's name,
    // beside an empty object for the tests to move. The setting is made first, and one frame
    // passes before a test adds actions.
    Timeline() {
        Settings::SetAnimation(GetParam());
        const auto made = Motor::Template::Parse(R"({
            "GameActionRunner": {"AnimationSkipper": "Skipper"},
            "children": {"Skipper": {"AnimationSkipper": {}}, "Moved": {}}})");
        runner = made->Instantiate().GetComponent<GameActionRunner>();
        world.Step();
    }

    Motor::Transform& Moved() const { return runner->Object().Find("Moved")->GetTransform(); }

    Motor::Ref<GameActionRunner> runner;
};

// The same actions run with animations on and off. Both ways take the same time and end in the
// same order; what differs is when the joined action runs, and whether finishing to a break point
// stops there.
TEST_P(Timeline, KeepsItsPaceAndSkipsPastBreakPointsOnlyWithoutAnimations) {
    const bool animated = GetParam();
    std::vector<std::string> steps;
    // The move lasts 0.4 seconds. The second action is joined to it, and the third follows once
    // both are done.
    runner->AddAction(Zarel::Ui::MoveTo(Moved(), 0.4f, {2, 0, 0}, Zarel::Ui::Space::World));
    runner->AddAction(Zarel::Ui::Do([&steps] { steps.push_back("together"); }), Zarel::Ui::Join::WithLast);
    runner->AddAction([&steps] { steps.push_back("after"); });

    world.Step();
    // Skipping is possible while actions are under way and is off again once they have run out, as
    // the check after 0.45 seconds shows.
    EXPECT_TRUE(runner->AnimationSkipper->SkippingEnabled());
    // Without animations the move has jumped to its end, and what was joined to it waits until its time is up.
    EXPECT_EQ(Moved().Position().x == 2.0f, !animated);
    EXPECT_EQ(steps, animated ? std::vector<std::string>{"together"} : std::vector<std::string>{});
    world.StepFor(0.45f);
    EXPECT_THAT(steps, testing::ElementsAre("together", "after"));
    EXPECT_FALSE(runner->AnimationSkipper->SkippingEnabled());

    runner->AddAction([&steps] { steps.push_back("before the break"); });
    runner->AddBreakPoint();
    runner->AddAction([&steps] { steps.push_back("behind the break"); });
    runner->FinishToNextBreakPoint();
    // With animations the break holds, and the one action behind it stays in the runner. Without
    // them the call runs through the break and leaves the runner empty.
    EXPECT_EQ(std::ranges::count(steps, "behind the break"), animated ? 0 : 1);
    EXPECT_EQ(runner->Count(), animated ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Timeline, testing::Bool(),
                         [](const auto& info) { return info.param ? "Animated" : "WithoutAnimations"; });

// Follows a pass across the table from choosing to arrival. Seat 0 passes to seat 2, so seats 1
// and 3 are tinted until the pass is over. On the way the test takes one chosen card back and
// chooses it again, to see the button and the hand's input change with the number of filled
// holders.
TEST_F(AtANewTable, PassingAcrossDimsTheSidesAndTakingBackACardLetsThePlayerChooseAgain) {
    Settings::SetPassing(Passing::Across);
    GameController& table = OpenTable();
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    const auto backTint = [this, &table](int seat) {
        const Card card = table.Game->Players[seat]->Hand.First();
        return player.ViewOf(card).Back->GetComponentInChildren<Motor::SpriteRenderer>()->Color;
    };
    EXPECT_NE(backTint(1), Motor::Color::White);
    EXPECT_EQ(backTint(2), Motor::Color::White);
    EXPECT_NE(backTint(3), Motor::Color::White);

    auto& pass = *table.Object().GetComponentInChildren<PassController>();
    const CardList chosen = table.Human->GetHintCards().value();
    for (const Card card : chosen) {
        player.DragUp(card);
        player.AwaitMove();
    }
    auto& input = *pass.HumanHand->InputHandler();
    // Three cards fill the holders: the button comes alive, and the hand takes no more input, so a
    // fourth card cannot be chosen.
    EXPECT_FALSE(pass.PassButton->Disabled());
    EXPECT_FALSE(input.InputEnabled);

    // Taking back the middle card leaves a gap between two filled holders, so the check on the
    // height of holder 1 further down also needs the card's return to that very place.
    finger.Tap(player.ViewOf(chosen[1]));
    player.AwaitMove();
    EXPECT_TRUE(pass.PassButton->Disabled());
    EXPECT_TRUE(input.InputEnabled);
    EXPECT_EQ(std::ranges::count_if(pass.Holders, [](const auto& holder) { return holder->Empty(); }), 1);

    // The card goes back into the holder that it left, the only empty one.
    player.DragUp(chosen[1]);
    player.AwaitMove();
    // Measured before the press, as the holders themselves move with the cards.
    const float startHeight = pass.Holders[1]->GetTransform().Position().y;
    player.Tap("Pass/Button");
    world.StepFor(0.25f);
    EXPECT_GT(pass.Holders[1]->GetTransform().Position().y, startHeight + 1) << "The holders fly to the top seat";
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    for (const Card card : chosen)
        EXPECT_TRUE(table.Game->Players[2]->Hand.Contains(card));
    for (int seat = 1; seat < SeatCount; ++seat)
        EXPECT_EQ(backTint(seat), Motor::Color::White) << "seat " << seat;
}

// Follows which card faces the picture cache holds: the player's thirteen during the pass and none
// of the opponents', then those lying in the trick, and no longer those of the trick that was
// taken.
TEST_F(AtANewTable, OnlyTheFacesAboutToBeTurnedUpAreDrawnAheadAndThoseOfATakenTrickAreLetGo) {
    Offscreen window({640, 360});
    GameController& table = OpenTable();
    const Motor::PictureCache& pictures = window.Display().Pictures();
    const Theme& theme = *table.Object().GetComponentInChildren<Theme>();
    // Counts the cards whose face picture is in the cache. It looks the picture up through the
    // prototype of the face's template, so it also works for cards that have not been turned up.
    const auto held = [&](const CardList& cards) {
        return std::ranges::count_if(cards, [&](Card card) {
            const auto& face = theme.CardFaceTemplates.at(static_cast<std::size_t>(card.Index()))->Prototype();
            return pictures.Holds(face.GetComponentInChildren<Motor::SpriteRenderer>()->Sprite->Texture()->Source());
        });
    };
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    EXPECT_EQ(held(table.Human->Hand), 13);
    for (int seat = 1; seat < SeatCount; ++seat)
        EXPECT_EQ(held(table.Game->Players[seat]->Hand), 0) << "seat " << seat;

    player.Pass(table.Human->GetHintCards().value());
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    EXPECT_EQ(held(table.Game->CurrentTrick), table.Game->CurrentTrick.Count());
    player.Play(table.Human->GetHintCards().value().First());
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    // The first trick holds what is in no hand and not in the second.
    CardList taken;
    // Finds the first trick by elimination. Of the 52 cards, those in a hand or in the current
    // trick are left out, which leaves the four that were taken; the count is asserted before the
    // cache is asked about them.
    for (int index = 0; index < Card::CardsInDeck; ++index) {
        const Card card(index);
        const bool inHand =
            std::ranges::any_of(table.Game->Players, [&](const auto& one) { return one->Hand.Contains(card); });
        if (!inHand && !table.Game->CurrentTrick.Contains(card))
            taken.Add(card);
    }
    ASSERT_EQ(taken.Count(), SeatCount);
    EXPECT_EQ(held(taken), 0);
    EXPECT_EQ(held(table.Game->CurrentTrick), table.Game->CurrentTrick.Count());
}

// Without animations there is no flight to cover the drawing of the faces, so the cards have to
// wait for it. The test waits for the deal, lets the drawing finish between frames until a card
// lies in the hand, then checks that one raster per face is held.
TEST_F(AtANewTable, WithAnimationsOffThePlayersCardsLandOnceTheirFacesAreDrawnAtTheSizeTheyAreShown) {
    Settings::SetAnimation(false);
    Offscreen window({640, 360});
    GameController& table = OpenTable();
    const Motor::PictureCache& pictures = window.Display().Pictures();
    const Theme& theme = *table.Object().GetComponentInChildren<Theme>();
    CardController& cards = *table.Object().GetComponentInChildren<CardController>();
    const HumanPlayerHandLocation& hand = *table.Object().GetComponentInChildren<HumanPlayerHandLocation>();
    const auto rastersOfFace = [&](Card card) {
        const auto& face = theme.CardFaceTemplates.at(static_cast<std::size_t>(card.Index()))->Prototype();
        return pictures.RastersHeld(face.GetComponentInChildren<Motor::SpriteRenderer>()->Sprite->Texture()->Source());
    };
    // One landed card is enough. It asks for the card's view first, since a card that was dealt
    // may not have one yet.
    const auto landed = [&] {
        return std::ranges::any_of(table.Human->Hand, [&](Card card) {
            const auto view = cards.GetCardView(card);
            return view && view->Location().Get() == &hand;
        });
    };

    for (int frame = 0; frame < 100 && table.Human->Hand.Count() == 0; ++frame)
        world.Step();
    ASSERT_EQ(table.Human->Hand.Count(), 13);
    for (int frame = 0; frame < 10 && !landed(); ++frame) {
        // Finishes the outstanding pictures before each frame, so the landing does not depend on
        // how fast the machine draws. Ten frames are the limit.
        window.Display().Pictures().FinishAll();
        world.Step();
    }
    ASSERT_TRUE(landed());
    EXPECT_TRUE(theme.WarmFaces(table.Human->Hand, hand.GetTransform()));
    // A face that landed before it was drawn, or that was drawn at another size, would be made again where it lies,
    // in a frame that waits for it.
    for (const Card card : table.Human->Hand)
        EXPECT_EQ(rastersOfFace(card), 1u) << card.ToString();
}

/// Where each renderer of an object and those below it stands in the drawing order.
std::vector<std::pair<int, int>> DrawingPlaces(const Motor::SceneObject& object) {
    // Each place is the index of the sorting layer followed by the order within it, so that
    // comparing two pairs decides by layer first.
    std::vector<std::pair<int, int>> places;
    for (const auto& renderer : object.GetComponentsInChildren<Motor::Renderer>())
        places.emplace_back(Motor::SortingLayers::Instance().IndexOf(renderer->SortingLayer), renderer->SortingOrder);
    return places;
}

/// Whether all of one is drawn over all of the other.
bool DrawnOver(const Motor::SceneObject& over, const Motor::SceneObject& under) {
    // The lowest place of one has to be above the highest of the other: (2, 0) is over (1, 9),
    // while equal places do not count. Both objects need at least one renderer, since an empty
    // range has no minimum or maximum.
    return std::ranges::min(DrawingPlaces(over)) > std::ranges::max(DrawingPlaces(under));
}

// Takes a chosen card back and checks in each frame of its flight that it is drawn over the pass
// button. Then it chooses three cards and presses the button before the last one has landed.
TEST_F(AtANewTable, ACardFliesBackOverThePassButtonWhichStillTakesAPressWhileTheTableIsBusy) {
    GameController& table = OpenTable();
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    const auto& pass = *table.Object().GetComponentInChildren<PassController>();
    const CardList chosen = table.Human->GetHintCards().value();
    player.DragUp(chosen[0]);
    player.AwaitMove();
    const CardView& card = player.ViewOf(chosen[0]);
    ASSERT_TRUE(pass.PassButton->Object().ActiveInHierarchy());
    finger.Tap(card);
    int frames = 0;
    // Runs until the table has no more actions. The count of frames afterwards shows that there
    // was a flight to look at, since the loop could otherwise pass without a single check.
    for (; table.GameRunner().Count() > 0; ++frames) {
        EXPECT_TRUE(DrawnOver(card.Object(), pass.PassButton->Object())) << "frame " << frames;
        world.Step();
    }
    EXPECT_GT(frames, 1) << "The card flew";
    EXPECT_EQ(card.Location().Get(), pass.HumanHand.Get());

    for (const Card chosenCard : chosen) {
        // Waiting before each drag, not after it, leaves the third card in flight when the loop
        // ends. The button has to take a press in that state.
        player.AwaitMove();
        player.DragUp(chosenCard);
    }
    // The last card is still on its way to its holder, and a touch elsewhere would hurry it on.
    ASSERT_GT(table.GameRunner().Count(), 0);
    player.Tap("Pass/Button");
    EXPECT_TRUE(table.Game->PassedCards[0].has_value());
}

// The player takes the trick with its last card and leads the next.
TEST_F(AtANewTable, TheTurnPromptGoesWithThePlayAndComesBackOnlyWhenThePlayerCanPlayAgain) {
    {
        auto& runner = Motor::SceneObject::Create("Runner").AddComponent<Zarel::Ui::ActionRunner>();
        Position position(runner, Settings::Rules());
        for (int seat = 0; seat < SeatCount; ++seat)
            position[seat].Hand = Cards(std::array{"AS KS", "5D", "6D", "7D"}[seat]);
        // Seats 1 to 3 have played the three low spades and seat 0 is last. Its ace takes the
        // trick, so it leads again with the king, and both of its turns come without an opponent's
        // in between.
        position.SetTurn(0, "2S 3S 4S", 11);
        PersistentData::SaveGame(position.Game);
        runner.Object().Destroy();
    }
    const GameController& table = OpenTable();
    const Motor::SceneObject& prompt = *table.Object().Find("Play/YourTurn/Prompt");
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    EXPECT_TRUE(prompt.ActiveInHierarchy());

    player.Play(OneCard("AS"));
    int busyFrames = 0;
    for (; table.GameRunner().Count() > 0; ++busyFrames) {
        // The prompt must be gone from the moment the card is played until the table is idle
        // again, not just while the card flies.
        EXPECT_FALSE(prompt.ActiveInHierarchy()) << "frame " << busyFrames << " of the play";
        world.Step();
    }
    // Keeps the loop from passing without having looked at the play: it must have lasted more than
    // ten frames.
    EXPECT_GT(busyFrames, 10) << "The card flew and the trick went to the player";
    EXPECT_EQ(player.AwaitMove(), Move::Play);
    EXPECT_TRUE(prompt.ActiveInHierarchy());
}

// Killed while the player chooses: nobody has passed in the saved game, so the table asks for the pass again.
TEST_F(AtANewTable, AGameKilledInItsPassComesBackWithTheSameHandsThePromptAndTheSeatsThatSitOut) {
    // Right is the direction from seat 0 to seat 3, which leaves seats 1 and 2 to sit out on the
    // player's pass.
    Settings::SetPassing(Passing::Right);
    // The hands are copied out, because the table and its game do not outlast the restart.
    std::array<CardList, SeatCount> dealt;
    {
        const GameController& table = OpenTable();
        ASSERT_EQ(player.AwaitMove(), Move::Pass);
        for (int seat = 0; seat < SeatCount; ++seat)
            dealt[seat] = table.Game->Players[seat]->Hand;
    }
    // The block above ends the use of the first table before the world that holds it is restarted.
    world.Restart(World::Ending::Killed);

    GameController& table = OpenTable();
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    const auto& pass = *table.Object().GetComponentInChildren<PassController>();
    EXPECT_TRUE(pass.PassHelpText->Object().ActiveSelf());
    EXPECT_EQ(pass.PassHelpText->Text(), "Drag up 3 cards to pass right");
    EXPECT_TRUE(pass.HintButton->ActiveSelf());
    for (int seat = 0; seat < SeatCount; ++seat) {
        const CardList& hand = table.Game->Players[seat]->Hand;
        EXPECT_EQ(hand, dealt[seat]) << "seat " << seat;
        const bool sitsOut = seat == 1 || seat == 2;
        for (const Card card : hand) {
            const CardView& view = player.ViewOf(card);
            EXPECT_EQ(view.Location().Get(), pass.PlayerHands[seat].Get()) << "seat " << seat;
            EXPECT_EQ(view.Back->GetComponentInChildren<Motor::SpriteRenderer>()->Color != Motor::Color::White, sitsOut)
                << card.ToString();
        }
        if (seat > 0) {
            // Seats that sit out show it twice, by the tint of their cards and by the state of
            // their avatar. Seat 0 is left out here, as the pass is its own.
            EXPECT_EQ(table.Avatars[seat]->MainAnimator->InState("Back"), sitsOut) << "seat " << seat;
        }
    }

    // The restored pass must also work: the three cards leave the player's hand and play begins.
    const CardList passed = table.Human->GetHintCards().value();
    player.Pass(passed);
    EXPECT_EQ(player.AwaitMove(), Move::Play);
    for (const Card card : passed)
        EXPECT_FALSE(table.Human->Hand.Contains(card)) << card.ToString();
}

// One trick that ends a hand, with the number of times each of the two special sounds has to be
// heard in it.
struct LastTrick {
    std::string Name;
    std::array<const char*, SeatCount> Hands;  ///< The human leads.
    bool JackRule;
    int BrokenHearts;
    int JackOrQueen;
};

class TheLastTrick : public AtANewTable, public testing::WithParamInterface<LastTrick> {};

// Plays the saved trick to its scorecard and counts the sounds. Two hearts in one trick still
// sound the breaking once, and the jack of diamonds sounds only under its rule.
TEST_P(TheLastTrick, SoundsTheFirstHeartAndTheQueenOrACountingJack) {
    GameRules rules = Settings::Rules();
    // The rule is changed in the saved game and not in Settings, so the resumed table has to go by
    // the rules of its game.
    rules.JackOfDiamonds = GetParam().JackRule;
    SaveLastTrick(GetParam().Hands, rules);
    OpenTable();
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    player.Play(Cards(GetParam().Hands[0]).First());
    EXPECT_EQ(player.AwaitMove(), Move::DismissScorecard);
    EXPECT_EQ(Played("break-hearts"), GetParam().BrokenHearts);
    EXPECT_EQ(Played("jack-queen"), GetParam().JackOrQueen);
    EXPECT_EQ(Played("card-land"), SeatCount);
    // Four cards land but three are flipped: the player's own already lies face up.
    EXPECT_EQ(Played("card-flip"), SeatCount - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TheLastTrick,
                         testing::Values(LastTrick{"TwoHearts", {"AH", "2H", "3C", "4C"}, false, 1, 0},
                                         LastTrick{"Queen", {"AH", "QS", "3C", "4C"}, false, 1, 1},
                                         LastTrick{"JackWithTheRule", {"AD", "JD", "3C", "4C"}, true, 0, 1},
                                         LastTrick{"JackWithoutTheRule", {"AD", "JD", "3C", "4C"}, false, 0, 0}),
                         [](const auto& info) { return info.param.Name; });

/// With animations on or off.
class LeavingAsTheGameEnds : public AtANewTable, public testing::WithParamInterface<bool> {};

// The back key while the last trick of the game is being scored: the table stays for the game-over screen.
TEST_P(LeavingAsTheGameEnds, StillShowsTheResult) {
    // The human has 49 points and takes two hearts with the ace, which makes 51 and ends the game.
    Settings::SetAnimation(GetParam());
    // The player's ace takes the game past its 50 points.
    SaveLastTrick({"AH", "2H", "3C", "4C"}, Settings::Rules(), {49, 20, 20, 20});
    // Held as a Ref, so that the test can ask at the end whether the table still exists.
    const Motor::Ref<GameController> table = OpenTable();
    auto& below = Motor::SceneObject::Create("Below", screens).AddComponent<MenuController>();
    // Gives Dismiss a menu to go back to. Without one the test could not tell staying for the
    // result from having nowhere to go.
    table->PreviousMenu = below;
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    player.Play(Cards("AH").First());
    // The hands are empty once the last card is played, while the phase has yet to reach GameOver.
    // That is the moment at which the test leaves.
    ASSERT_TRUE(world.StepUntil([&table] {
        return std::ranges::all_of(table->Game->Players, [](const auto& seat) { return seat->Hand.Empty(); });
    }));
    ASSERT_TRUE(table->OnScreen);
    table->Dismiss();

    ASSERT_TRUE(world.StepUntil([] {
        const auto pause = Motor::Scene::Instance().FindComponent<PauseMenuController>();
        return pause && pause->OnScreen;
    }));
    const auto pause = Motor::Scene::Instance().FindComponent<PauseMenuController>();
    EXPECT_TRUE(pause->GameOverObjects.front()->ActiveSelf());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Game->CurrentPhase, HeartsGame::Phase::GameOver);
    // The menu below must not have come up in place of the result.
    EXPECT_FALSE(below.Object().ActiveSelf() && below.OnScreen);
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingAsTheGameEnds, testing::Bool(),
                         [](const auto& info) { return info.param ? "Animated" : "WithoutAnimations"; });

/// The files as they stand once the statistics have been written so many times, which is what a kill at that moment
/// leaves behind: the game is saved after them. The statistics of that write were asked for earlier, when `atRequest`
/// is told; what the program did between the two is lost with it.
class KillAfterStatistics : public Base::WriteObserver {
public:
    // `data` is the directory to copy, `writes` the number of the write at which to do so, counted
    // from the installation of this observer.
    KillAfterStatistics(std::filesystem::path data, int writes, std::function<void()> atRequest)
        : data(std::move(data)), writes(writes), atRequest(std::move(atRequest)) {}

    TemporaryDirectory Left;

    // Follows the statistics file alone. Creating the temporary file marks the request, and the
    // step before the directory's sync marks the landing. With `writes` at 2, the first write
    // passes by, the second calls `atRequest` as it begins and has the whole directory copied once
    // it is in place. Each happens once, since the counts equal `writes` a single time.
    void BeforeStep(Base::WriteStep step, const std::filesystem::path& target) override {
        if (target.filename() != PersistentData::StatsFileName)
            return;
        if (step == Base::WriteStep::CreateTemporary && ++requested == writes)
            atRequest();
        // The file is in place once it has been renamed, before its directory is synced.
        if (step == Base::WriteStep::SyncDirectory && ++landed == writes)
            std::filesystem::copy(data, Left.Path(), std::filesystem::copy_options::recursive);
    }

private:
    const std::filesystem::path data;
    const int writes;
    std::function<void()> atRequest;
    // Two counts, because a write can be requested before the one ahead of it has landed.
    std::atomic<int> requested = 0;
    std::atomic<int> landed = 0;
};

// The totals before the trick decide whether the game ends with it, and so how many times the
// statistics are written.
struct LastPlay {
    std::string Name;
    std::array<int, SeatCount> Totals;
    int KillAtWrite;  ///< Of the statistics, from the last play on.
};

/// The human leads the last trick of a hand, in which the right-hand seat takes the queen of spades.
class KilledAtTheEndOfAHand : public AtANewTable, public testing::WithParamInterface<LastPlay> {
protected:
    // The two of clubs is led and the four of clubs of seat 3 is the highest of its suit, so that
    // seat takes the trick and the queen's 13 points.
    static constexpr std::array<const char*, SeatCount> Hands{"2C", "QS", "3C", "4C"};

    /// Until the hand has been counted and the game saved or deleted.
    void PlayOn(bool humanFirst) {
        StatsRecorder::Install();
        const GameController& table = OpenTable();
        if (humanFirst) {
            ASSERT_EQ(player.AwaitMove(), Move::Play);
            player.Play(Cards(Hands[0]).First());
        }
        ASSERT_TRUE(world.StepUntil([&table] { return table.Game->CurrentPhase != HeartsGame::Phase::Play; }));
        // The phase changes before the writes are done. Waiting for them makes sure that the copy
        // has been taken, or that the last files are in place, when the caller goes on.
        Base::BackgroundWrites::AwaitAll();
    }

    // Puts the counts into one string, so a single comparison covers them all and a failure shows
    // each of them.
    static std::string Counted() {
        const Stats& stats = Stats::Instance();
        return fmt::format("hands {} games {} won {} streak {} best {} place {} points {}", stats.HandsPlayed(),
                           stats.GamesPlayed(), stats.GamesWonSinceReset(), stats.WinStreak(), stats.BestGame(),
                           stats.AveragePlacement(), stats.LeaderboardPoints());
    }
};

// Plays the hand to its end once without interruption while the observer copies the files at the
// chosen write. Then it puts that copy in place of the data, restarts and lets the saved game
// finish again. The statistics must come out the same as without the kill, with nothing counted
// twice or left out.
TEST_P(KilledAtTheEndOfAHand, TheResumedGameCountsWhatTheStatisticsLackAndNoMore) {
    SaveLastTrick(Hands, Settings::Rules(), GetParam().Totals);
    // A pointer, because the restart calls for a new instance and the name then has to refer to
    // that one.
    ScriptedGameServices* services = &ScriptedGameServices::Install();
    std::vector<std::string> reportedBeforeTheKill;
    // Notes the achievements reported up to the request for the fatal write. Those reported
    // between it and the kill are left out, as the program's doings in that time count as lost.
    auto& kill = Base::Services::Emplace<Base::WriteObserver, KillAfterStatistics>(
        world.DataDirectory(), GetParam().KillAtWrite, [&] { reportedBeforeTheKill = services->Unlocked; });
    PlayOn(/*humanFirst=*/true);
    // Also fails if nothing was reported before the kill, since the comparison at the end would
    // then prove little.
    ASSERT_FALSE(reportedBeforeTheKill.empty()) << "No kill";
    const std::string throughout = Counted();
    const std::vector<std::string> reportedThroughout = services->Unlocked;

    // The old files are removed first, so that nothing written after the kill is left among the
    // copied ones.
    std::filesystem::remove_all(world.DataDirectory());
    std::filesystem::copy(kill.Left.Path(), world.DataDirectory(), std::filesystem::copy_options::recursive);
    world.Restart(World::Ending::Killed);
    services = &ScriptedGameServices::Install();
    // From the last save, before the right-hand seat's card.
    PlayOn(/*humanFirst=*/false);
    EXPECT_EQ(Counted(), throughout);
    std::vector<std::string> reported = reportedBeforeTheKill;
    // What was reported before the kill and after the restart must together give the list of the
    // uninterrupted run, in the same order and without repeats.
    reported.insert(reported.end(), services->Unlocked.begin(), services->Unlocked.end());
    EXPECT_EQ(reported, reportedThroughout) << "Each achievement is reported once";
}

// With a total of 10, seat 3 comes to 23 and the game goes on. With 40 it comes to 53 and the game
// ends, so the statistics are written once for the hand and again for the game; the last two cases
// kill after the first and after the second of these writes.
INSTANTIATE_TEST_SUITE_P(Table, KilledAtTheEndOfAHand,
                         testing::Values(LastPlay{"InTheGame", {0, 10, 10, 10}, 1},
                                         LastPlay{"AtItsEndAfterTheHand", {0, 10, 10, 40}, 1},
                                         LastPlay{"AtItsEndAfterTheGame", {0, 10, 10, 40}, 2}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace Testing
