#pragma once

#include "base/io/Stream.h"

#include <utility>

namespace Base {

/// A stream over bytes of its own, which grow as it is written. It starts at position 0.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes initial) : data(std::move(initial)) {}
    explicit MemoryStream(ByteView initial) : data(initial.begin(), initial.end()) {}

    const Bytes& Data() const { return data; }
    /// Leaves the stream empty.
    Bytes TakeData();

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;
    std::int64_t Length() const override { return static_cast<std::int64_t>(data.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(offset); }
    void SetPosition(std::int64_t position) override;

private:
    Bytes data;
    std::size_t offset = 0;
};

}  // namespace Base
