/*
 * Picks the largest 1024-based unit that a byte count reaches and puts the scaled count and the
 * unit into a caller's format.
 */
#include "console/files/DataSizeUtil.h"

#include "base/text/Format.h"

#include <array>

namespace DataSizeUtil {
namespace {

constexpr std::array<std::string_view, 6> Units{"B", "KB", "MB", "GB", "TB", "PB"};

}  // namespace

std::string_view GetDataUnit(std::int64_t bytes, std::int64_t& unitSize) {
    unitSize = 1;
    for (const std::string_view unit : Units) {
        // For 1536 the test against 1024 fails and the one against 1048576 holds: "KB" with a
        // unitSize of 1024, which FormatDataSize shows as 1.5.
        if (bytes < unitSize * 1024)
            return unit;
        unitSize *= 1024;
    }
    return "EB";
}

std::string FormatDataSize(std::int64_t bytes, std::string_view format, std::string_view byteFormat) {
    std::int64_t unitSize = 0;
    const std::string unit(GetDataUnit(bytes, unitSize));
    if (unitSize == 1)
        return Base::Format(byteFormat, bytes, unit);
    return Base::Format(format, static_cast<double>(bytes) / static_cast<double>(unitSize), unit);
}

}  // namespace DataSizeUtil
