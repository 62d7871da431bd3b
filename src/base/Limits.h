#pragma once

#include <cstddef>

namespace Base {

/// How deeply anything that comes from outside may nest. Decoders and tree walkers recurse no further.
inline constexpr int MaxNestingDepth = 128;

/// The most bytes that compressed input may inflate to.
inline constexpr std::size_t MaxInflatedSize = std::size_t{64} << 20;

}  // namespace Base
