/*
 * Collects a whole stream in memory: rewinds it if it can, reads until a read returns 0, and puts
 * the position back.
 */
#include "foundation/system/StreamUtil.h"

#include "base/Errors.h"

#include <array>
#include <optional>

namespace Zarel::Util::StreamUtil {
namespace {

Base::Bytes ReadToEnd(Base::Stream& stream) {
    Base::Bytes bytes;
    std::array<std::uint8_t, 4096> chunk;
    while (const std::size_t count = stream.Read(chunk))
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    return bytes;
}

/// Returns where the stream stood, or none if it cannot seek.
std::optional<std::int64_t> Rewind(Base::Stream& stream) {
    // InvalidOperationError is taken to mean that the stream cannot seek; other errors pass to the
    // caller.
    try {
        const std::int64_t position = stream.Position();
        stream.SetPosition(0);
        return position;
    } catch (const Base::InvalidOperationError&) {
        return std::nullopt;
    }
}

}  // namespace

Base::Bytes ReadAllBytes(Base::Stream& stream) {
    const std::optional<std::int64_t> position = Rewind(stream);
    if (!position)
        return ReadToEnd(stream);
    try {
        Base::Bytes bytes = ReadToEnd(stream);
        stream.SetPosition(*position);
        return bytes;
    } catch (...) {
        // The position is put back after a failure too, before the error goes on.
        stream.SetPosition(*position);
        throw;
    }
}

}  // namespace Zarel::Util::StreamUtil
