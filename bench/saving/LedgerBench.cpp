#include "saving/ledger/MergedTransactionDataBase.h"
#include "support/engine/World.h"
#include "support/saving/SampleGame.h"

#include <benchmark/benchmark.h>

// The sample game's ledger as a player's grows: one grant of gems and hints after another. Each benchmark reports the
// time per transaction, which stays flat while the cost grows linearly.

namespace Zarel::Saving {
namespace {

using Testing::SampleSaveGame;

/// A world with the sample game's configuration in force.
struct Sample {
    Testing::World World{&Testing::RegisterSampleGame};
    std::shared_ptr<Config::ConfigurationFile> File = Testing::UseSampleConfiguration();
};

/// Grants first to first + count - 1, a minute apart.
void Grant(SampleSaveGame& game, std::int64_t first, std::int64_t count) {
    const Base::DateTime start(2026, 1, 1, 0, 0, 0, Base::DateTimeKind::Utc);
    for (std::int64_t number = first; number < first + count; ++number) {
        auto transaction = std::make_shared<TransactionData>(game, "order-" + std::to_string(number),
                                                             start + Base::TimeSpan::FromMinutes(number));
        transaction->SetContents(AwardData().AddCurrency(CurrencyType::Premium, 5).AddInventory("hint", 2));
        game.Transactions().AddTransaction(std::move(transaction));
    }
}

void PerTransaction(benchmark::State& state) {
    state.counters["per transaction"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// The whole record of a game, as a save writes it: serialized, compressed, digested and encoded.
void SaveLedger(benchmark::State& state) {
    const Sample sample;
    SampleSaveGame game;
    Grant(game, 0, state.range(0));
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(game.Record());
    PerTransaction(state);
}

/// The same record read back, checked and validated, and the game made from it.
void LoadLedger(benchmark::State& state) {
    const Sample sample;
    SampleSaveGame game;
    Grant(game, 0, state.range(0));
    const std::string record = game.Record();
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(SampleSaveGame::FromRecord(record));
    PerTransaction(state);
}

/// Two devices' ledgers, which share half of their transactions.
void MergeLedgers(benchmark::State& state) {
    const Sample sample;
    const std::int64_t count = state.range(0);
    SampleSaveGame other;
    Grant(other, count / 2, count);
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        auto game = std::make_unique<SampleSaveGame>();
        Grant(*game, 0, count);
        state.ResumeTiming();
        game->Transactions().Merge(other.Transactions());
        benchmark::DoNotOptimize(game->Transactions().Count());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    PerTransaction(state);
}

/// The sizes whose cost per transaction is compared. Each is run several times and only the median is reported, since
/// one run on a shared machine can be far off.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(1'000)->Arg(10'000);
    benchmark->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
}

BENCHMARK(SaveLedger)->Apply(Sizes);
BENCHMARK(LoadLedger)->Apply(Sizes);
BENCHMARK(MergeLedgers)->Apply(Sizes);

}  // namespace
}  // namespace Zarel::Saving
