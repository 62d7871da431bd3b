/*
 * Runs the registered benchmarks with global new and delete replaced, so that the difference
 * between two Allocations() readings gives a thread's heap allocations in between.
 */
#include "Allocations.h"
#include "base/Services.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {

// Only grows: deletes leave it alone, and other threads count their own.
thread_local std::size_t allocations = 0;

}  // namespace

std::size_t Bench::Allocations() {
    return allocations;
}

// Array new counts too, as its default form calls this one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    // Outlives every benchmark run.
    const Base::Services services;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
