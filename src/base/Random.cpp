#include "base/Random.h"

#include "base/Errors.h"
#include "base/time/DateTime.h"

namespace Base {

Random::Random() : Random(static_cast<std::uint64_t>(DateTime::UtcNow().Ticks())) {}

int Random::Next(int min, int max) {
    if (min > max)
        throw RangeError("The lower bound of a random number exceeds the upper bound");
    if (min == max)
        return min;
    // With 64 random bits for a range of at most 32, the remainder's bias is below one in four billion.
    const auto range = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>((*this)() % range));
}

double Random::NextDouble() {
    return static_cast<double>((*this)() >> 11) * 0x1p-53;
}

void Random::NextBytes(std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>((*this)());
}

// SplitMix64: a counter passed through a mixing function, so neighbouring seeds give unrelated sequences.
Random::result_type Random::operator()() {
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

}  // namespace Base
