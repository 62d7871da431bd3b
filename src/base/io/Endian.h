#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <span>

namespace Base {

enum class Endian { Little, Big };

/// The unsigned number held by up to eight bytes.
std::uint64_t LoadUnsigned(ByteView bytes, Endian order);
/// Fills up to eight bytes with the low end of `value`.
void StoreUnsigned(std::span<std::uint8_t> bytes, std::uint64_t value, Endian order);

}  // namespace Base
