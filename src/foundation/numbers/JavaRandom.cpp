/*
 * Reproduces Java's random sequence from one 48-bit state. Every draw goes through Next, so the
 * number and order of calls decide what follows.
 */
#include "foundation/numbers/JavaRandom.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "foundation/numbers/MathUtilities.h"

namespace Zarel::Util {
namespace {

constexpr int StateBits = 48;
constexpr std::uint64_t StateMask = (std::uint64_t{1} << StateBits) - 1;
constexpr std::uint64_t Multiplier = 25214903917;
constexpr std::uint64_t Increment = 11;

}  // namespace

void JavaRandom::SetSeed(std::int64_t seed) {
    state = (static_cast<std::uint64_t>(seed) ^ Multiplier) & StateMask;
}

int JavaRandom::Next(int bits) {
    if (bits < 1 || bits > 32)
        throw Base::RangeError("bits must lie between 1 and 32");
    state = (state * Multiplier + Increment) & StateMask;
    // 31 bits give 0 to 2147483647; with 32 the cast makes the upper half negative.
    return static_cast<int>(state >> (StateBits - bits));
}

int JavaRandom::NextInt(int n) {
    if (n <= 0)
        throw Base::RangeError("n must be positive");
    // For n = 8 this keeps the top three of the 31 bits drawn.
    if (MathUtilities::IsPowerOfTwo(n))
        return static_cast<int>((std::int64_t{n} * Next(31)) >> 31);

    // A draw from the last, incomplete run of n numbers would favour the low results.
    while (true) {
        const int drawn = Next(31);
        const int value = drawn % n;
        // For n = 3, a draw of 2147483645 passes. 2147483646 starts a run that 31 bits cannot
        // complete, so the sum wraps negative and the loop draws again.
        if (Base::WrappingAdd(drawn - value, n - 1) >= 0)
            return value;
    }
}

std::int64_t JavaRandom::NextLong() {
    // The high half must be drawn first. The low half is signed, so a negative one borrows 1 from
    // the high half.
    const std::int64_t high = Next(32);
    const std::int64_t low = Next(32);
    return Base::WrappingAdd(high << 32, low);
}

}  // namespace Zarel::Util
