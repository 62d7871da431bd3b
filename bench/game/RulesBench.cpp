/*
 * Times opponents choosing a card, and the writing of a whole game, on positions from a game that
 * was really played. That game runs to its end once before timing starts, and an observer keeps a
 * copy at each opponent's turn. Every benchmark then works through the copies in rotation, so its
 * result is a mean over early and late turns alike.
 */
#include "base/ObjectGraph.h"
#include "base/Reflection.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/RegisterTypes.h"
#include "game/players/Player.h"
#include "support/game/HeadlessGame.h"
#include "ui/actions/ActionRunner.h"

#include <benchmark/benchmark.h>

namespace {

using Testing::Level;
using Zarel::Util::Notification;
using Games = std::vector<std::shared_ptr<HeartsGame>>;

/// Copies of a long game, as it stood before each play of an opponent.
Games OpponentsTurns(Level level) {
    RegisterGameTypes();
    // Seeded before the game is made, so that a level is timed on the same positions in each run.
    Motor::Random::Seed(1);
    auto& runner = Motor::SceneObject::Create("Table").AddComponent<Zarel::Ui::ActionRunner>();
    Testing::HeadlessGame game(runner, {.GamePoints = 200, .JackOfDiamonds = true}, {level, level, level});

    Games turns;
    // Writing the game out and reading it back gives a copy of its own, which the plays that
    // follow cannot change.
    const auto copy = [&](const Notification& turn) {
        if (!HeartsGame::PlayerOf(turn).IsHuman())
            turns.push_back(Base::ObjectGraph::Read(Base::ObjectGraph::Write(Base::ToVariant(*game)))
                                .To<std::shared_ptr<HeartsGame>>());
    };
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&*game, copy, HeartsGame::PlayerWillPlayNotification);
    game.PlayToEnd();
    return turns;
}

/// Times the work on each of those turns in rotation.
void ForEachTurn(benchmark::State& state, Level level, auto work) {
    // There must be at least one turn, as the index is taken modulo their number. With three turns
    // it runs 0, 1, 2, 0. The copies come round again, so the work must leave a game as it found
    // it.
    const Games turns = OpponentsTurns(level);
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(work(*turns[next++ % turns.size()]));
}

void OpponentDecides(benchmark::State& state, Level level) {
    ForEachTurn(state, level, [](HeartsGame& game) {
        CardList validCards = game.CurrentPlayer().GetPlayableCards();
        return game.CurrentPlayer().GetPlayCard(validCards);
    });
}
BENCHMARK_CAPTURE(OpponentDecides, easy, Level::Easy);
BENCHMARK_CAPTURE(OpponentDecides, medium, Level::Medium);
BENCHMARK_CAPTURE(OpponentDecides, hard, Level::Hard);

/// The floor for any opponent.
void FirstPlayableCard(benchmark::State& state) {
    ForEachTurn(state, Level::Easy, [](HeartsGame& game) { return game.CurrentPlayer().GetPlayableCards().First(); });
}
BENCHMARK(FirstPlayableCard);

void SerializeGame(benchmark::State& state) {
    ForEachTurn(state, Level::Hard, [](HeartsGame& game) { return Base::ObjectGraph::Write(Base::ToVariant(game)); });
}
BENCHMARK(SerializeGame)->Unit(benchmark::kMicrosecond);

}  // namespace
