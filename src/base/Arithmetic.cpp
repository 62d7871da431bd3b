#include "base/Arithmetic.h"

#include "base/Errors.h"
#include "base/text/Numbers.h"

#include <cmath>

namespace Base {

double RoundHalfToEven(double value) {
    return std::nearbyint(value);  // We never leave the default rounding mode.
}

void ThrowDoesNotFit(double value) {
    throw RangeError(FormatNumber(value) + " does not fit the integer type");
}

}  // namespace Base
