#pragma once

#include <cstdint>
#include <span>

namespace Base {

/// A small, fast pseudo-random generator whose sequence depends on the seed alone. Not for secrets.
/// It also serves the standard algorithms as a uniform random bit generator.
class Random {
public:
    /// Seeds from the Clock.
    Random();
    explicit Random(std::uint64_t seed) : state(seed) {}

    /// From `min` up to but not including `max`; `min` if they are equal, RangeError if they are reversed.
    int Next(int min, int max);
    int Next(int max) { return Next(0, max); }
    /// From 0 up to but not including 1.
    double NextDouble();
    void NextBytes(std::span<std::uint8_t> bytes);

    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT64_MAX; }
    result_type operator()();

private:
    std::uint64_t state;
};

}  // namespace Base
