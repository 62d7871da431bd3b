#pragma once

#include <cstddef>

namespace Bench {

/// How often this thread has called `operator new` so far.
std::size_t Allocations();

}  // namespace Bench
