#pragma once

#include "base/Errors.h"

namespace Base {

/// A key, a length or a padding that does not suit the cipher.
class CryptoError : public Error {
public:
    using Error::Error;
};

}  // namespace Base
