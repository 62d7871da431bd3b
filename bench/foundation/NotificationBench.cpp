#include "Allocations.h"
#include "base/Event.h"
#include "foundation/notifications/NotificationCenter.h"

#include <benchmark/benchmark.h>

namespace Zarel::Util {
namespace {

struct Listener : Base::Trackable {
    void Hear() { benchmark::DoNotOptimize(++Heard); }

    std::int64_t Heard = 0;
};

/// One observer matches. Of the others, a third wait for other names, a third for this name from other senders and a
/// third for other names from this sender.
void PostAmongUnrelatedObservers(benchmark::State& state) {
    NotificationCenter center;
    Listener sender;
    Listener listener;
    center.AddObserver(&listener, &Listener::Hear, "TrickEnd", &sender);

    std::vector<Listener> others(state.range(0));
    for (std::size_t i = 0; i < others.size(); ++i) {
        const std::string otherName = "Other" + std::to_string(i);
        if (i % 3 == 0)
            center.AddObserver(&others[i], &Listener::Hear, otherName);
        else if (i % 3 == 1)
            center.AddObserver(&others[i], &Listener::Hear, "TrickEnd", &others[i]);
        else
            center.AddObserver(&others[i], &Listener::Hear, otherName, &sender);
    }

    const std::size_t before = Bench::Allocations();
    for ([[maybe_unused]] const auto iteration : state)
        center.PostNotification("TrickEnd", &sender);
    state.counters["allocations"] = {static_cast<double>(Bench::Allocations() - before),
                                     benchmark::Counter::kAvgIterations};
    if (listener.Heard != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("The observer missed a post");
}
BENCHMARK(PostAmongUnrelatedObservers)->Arg(0)->Arg(100)->Arg(10'000)->Arg(100'000);

/// The floor: the same handler on an event, which has nothing to look up and no lock.
void RaiseAPlainEvent(benchmark::State& state) {
    Listener listener;
    Base::Event<> event;
    event += {&listener, &Listener::Hear};
    for ([[maybe_unused]] const auto iteration : state)
        event();
}
BENCHMARK(RaiseAPlainEvent);

}  // namespace
}  // namespace Zarel::Util
