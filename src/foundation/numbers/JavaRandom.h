#pragma once

#include <cstdint>

namespace Zarel::Util {

/// Java's standard 48-bit linear congruential generator, bit for bit, for numbers that a peer must compute too.
class JavaRandom {
public:
    explicit JavaRandom(std::int64_t seed) { SetSeed(seed); }

    void SetSeed(std::int64_t seed);

    /// Steps once and gives the state's top bits. Raises `RangeError` unless those are 1 to 32.
    int Next(int bits);
    int NextInt() { return Next(32); }

    /// From 0 up to but not including n, which must be positive, or `RangeError` is raised.
    int NextInt(int n);
    std::int64_t NextLong();

private:
    std::uint64_t state = 0;
};

}  // namespace Zarel::Util
