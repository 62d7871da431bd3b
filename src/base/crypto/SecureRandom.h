#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <string>

namespace Base {

/// Bytes that cannot be predicted.
Bytes SecureRandomBytes(std::size_t count);

/// A random GUID as 36 characters in lower case, "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx".
std::string NewGuid();

}  // namespace Base
