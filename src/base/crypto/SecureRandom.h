#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Base {

/// Bytes that cannot be predicted.
Bytes SecureRandomBytes(std::size_t count);

/// A random GUID as 36 characters in lower case, "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx".
std::string NewGuid();
/// Whether the text has the form that NewGuid gives.
bool IsNewGuid(std::string_view text);

}  // namespace Base
