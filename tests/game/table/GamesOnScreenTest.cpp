#include "base/Errors.h"
#include "base/text/Format.h"
#include "engine/RegisterTypes.h"
#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/Scene.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/PauseMenuController.h"
#include "game/players/HumanPlayer.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/records/Stats.h"
#include "game/records/StatsRecorder.h"
#include "game/table/GameController.h"
#include "game/table/PassCardHolder.h"
#include "game/table/PassController.h"
#include "game/table/PlayController.h"
#include "game/table/cards/CardView.h"
#include "game/table/locations/CardLocation.h"
#include "game/table/locations/PlayLocation.h"
#include "support/engine/Shown.h"
#include "support/game/GameTypes.h"
#include "support/game/Position.h"
#include "support/game/ScriptedPlayer.h"
#include "support/platform/ScriptedAdMediation.h"
#include "ui/actions/ActionRunner.h"
#include "ui/text/TextBox.h"

#include <gmock/gmock.h>

#include <map>

namespace Testing {
namespace {

using Passing = GameRules::PassingStyle;

using Move = ScriptedPlayer::Move;

/// How the player goes about a game, beyond playing what the hints say.
struct PlayingStyle {
    bool Hints = false;      ///< Asks for a hint before every move.
    bool TakeBack = false;   ///< Puts the first card of every pass back before choosing it again.
    bool Impatient = false;  ///< Taps the table to skip whatever it shows, and drags cards out of turn.
    bool Breaks = false;     ///< Pauses in the first pass, and leaves for the main menu in the middle of a trick.
};

struct TableRules {
    Passing PassingStyle = Passing::Alternate;
    bool JackOfDiamonds = false;
    bool Animation = true;
};

/// The last trick of a hand, saved before its leader plays: each seat keeps one card, and the leader has taken
/// every point but the ace of hearts, which it leads. The hand then ends the game.
struct MoonShot {
    int Shooter;
    bool HumanWins;
};

struct Case {
    std::string Name;
    TableRules Rules;
    PlayingStyle Style;
    std::optional<MoonShot> Moon;
};

std::ostream& operator<<(std::ostream& stream, const Case& game) {
    return stream << game.Name;
}

/// The game as it ships, from its main menu on, played by touches.
class AtTheTable : public testing::Test {
protected:
    template <class T>
    static Motor::Ref<T> Find() {
        return Motor::Scene::Instance().FindComponent<T>();
    }

    /// Waits out transitions and pop-ups.
    void Settle() { world.StepFor(1, 0.05f); }

    void OpenMainMenu() {
        Motor::Scene::Instance().Load("MainMenu");
        Settle();
        ASSERT_TRUE(Find<MainMenuController>());
    }

    /// The first time, the game asks whether the player knows the rules.
    void StartFromMainMenu(std::string_view button) {
        finger.Tap(Testing::Shown(*Find<MainMenuController>(), button));
        Settle();
        if (const auto dialog = Find<DialogController>()) {
            EXPECT_EQ(dialog->Text->Text(), "Do you know how to play Hearts?");
            finger.Tap(Testing::Shown(*dialog, "Yes"));
            Settle();
        }
        ASSERT_TRUE(Find<GameController>());
    }

    World world{[] {
        Motor::RegisterTypes();
        Testing::RegisterGameTypes();
        StatsRecorder::Install();
    }};
    ScriptedPlayer player{world};
    Finger finger{world};
};

class GamesOnScreen : public AtTheTable, public testing::WithParamInterface<Case> {
protected:
    GamesOnScreen() {
        Settings::SetPassing(GetParam().Rules.PassingStyle);
        Settings::SetJackOfDiamonds(GetParam().Rules.JackOfDiamonds);
        Settings::SetAnimation(GetParam().Rules.Animation);
        Settings::SetGamePoints(50);
        Motor::Random::Seed(std::hash<std::string>()(GetParam().Name));
        player.Impatient = GetParam().Style.Impatient;
    }

    int AdsAskedFor(std::string_view adPoint) const {
        return static_cast<int>(std::ranges::count(ads.Calls, "Show " + std::string(adPoint)));
    }

    ScriptedAdMediation& ads = ScriptedAdMediation::Install();

    /// The cards that the hint button makes hop.
    CardList Hint(std::string_view button) {
        const CardList& hand = player.Table().Human->Hand;
        std::map<Card, float> heights;
        for (const Card card : hand)
            heights[card] = player.ViewOf(card).GetTransform().Position().y;
        player.Tap(button);
        world.StepFor(0.3f);
        CardList hopping;
        for (const Card card : hand)
            if (player.ViewOf(card).GetTransform().Position().y > heights[card] + 0.05f)
                hopping.Add(card);
        return hopping;
    }

    void Pass() {
        if (GetParam().Style.Breaks && !paused)
            PauseAndResume();
        CardList cards = player.Table().Human->GetHintCards().value();
        if (GetParam().Style.Hints) {
            cards = Hint("Pass/Hint");
            EXPECT_EQ(cards.Count(), 3) << "The hint does not show";
            world.StepFor(1);
        }
        if (GetParam().Style.TakeBack)
            TakeBack(cards.First());
        player.Pass(cards);
    }

    void TakeBack(Card card) {
        const auto& holders = player.Table().Object().GetComponentInChildren<PassController>()->Holders;
        const auto held = [&holders] {
            return std::ranges::count_if(holders, [](const auto& holder) { return !holder->Empty(); });
        };
        player.DragUp(card);
        player.AwaitMove();
        ASSERT_EQ(held(), 1);
        finger.Tap(player.ViewOf(card));
        player.AwaitMove();
        EXPECT_EQ(held(), 0);
        EXPECT_EQ(player.ViewOf(card).Location().Get(),
                  player.Table().Object().Find("Bottom/Hand")->GetComponent<CardLocation>().Get());
    }

    void Play() {
        if (GetParam().Style.Breaks && !resumed && !player.Table().Game->CurrentTrick.Empty())
            LeaveAndResume();
        CardList cards = player.Table().Human->GetHintCards().value();
        if (GetParam().Style.Hints) {
            cards = Hint("Play/YourTurn/Hint");
            ASSERT_EQ(cards.Count(), 1) << "The hint does not show";
            world.StepFor(1);
        }
        player.Play(cards.First());
        if (GetParam().Style.Impatient)
            DragOutOfTurn();
    }

    /// The skipper lies over the cards, so that a touch while the others play only hurries them on.
    void DragOutOfTurn() {
        const CardList& hand = player.Table().Human->Hand;
        if (hand.Empty() || player.Table().GameRunner().Count() == 0)
            return;
        const int held = hand.Count();
        player.DragUp(hand.First());
        EXPECT_EQ(hand.Count(), held);
    }

    /// Whether the backs of a seat's cards are tinted, as they are while it sits out a pass.
    bool Dimmed(int seat) const {
        const Card card = player.Table().Game->Players[seat]->Hand.First();
        return player.ViewOf(card).Back->GetComponentInChildren<Motor::SpriteRenderer>()->Color != Motor::Color::White;
    }

    void PauseAndResume() {
        paused = true;
        const int hand = player.Table().Game->HandNumber;
        player.Tap("Pause");
        Settle();
        const auto pause = Find<PauseMenuController>();
        ASSERT_TRUE(pause && pause->OnScreen);
        EXPECT_TRUE(pause->PauseObjects.front()->ActiveSelf());
        EXPECT_EQ(pause->HandsPlayed->Text(), Base::Format("Hands Played: {0}", hand));
        finger.Tap(Testing::Shown(*pause, "Paused/Resume"));
        Settle();
        ASSERT_EQ(player.AwaitMove(), Move::Pass);

        const HeartsGame& game = *player.Table().Game;
        const int receiver = game.Rules.GetPlayerToPassTo(game.HandNumber, 0);
        for (int seat = 1; seat < SeatCount; ++seat)
            EXPECT_EQ(Dimmed(seat), seat != receiver) << "seat " << seat;
    }

    /// The saved game takes up the trick where it was.
    void LeaveAndResume() {
        resumed = true;
        const Motor::Ref<GameController> left = player.Table();
        const CardList trick = left->Game->CurrentTrick;
        player.Tap("Pause");
        Settle();
        finger.Tap(Testing::Shown(*Find<PauseMenuController>(), "Paused/MainMenu"));
        Settle();
        EXPECT_FALSE(left);
        StartFromMainMenu("Saved/Resume");
        ASSERT_EQ(player.AwaitMove(), Move::Play);

        const HeartsGame& game = *player.Table().Game;
        EXPECT_EQ(game.CurrentTrick, trick);
        const auto& places = player.Table().Object().GetComponentInChildren<PlayController>()->PlayLocations;
        for (int turn = 0; turn < trick.Count(); ++turn)
            EXPECT_EQ(player.ViewOf(trick[turn]).Location().Get(),
                      places[SeatAfter(game.TrickLeaderIndex, turn)].Get());
    }

    bool paused = false;
    bool resumed = false;

    /// Plays until the table has left, and counts the scorecards.
    int PlayGame() {
        int scorecards = 0;
        for (Move move = player.AwaitMove(); move != Move::None; move = player.AwaitMove()) {
            switch (move) {
            case Move::Pass: Pass(); break;
            case Move::Play: Play(); break;
            default: ++scorecards; player.MakeMove();
            }
        }
        return scorecards;
    }

    PauseMenuController& AwaitGameOver() {
        EXPECT_TRUE(world.StepUntil([] {
            const auto pause = Find<PauseMenuController>();
            return pause && pause->OnScreen;
        }));
        PauseMenuController& screen = *Find<PauseMenuController>();
        EXPECT_TRUE(screen.GameOverObjects.front()->ActiveSelf());
        EXPECT_FALSE(screen.PauseObjects.front()->ActiveSelf());
        EXPECT_FALSE(PersistentData::HasSaveGame());
        return screen;
    }

    static void SaveLastTrick(const MoonShot& moon) {
        auto& runner = Motor::SceneObject::Create("Runner").AddComponent<Zarel::Ui::ActionRunner>();
        Position position(runner, Settings::Rules());
        HeartsGame& game = position.Game;
        const std::array<CardList, SeatCount> others{Cards("2C"), Cards("3C"), Cards("4C"), Cards("5C")};
        for (int seat = 0; seat < SeatCount; ++seat) {
            Player& seated = position[seat];
            const bool shooter = seat == moon.Shooter;
            seated.Hand = shooter ? Cards("AH") : others[seat];
            seated.HandScore = shooter ? 25 : 0;
            seated.TookQueenOfSpades = shooter;
            seated.TotalScore = (seat == 0) == moon.HumanWins ? 10 : 40;
        }
        position.SetTurn(moon.Shooter, "", 12);
        game.HeartsBroken = true;
        PersistentData::SaveGame(game);
        runner.Object().Destroy();
    }
};

TEST_P(GamesOnScreen, PlayFromTheMainMenuToTheGameOverScreen) {
    const Case& game = GetParam();
    if (game.Moon)
        SaveLastTrick(*game.Moon);
    OpenMainMenu();
    StartFromMainMenu(game.Moon ? "Saved/Resume" : "Play");

    const double started = world.Clock().Uptime().TotalSeconds();
    int scorecards = 0;
    if (game.Moon) {
        // Leaving for the pause screen while the hand that ends the game is being scored still ends on its result.
        ASSERT_EQ(player.MakeMove(), Move::Play);
        ASSERT_TRUE(world.StepUntil([this] {
            const HeartsGame& state = *player.Table().Game;
            return std::ranges::all_of(state.Players, [](const auto& seat) { return seat->Hand.Empty(); });
        }));
        player.Tap("Pause");
    } else {
        scorecards = PlayGame();
        EXPECT_EQ(paused && resumed, game.Style.Breaks);
    }

    PauseMenuController& screen = AwaitGameOver();
    const HeartsGame& over = *screen.PreviousMenu->GetComponent<GameController>()->Game;
    EXPECT_EQ(over.CurrentPhase, HeartsGame::Phase::GameOver);
    const bool humanWon = over.PlayerOrder.front()->IsHuman();
    EXPECT_EQ(screen.YouWinHeader->ActiveSelf(), humanWon);
    if (!humanWon) {
        EXPECT_EQ(screen.NormalHeader->GetComponentInChildren<Zarel::Ui::TextBox>()->Text(),
                  over.PlayerOrder.front()->Name + " Wins");
    }
    if (game.Moon) {
        EXPECT_TRUE(over.Players[game.Moon->Shooter]->ShotTheMoon);
        EXPECT_EQ(humanWon, game.Moon->HumanWins);
    } else {
        EXPECT_EQ(scorecards, over.HandNumber);
    }
    // A patient hand takes the best part of a minute.
    if (game.Style.Impatient) {
        EXPECT_LT(world.Clock().Uptime().TotalSeconds() - started, 5.0 * (over.HandNumber + 1));
    }
    EXPECT_THAT(world.Messages(Motor::LogLevel::Warning), testing::IsEmpty());
    EXPECT_EQ(std::pair(AdsAskedFor("betweenHandsInterstitial"), AdsAskedFor("betweenGamesInterstitial")),
              std::pair(scorecards, 1));

    // The hint about the difficulty follows the first game.
    finger.Tap(Testing::Shown(screen, "Tip"));
    EXPECT_FALSE(screen.DifficultyPopup->ActiveSelf());
    if (game.Moon) {
        // The finished game is no longer saved, so a new one begins without a question.
        finger.Tap(Testing::Shown(screen, "Over/NewGame"));
        Settle();
        EXPECT_FALSE(Find<DialogController>());
        ASSERT_TRUE(Find<GameController>());
        EXPECT_EQ(player.AwaitMove(), game.Rules.PassingStyle == Passing::None ? Move::Play : Move::Pass);
        EXPECT_EQ(player.Table().Game->HandNumber, 0);
    } else {
        finger.Tap(Testing::Shown(screen, "Over/MainMenu"));
        Settle();
        EXPECT_TRUE(Find<MainMenuController>()->OnScreen);
        EXPECT_FALSE(Find<GameController>());
    }
}

TEST_F(AtTheTable, ADoublePressOnForfeitCountsTheGameOnce) {
    OpenMainMenu();
    StartFromMainMenu("Play");
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    const Motor::Ref<GameController> forfeited = player.Table();
    player.Tap("Pause");
    Settle();

    finger.Tap(Testing::Shown(*Find<PauseMenuController>(), "Paused/NewGame"));
    Settle();
    const auto dialog = Find<DialogController>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Text->Text(), "Forfeit current game?");
    const Finger::Spot yes(Testing::Shown(*dialog, "Yes"));
    finger.Tap(yes);
    finger.Tap(yes);
    // A slow frame, in which both answers would have time to arrive.
    world.Step(0.5f);
    Settle();

    EXPECT_EQ(Stats::Instance().GamesPlayed(), 1);
    EXPECT_FALSE(forfeited);
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    EXPECT_EQ(player.Table().Game->HandNumber, 0);
}

TEST_F(AtTheTable, ADialogAnswersOnce) {
    OpenMainMenu();
    std::vector<bool> answers;
    DialogController::ShowYesNo("Sure?", Find<MainMenuController>()->Object(),
                                [&answers](bool accepted) { answers.push_back(accepted); });
    Settle();

    const Finger::Spot yes(Testing::Shown(*Find<DialogController>(), "Yes"));
    finger.Tap(yes);
    finger.Tap(yes);
    world.Step(0.5f);
    Settle();
    EXPECT_THAT(answers, testing::ElementsAre(true));
}

/// With animations on or off.
class BackFromThePause : public AtTheTable, public testing::WithParamInterface<bool> {};

// Whatever is left of the table's slide to the pause screen must not keep the skipper over the cards.
TEST_P(BackFromThePause, TheFirstTouchReachesTheCards) {
    Settings::SetAnimation(GetParam());
    Settings::SetPassing(Passing::None);
    OpenMainMenu();
    StartFromMainMenu("Play");
    ASSERT_EQ(player.AwaitMove(), Move::Play);
    player.Tap("Pause");
    Settle();

    finger.Tap(Testing::Shown(*Find<PauseMenuController>(), "Paused/Resume"));
    ASSERT_TRUE(world.StepUntil([this] { return player.Table().OnScreen; }));
    EXPECT_NO_THROW(player.Play(player.Table().Human->GetHintCards().value().First()));
}

// A tap on the felt while a saved game slides in skips ahead, but the table takes no orders before it has arrived:
// an Escape then would send it back while the main menu's slide to it still runs.
TEST_P(BackFromThePause, ASavedGameThatIsStillSlidingInCannotBeSentBack) {
    Settings::SetAnimation(GetParam());
    OpenMainMenu();
    StartFromMainMenu("Play");
    ASSERT_EQ(player.AwaitMove(), Move::Pass);
    player.Tap("Pause");
    Settle();
    finger.Tap(Testing::Shown(*Find<PauseMenuController>(), "Paused/MainMenu"));
    Settle();

    finger.Tap(Testing::Shown(*Find<MainMenuController>(), "Saved/Resume"));
    world.StepFrames(10);
    for (int tap = 0; tap < 3; ++tap)
        finger.Tap(*player.Table().Object().Find("Skipper"));
    EXPECT_FALSE(player.Table().OnScreen);
    Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
    Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
    Settle();
    ASSERT_TRUE(Find<GameController>());
    EXPECT_TRUE(player.Table().OnScreen);
    EXPECT_FALSE(Find<MainMenuController>()) << "it has gone behind the table";
}

INSTANTIATE_TEST_SUITE_P(Table, BackFromThePause, testing::Bool(),
                         [](const auto& info) { return info.param ? "Animated" : "WithoutAnimations"; });

INSTANTIATE_TEST_SUITE_P(
    Table, GamesOnScreen,
    testing::Values(Case{"Alternate", {}, {.Hints = true, .Breaks = true}},
                    Case{"Left", {Passing::Left, true}, {.TakeBack = true}},
                    Case{"Right", {Passing::Right, false, false}, {.Breaks = true}},
                    Case{"Across", {Passing::Across, true, false}, {.Hints = true, .TakeBack = true}},
                    Case{"None", {Passing::None, false}, {.Impatient = true}},
                    Case{"SkippedWithoutAnimations", {Passing::Alternate, true, false}, {.Impatient = true}},
                    Case{"PlayerShootsTheMoon", {Passing::None, false}, {}, MoonShot{0, true}},
                    Case{"OpponentShootsTheMoon", {Passing::Left, true, false}, {}, MoonShot{2, false}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace Testing
