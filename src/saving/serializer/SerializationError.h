#pragma once

#include "base/Errors.h"

namespace Zarel::Saving {

/// An object cannot be written as a tree, or a tree lacks what an object needs.
class SerializationError : public Base::Error {
public:
    using Base::Error::Error;
};

}  // namespace Zarel::Saving
