/*
 * Keeps a byte vector and an offset that reads and writes share. The offset may lie past the end.
 */
#include "base/io/MemoryStream.h"

#include "base/Errors.h"

#include <algorithm>

namespace Base {

Bytes MemoryStream::TakeData() {
    // Without the reset, the next write would start with a gap as long as the old offset.
    offset = 0;
    return std::exchange(data, {});
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
    // Past the end this view is empty, so the read returns 0.
    const ByteView unread = ByteView(data).subspan(std::min(offset, data.size()));
    const std::size_t count = std::min(buffer.size(), unread.size());
    std::ranges::copy(unread.first(count), buffer.begin());
    offset += count;
    return count;
}

void MemoryStream::Write(ByteView bytes) {
    // Writing 3 bytes at offset 6 into 4 bytes of data gives 9, whereas overwriting in the middle
    // keeps the length.
    data.resize(std::max(data.size(), offset + bytes.size()));
    std::ranges::copy(bytes, data.data() + offset);
    offset += bytes.size();
}

void MemoryStream::SetPosition(std::int64_t position) {
    if (position < 0)
        throw IOError("Cannot seek to before the start of a stream");
    offset = static_cast<std::size_t>(position);
}

}  // namespace Base
