/*
 * Draws every number from one generator kept as a service, so Seed affects all later calls.
 */
#include "engine/core/Random.h"

#include "base/Random.h"
#include "base/Services.h"
#include "engine/core/Math.h"

namespace Motor::Random {
namespace {

// A type of its own, to be looked up apart from any plain Base::Random.
struct SharedGenerator : Base::Random {};

Base::Random& Generator() {
    return Base::Services::Get<SharedGenerator>();
}

}  // namespace

void Seed(std::uint64_t seed) {
    Generator() = Base::Random(seed);
}

float Value() {
    return static_cast<float>(Generator().NextDouble());
}

int Range(int min, int max) {
    return Generator().Next(min, max);
}

float Range(float min, float max) {
    return Lerp(min, max, Value());
}

}  // namespace Motor::Random
