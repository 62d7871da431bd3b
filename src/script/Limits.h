#pragma once

#include <cstddef>

// Formulas arrive as unsigned text from the network. These bound the stack, time and memory that one can take, far
// beyond what a designer writes.
namespace Zarel::Util::VKX {

/// In bytes, of postfix text, of a program, and of a text that a formula builds.
inline constexpr std::size_t MaxTextLength = std::size_t{256} << 10;

/// A chain such as `a || b || c` is as deep as it is long.
inline constexpr int MaxTreeDepth = 500;
inline constexpr int MaxTreeNodes = 100'000;

/// For one read of a variable, the sums over all the equations that it leads through.
inline constexpr int MaxChainDepth = 1000;
inline constexpr int MaxChainNodes = 200'000;

/// Each `else if` counts.
inline constexpr int MaxStatementDepth = 500;

}  // namespace Zarel::Util::VKX
