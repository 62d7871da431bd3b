#pragma once

#include <cstdint>

/// The one source of chance that the whole game shares. It seeds itself from the clock. Main thread only.
namespace Motor::Random {

void Seed(std::uint64_t seed);

/// From 0 to 1, both included.
float Value();

/// From `min` up to but not including `max`; `min` if they are equal.
int Range(int min, int max);

/// From `min` to `max`, both included.
float Range(float min, float max);

}  // namespace Motor::Random
