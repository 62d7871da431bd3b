#pragma once

#include "base/Bytes.h"

#include <map>
#include <string>

namespace Motor {

/// The files of a zip archive by path. Raises `FormatError` if it is damaged, if together they pass
/// `Base::MaxInflatedSize`, or if a path is not a safe relative one.
std::map<std::string, Base::Bytes> Unzip(Base::ByteView archive);

}  // namespace Motor
