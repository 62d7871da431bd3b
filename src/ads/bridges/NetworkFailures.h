#pragma once

#include "ads/AdAdapter.h"

#include <string_view>

namespace Zarel::Ondrel {

/// The kind of failure a network's message tells of: an empty inventory speaks of "fill".
AdLoadFailureType FailureTypeOf(std::string_view errorMessage);

}  // namespace Zarel::Ondrel
