#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Base {

/// Bytes with a position. Failures raise IOError; what a stream does not offer raises InvalidOperationError.
class Stream {
public:
    virtual ~Stream() = default;

    /// Returns the number of bytes read, which is less than asked only at the end of the data.
    virtual std::size_t Read(std::span<std::uint8_t> buffer);
    virtual void Write(ByteView bytes);
    virtual void Flush() {}

    virtual std::int64_t Length() const;
    virtual std::int64_t Position() const;
    /// The position may lie beyond the end; writing there fills the gap with zeros.
    virtual void SetPosition(std::int64_t position);
};

}  // namespace Base
