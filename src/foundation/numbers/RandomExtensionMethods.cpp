/*
 * Draws uniform 64-bit integers from a half-open range; the shorter overloads only supply bounds
 * to the first.
 */
#include "foundation/numbers/RandomExtensionMethods.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"

namespace Zarel::Util::RandomExtensionMethods {

std::int64_t NextLong(Base::Random& generator, std::int64_t min, std::int64_t max) {
    if (max <= min)
        throw Base::RangeError("max must be > min!");
    // Read as unsigned, the wrapped difference is the true distance even when it exceeds
    // INT64_MAX.
    const auto range = static_cast<std::uint64_t>(Base::WrappingSubtract(max, min));

    // The draws beyond the last whole multiple of the range would favour the low results.
    const std::uint64_t surplus = (UINT64_MAX % range + 1) % range;
    std::uint64_t drawn = generator();
    // With a range of 10 the surplus is 6, so the six highest draws are rejected; a power of two
    // rejects none.
    while (drawn > UINT64_MAX - surplus)
        drawn = generator();
    return Base::WrappingAdd(min, static_cast<std::int64_t>(drawn % range));
}

std::int64_t NextLong(Base::Random& generator, std::int64_t max) {
    return NextLong(generator, 0, max);
}

std::int64_t NextLong(Base::Random& generator) {
    return NextLong(generator, INT64_MIN, INT64_MAX);
}

}  // namespace Zarel::Util::RandomExtensionMethods
