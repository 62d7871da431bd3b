#pragma once

#include "base/Errors.h"

namespace Zarel::Util {

/// A segment of a data stream was overrun, left unfinished, or begun or ended out of turn.
class SegmentException : public Base::Error {
public:
    using Base::Error::Error;
};

}  // namespace Zarel::Util
