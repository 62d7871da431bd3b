#pragma once

#include "base/Bytes.h"

#include <map>
#include <string>

namespace Testing {

/// A bundle: the zip archive of these paths with their contents.
Base::Bytes Archive(const std::map<std::string, std::string>& files);

}  // namespace Testing
