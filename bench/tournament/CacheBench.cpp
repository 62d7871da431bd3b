#include "Allocations.h"
#include "support/engine/World.h"
#include "tournament/RallyhubSession.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

namespace Zarel::Ondrel::Rallyhub {
namespace {

/// A tournament cache that holds as many as the benchmark asks for, and never fetches.
class Held : public CachingObjectFactory<std::int64_t, Tournament> {
public:
    Held(RallyhubSession& session, std::int64_t count)
        : CachingObjectFactory(session, static_cast<std::int32_t>(count)) {
        for (std::int64_t id = 0; id < count; ++id)
            GetCachedOrCreateNew(id)->LastUpdate = Base::DateTime::MaxValue();
    }

protected:
    std::shared_ptr<Tournament> CreateNew(const std::int64_t& id) override {
        return std::make_shared<Tournament>(Session(), id);
    }
    void Fetch(const std::int64_t&, Base::DateTime, const NoHint&, RallyhubCallback<Tournament> callback) override {
        callback(nullptr, nullptr);
    }
};

/// `used` of the ids, spread over all that are held and in a scattered order, so that the benchmark does not walk the
/// table's memory in sequence.
std::vector<std::int64_t> Scattered(std::int64_t count, std::int64_t used) {
    std::vector<std::int64_t> ids(static_cast<std::size_t>(used));
    for (std::size_t index = 0; index < ids.size(); ++index)
        ids[index] = static_cast<std::int64_t>(index) * (count / used);
    std::shuffle(ids.begin(), ids.end(), std::mt19937_64(7));
    return ids;
}

/// The first argument is how many objects the cache holds, the second how many of them the benchmark uses: with 50
/// of 50,000 the difference to 50 of 50 is the cost of the cache's size alone, without that of the memory it spans.
struct Fixture {
    explicit Fixture(const benchmark::State& state)
        : cache(session, state.range(0)), ids(Scattered(state.range(0), state.range(1))) {}

    std::int64_t Next() { return ids[next++ % ids.size()]; }

    Testing::World world;
    RallyhubSession session{"bench"};
    Held cache;
    std::vector<std::int64_t> ids;
    std::size_t next = 0;
};

/// A look-up that finds the object and makes it the most recently used.
void UseAHeldObject(benchmark::State& state) {
    Fixture fixture(state);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(fixture.cache.GetCached(fixture.Next()));
}
BENCHMARK(UseAHeldObject)->Args({50, 50})->Args({50'000, 50})->Args({50'000, 50'000});

/// The answer from the cache, with its callback.
void GetAFreshObject(benchmark::State& state) {
    Fixture fixture(state);
    int answers = 0;
    const RallyhubCallback<Tournament> callback = [&answers](const auto&, const auto&) { ++answers; };
    const std::size_t before = Bench::Allocations();
    for ([[maybe_unused]] const auto iteration : state)
        fixture.cache.Get(fixture.Next(), RallyhubSession::NoTimeRequirement(), {}, callback);
    state.counters["allocations"] = {static_cast<double>(Bench::Allocations() - before),
                                     benchmark::Counter::kAvgIterations};
    if (answers != static_cast<int>(state.iterations()))
        state.SkipWithError("An answer was missed");
}
BENCHMARK(GetAFreshObject)->Args({50, 50})->Args({50'000, 50})->Args({50'000, 50'000});

/// A new object in a full cache: the oldest goes.
void InsertAndEvict(benchmark::State& state) {
    Fixture fixture(state);
    std::int64_t id = state.range(0);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(fixture.cache.GetCachedOrCreateNew(id++));
    if (fixture.cache.Count() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("The cache grew");
}
BENCHMARK(InsertAndEvict)->Args({50, 50})->Args({50'000, 50})->Args({50'000, 50'000});

/// Pinning an object and letting it go again, which puts it back among the evictable ones.
void PinAndRelease(benchmark::State& state) {
    Fixture fixture(state);
    for ([[maybe_unused]] const auto iteration : state) {
        const std::int64_t id = fixture.Next();
        fixture.cache.Retain(id, fixture.cache.GetCached(id));
        fixture.cache.Release(id);
    }
}
BENCHMARK(PinAndRelease)->Args({50, 50})->Args({50'000, 50})->Args({50'000, 50'000});

}  // namespace
}  // namespace Zarel::Ondrel::Rallyhub
