#pragma once

#include "base/Ref.h"

namespace Motor {

using Base::Ref;

}  // namespace Motor
