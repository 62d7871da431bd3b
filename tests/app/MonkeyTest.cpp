#include "app/Wiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuController.h"
#include "game/menus/PauseMenuController.h"
#include "game/table/GameController.h"
#include "game/table/cards/CardView.h"
#include "support/engine/World.h"
#include "support/game/ScriptedPlayer.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/ui/Finger.h"
#include "ui/controls/Control.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <random>
#include <ranges>

namespace {

using Motor::Scene;

/// How many frames all the monkeys together run. A long run is asked for from the environment.
int FramesInAll() {
    const char* asked = std::getenv("QUIB_MONKEY_FRAMES");
    return asked ? std::max(1, std::atoi(asked)) : 24000;
}

constexpr int Monkeys = 4;

/// Seeded random taps, drags, flicks, Escapes, trips to the background and restarts, through the program as main()
/// puts it together and whatever scene it wanders into. Nothing it does may log an error, and from wherever it stops a
/// scripted player must still be able to finish a game.
class Monkey : public testing::TestWithParam<unsigned> {
protected:
    Monkey() : random(GetParam()) {}

    static void Launch() { App::Wiring::Start(); }

    /// Runs frames and stops at the first error, saying what led to it.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            world.Step();
            ++framesRun;
        }
        Check();
    }

    void Check() {
        if (Motor::Engine::Instance().QuitRequested())
            Restart(Testing::World::Ending::Quit, "(the program quit)");
        const std::vector<std::string> errors = world.TakeErrors();
        if (errors.empty())
            return;
        const std::vector<std::string> log = world.Messages();
        std::string story = "\nafter:";
        for (const std::string& step : history)
            story += "\n  " + step;
        story += "\nwith the log ending:";
        for (const std::string& line : log | std::views::drop(log.size() - std::min<std::size_t>(log.size(), 15)))
            story += "\n  " + line;
        FAIL() << "Seed " << GetParam() << ", frame " << framesRun << ": " << errors.front() << story;
    }

    void Note(std::string step) {
        // With the screens as they stand: those that take orders are starred.
        std::string screens;
        for (const auto& menu : Scene::Instance().FindComponents<MenuController>())
            screens += ' ' + menu->Object().Name + (menu->OnScreen ? "*" : "");
        history.push_back(std::to_string(framesRun) + ": " + std::move(step) + " |" + screens);
        if (history.size() > 40)
            history.pop_front();
    }

    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }

    Motor::Vector2 AnyPixel() {
        return {static_cast<float>(Between(0, Motor::Screen::Width() - 1)),
                static_cast<float>(Between(0, Motor::Screen::Height() - 1))};
    }

    /// The middle of something that answers touches, or of a card: where a player's finger mostly goes. At the table
    /// it is mostly a card.
    std::optional<Motor::Vector2> AnyTarget() {
        const auto pick = [this](const auto& found) -> Motor::Ref<Motor::Component> {
            if (found.empty())
                return nullptr;
            return found[static_cast<std::size_t>(Between(0, static_cast<int>(found.size()) - 1))];
        };
        const auto cards = Scene::Instance().FindComponents<CardView>();
        Motor::Ref<Motor::Component> target = Between(0, 2) > 0 ? pick(cards) : nullptr;
        if (!target)
            target = pick(Scene::Instance().FindComponents<Zarel::Ui::Control>());
        if (!target)
            return std::nullopt;
        Note("at " + target->Object().Name);
        return Motor::Camera::Main()->WorldToScreenPoint({Testing::Finger::Spot(*target), 0});
    }

    Motor::Vector2 SomewhereToTouch() {
        if (Between(0, 2) > 0)
            if (const auto target = AnyTarget())
                return *target;
        return AnyPixel();
    }

    /// The input queue is asked for afresh after every frame, since a frame may end the program and start another.
    static Motor::InputQueue& Input() { return Motor::InputQueue::Instance(); }

    void Touch(int finger, Motor::Vector2 from, Motor::Vector2 to, int frames) {
        Input().FingerDown(finger, from);
        Frames(1);
        for (int frame = 1; frame <= frames; ++frame) {
            Input().FingerMoved(finger, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
            Frames(1);
        }
        Input().FingerUp(finger, to);
    }

    void Restart(Testing::World::Ending ending, std::string why) {
        Note(std::move(why));
        world.Restart(ending);
        Launch();
    }

    void Kill() { Restart(Testing::World::Ending::Killed, "killed"); }
    void Quit() { Restart(Testing::World::Ending::Quit, "quit"); }

    void GoToTheBackground() {
        Note("to the background");
        Motor::Engine::Instance().SetPaused(true);
        world.Clock().Advance(Base::TimeSpan::FromSeconds(Between(1, 4000)));
        Motor::Engine::Instance().SetPaused(false);
    }

    void LoseFocus() {
        Note("focus lost and regained");
        Motor::Engine::Instance().SetFocused(false);
        Frames(Between(0, 3));
        Motor::Engine::Instance().SetFocused(true);
    }

    void Escape() {
        Note("Escape");
        Input().KeyDown(Motor::Key::Escape);
        Input().KeyUp(Motor::Key::Escape);
    }

    void TwoFingers() {
        Note("two fingers");
        const Motor::Vector2 first = SomewhereToTouch();
        const Motor::Vector2 second = SomewhereToTouch();
        Input().FingerDown(0, first);
        Input().FingerDown(1, second);
        Frames(Between(1, 10));
        Input().FingerUp(Between(0, 1), first);
        Frames(Between(0, 5));
        Input().FingerUp(0, first);
        Input().FingerUp(1, second);
    }

    void Flick() {
        Note("flick");
        Touch(0, SomewhereToTouch(), AnyPixel(), Between(1, 3));
    }

    void Drag() {
        Note("drag");
        Touch(0, SomewhereToTouch(), Between(0, 1) ? SomewhereToTouch() : AnyPixel(), Between(4, 40));
    }

    void Tap() {
        Note("tap");
        const Motor::Vector2 spot = SomewhereToTouch();
        Touch(0, spot, spot, 0);
    }

    /// One thing a player might do, then a pause of a random length.
    void Act() {
        struct Habit {
            int Weight;
            void (Monkey::*Do)();
        };
        static constexpr std::array Habits{
            Habit{1, &Monkey::Kill},      Habit{1, &Monkey::Quit},   Habit{3, &Monkey::GoToTheBackground},
            Habit{2, &Monkey::LoseFocus}, Habit{8, &Monkey::Escape}, Habit{5, &Monkey::TwoFingers},
            Habit{10, &Monkey::Flick},    Habit{15, &Monkey::Drag},  Habit{55, &Monkey::Tap}};
        static constexpr int Sum = [] {
            int sum = 0;
            for (const Habit& habit : Habits)
                sum += habit.Weight;
            return sum;
        }();
        int roll = Between(0, Sum - 1);
        for (const Habit& habit : Habits) {
            if ((roll -= habit.Weight) < 0) {
                (this->*habit.Do)();
                break;
            }
        }
        Frames(Between(0, 1) ? Between(1, 6) : Between(7, 120));
    }

    /// Back from wherever the monkey left it: the program is started again and the game played out from its menu.
    void FinishAGame() {
        Restart(Testing::World::Ending::Quit, "finishing");
        ASSERT_TRUE(world.StepUntil([] {
            const auto menu = Scene::Instance().FindComponent<MainMenuController>();
            return menu && menu->OnScreen;
        }));
        world.StepFor(1);
        auto& menu = Scene::Instance().FindComponent<MainMenuController>()->Object();
        const auto resume = menu.Find("Saved/Resume");
        Testing::Finger(world).Tap(resume && resume->ActiveInHierarchy() ? *resume : *menu.Find("Play"));
        world.StepFor(1);
        if (const auto dialog = Scene::Instance().FindComponent<DialogController>()) {
            Testing::Finger(world).Tap(*dialog->Object().Find("Yes"));
            world.StepFor(1);
        }
        ASSERT_TRUE(Scene::Instance().FindComponent<GameController>());
        Testing::ScriptedPlayer player(world);
        player.PlayGame();
        ASSERT_TRUE(world.StepUntil([] {
            const auto over = Scene::Instance().FindComponent<PauseMenuController>();
            return over && over->OnScreen && over->GameOverObjects.front()->ActiveSelf();
        }));
    }

    std::mt19937 random;
    std::deque<std::string> history;
    int framesRun = 0;
    Testing::World world{[] {
        App::Wiring::Install();
        Testing::RecordingUrlOpener::Install();
    }};
};

TEST_P(Monkey, LeavesAGameThatCanStillBeFinished) {
    Launch();
    for (const int frames = FramesInAll() / Monkeys; framesRun < frames && !HasFatalFailure();)
        Act();
    ASSERT_FALSE(HasFatalFailure());
    FinishAGame();
}

INSTANTIATE_TEST_SUITE_P(App, Monkey, testing::Range(1u, 1u + Monkeys));

}  // namespace
