#pragma once

#include "base/io/Stream.h"

namespace Zarel::Util::StreamUtil {

/// A stream that can seek is read from its start and keeps its position; any other is read from where it is.
Base::Bytes ReadAllBytes(Base::Stream& stream);

}  // namespace Zarel::Util::StreamUtil
