#pragma once

#include "base/reflection/Member.h"

namespace Zarel::Util {

/// Marks a described member, for editors, as a set of bits that an enumeration names.
struct BitMaskAttribute {
    Base::LazyType PropType;
};

}  // namespace Zarel::Util
