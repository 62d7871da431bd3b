#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Byte counts in units of 1024.
namespace DataSizeUtil {

/// The unit for the count, and in `unitSize` how many bytes it stands for: "B" below 1024 (negative counts too), then
/// "KB" to "PB", and "EB" from 2 to the power 60 on.
std::string_view GetDataUnit(std::int64_t bytes, std::int64_t& unitSize);

/// Placeholder 0 is the number, 1 the unit; a count in bytes takes `byteFormat`.
std::string FormatDataSize(std::int64_t bytes, std::string_view format = "{0:N1} {1}",
                           std::string_view byteFormat = "{0:N0} {1}");

}  // namespace DataSizeUtil
