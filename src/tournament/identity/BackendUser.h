#pragma once

#include <cstdint>

namespace Zarel::Ondrel::Rallyhub {

/// The id that our backend gave this installation, which registering and profile updates carry.
std::uint64_t BackendUserID();

}  // namespace Zarel::Ondrel::Rallyhub
