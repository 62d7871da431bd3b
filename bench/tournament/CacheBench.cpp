// The tournament caches at 50 and at 50,000 objects.
//
// Each operation runs at three shapes, given as (held, used): 50 objects held and all of them used; 50,000 held and
// 50 of them used, spread over all; 50,000 held and all of them used. The first two differ only in the size of the
// cache, which is what an operation's cost must not follow. Beside each operation runs its floor: the same objects,
// reached in the same order, or made and let go in the same order, through a plain array and no cache. With all
// 50,000 in use the floor shows what the memory alone costs: an object untouched for thousands of operations has left
// the processor's caches, whatever points at it, and whoever evicts it reads it to let it go. What a row adds to its
// floor there is the cache's own work and the memory of its own table, a few megabytes that outgrow the closer caches
// as well, with a look-up whose reads of entry and object each need the one before, where the floor's reads overlap
// from one use to the next. Each row is repeated, and its median is the figure.

#include "Allocations.h"
#include "support/engine/World.h"
#include "tournament/RallyhubSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>

namespace Zarel::Ondrel::Rallyhub {
namespace {

constexpr int Repetitions = 9;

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

/// The floor's stand-in for the cache: the same objects, made in the same order, each at the index of its id.
std::vector<std::shared_ptr<Tournament>> Bare(RallyhubSession& session, std::int64_t count) {
    std::vector<std::shared_ptr<Tournament>> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (std::int64_t id = 0; id < count; ++id) {
        objects.push_back(std::make_shared<Tournament>(session, id));
        objects.back()->LastUpdate = Base::DateTime::MaxValue();
    }
    return objects;
}

constexpr std::size_t DrawCount = 1 << 16;

/// The uses, each of one of `used` ids (at most 65,536) spread over all that are held, drawn at random. So the id that
/// a use finds lies anywhere in the recency list, as in the cache's real use: taken in a fixed round, each would be the
/// least recently used when its turn came, the one place that a use takes out of the list without writing to its
/// neighbours. The draws are made beforehand and read in sequence, in every row alike.
std::vector<std::uint16_t> Draws(std::int64_t used) {
    std::vector<std::uint16_t> draws(DrawCount);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint16_t> draw(0, static_cast<std::uint16_t>(used - 1));
    std::ranges::generate(draws, [&] { return draw(random); });
    return draws;
}

/// The objects, the cache or its floor, and the order in which the benchmark uses them.
template <class Objects>
struct Fixture {
    explicit Fixture(const benchmark::State& state)
        : objects(Make(session, state.range(0))), spacing(state.range(0) / state.range(1)),
          draws(Draws(state.range(1))) {}

    static Objects Make(RallyhubSession& session, std::int64_t count) {
        if constexpr (std::is_same_v<Objects, Held>)
            return Held(session, count);
        else
            return Bare(session, count);
    }

    std::int64_t Next() { return draws[next++ & (DrawCount - 1)] * spacing; }

    Testing::World world;
    RallyhubSession session{"bench"};
    Objects objects;
    std::int64_t spacing;
    std::vector<std::uint16_t> draws;
    std::size_t next = 0;
};

// The steps of the look-up and of the eviction, with their floors, are kept out of line so that a cache simulator
// can count what each costs alone: callgrind --cache-sim=yes --toggle-collect='*Step*'.

[[gnu::noinline]] std::shared_ptr<Tournament> UseStep(Held& cache, std::int64_t id) {
    return cache.GetCached(id);
}

[[gnu::noinline]] std::shared_ptr<Tournament> UseFloorStep(const std::vector<std::shared_ptr<Tournament>>& objects,
                                                           std::int64_t id) {
    return objects[static_cast<std::size_t>(id)];
}

[[gnu::noinline]] std::shared_ptr<Tournament> InsertStep(Held& cache, std::int64_t id) {
    return cache.GetCachedOrCreateNew(id);
}

[[gnu::noinline]] void InsertFloorStep(RallyhubSession& session, std::shared_ptr<Tournament>& oldest, std::int64_t id) {
    oldest = std::make_shared<Tournament>(session, id);
}

void Shapes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"held", "used"})
        ->Args({50, 50})
        ->Args({50'000, 50})
        ->Args({50'000, 50'000})
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly();
}

/// A look-up that finds the object and makes it the most recently used.
void UseAHeldObject(benchmark::State& state) {
    Fixture<Held> fixture(state);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(UseStep(fixture.objects, fixture.Next()));
}
BENCHMARK(UseAHeldObject)->Apply(Shapes);

/// The floor of a look-up: a share of the object, taken where it lies.
void UseAHeldObjectFloor(benchmark::State& state) {
    Fixture<std::vector<std::shared_ptr<Tournament>>> fixture(state);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(UseFloorStep(fixture.objects, fixture.Next()));
}
BENCHMARK(UseAHeldObjectFloor)->Apply(Shapes);

/// The answer from the cache, with its callback.
void GetAFreshObject(benchmark::State& state) {
    Fixture<Held> fixture(state);
    int answers = 0;
    const RallyhubCallback<Tournament> callback = [&answers](const auto&, const auto&) { ++answers; };
    const std::size_t before = Bench::Allocations();
    for ([[maybe_unused]] const auto iteration : state)
        fixture.objects.Get(fixture.Next(), RallyhubSession::NoTimeRequirement(), {}, callback);
    state.counters["allocations"] = {static_cast<double>(Bench::Allocations() - before),
                                     benchmark::Counter::kAvgIterations};
    if (answers != static_cast<int>(state.iterations()))
        state.SkipWithError("An answer was missed");
}
BENCHMARK(GetAFreshObject)->Apply(Shapes);

/// The floor of an answer from the cache: the object's time read, and the same callback called with it.
void GetAFreshObjectFloor(benchmark::State& state) {
    Fixture<std::vector<std::shared_ptr<Tournament>>> fixture(state);
    int answers = 0;
    const RallyhubCallback<Tournament> callback = [&answers](const auto&, const auto&) { ++answers; };
    for ([[maybe_unused]] const auto iteration : state) {
        const std::shared_ptr<Tournament> object = fixture.objects[static_cast<std::size_t>(fixture.Next())];
        if (RallyhubSession::NoTimeRequirement() < object->LastUpdate)
            callback(nullptr, object);
    }
    if (answers != static_cast<int>(state.iterations()))
        state.SkipWithError("An answer was missed");
}
BENCHMARK(GetAFreshObjectFloor)->Apply(Shapes);

/// Pinning an object and letting it go again, which puts it back among the evictable ones.
void PinAndRelease(benchmark::State& state) {
    Fixture<Held> fixture(state);
    for ([[maybe_unused]] const auto iteration : state) {
        const std::int64_t id = fixture.Next();
        fixture.objects.Retain(id, fixture.objects.GetCached(id));
        fixture.objects.Release(id);
    }
}
BENCHMARK(PinAndRelease)->Apply(Shapes);

/// A new object in a full cache: the least recently used goes, and with it the last share of that object. The
/// evicted one is always the object made `held` insertions earlier, so only the number held matters.
void InsertAndEvict(benchmark::State& state) {
    Fixture<Held> fixture(state);
    std::int64_t id = state.range(0);
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(InsertStep(fixture.objects, id++));
    if (fixture.objects.Count() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("The cache grew");
}
BENCHMARK(InsertAndEvict)
    ->ArgNames({"held", "used"})
    ->Args({50, 50})
    ->Args({50'000, 50'000})
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly();

/// The floor of an eviction: a ring of the same objects, where each new one takes the place of the oldest, which
/// goes.
void InsertAndEvictFloor(benchmark::State& state) {
    Fixture<std::vector<std::shared_ptr<Tournament>>> fixture(state);
    std::int64_t id = state.range(0);
    std::size_t oldest = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        InsertFloorStep(fixture.session, fixture.objects[oldest], id++);
        benchmark::DoNotOptimize(fixture.objects[oldest]);
        oldest = oldest + 1 == fixture.objects.size() ? 0 : oldest + 1;
    }
}
BENCHMARK(InsertAndEvictFloor)
    ->ArgNames({"held", "used"})
    ->Args({50, 50})
    ->Args({50'000, 50'000})
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace Zarel::Ondrel::Rallyhub
