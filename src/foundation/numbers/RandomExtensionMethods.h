#pragma once

#include "base/Random.h"

namespace Zarel::Util::RandomExtensionMethods {

/// Uniform from `min` up to but not including `max`, which must be greater, or `RangeError` is raised.
std::int64_t NextLong(Base::Random& generator, std::int64_t min, std::int64_t max);
std::int64_t NextLong(Base::Random& generator, std::int64_t max);

/// Any value but the greatest.
std::int64_t NextLong(Base::Random& generator);

}  // namespace Zarel::Util::RandomExtensionMethods
