#pragma once

#include "base/io/BinaryWriter.h"
#include "foundation/streams/SegmentException.h"
#include "foundation/time/Timestamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Zarel::Util {

/// Writes the big-endian messages of our services to a stream, which must outlive it.
///
/// A segment collects a record in memory, so that its length can go first:
///
///     output.BeginSegment();
///     output.WriteUTF(name);
///     output.EndSegment();
///     output.WriteInt(output.GetSegmentLength());
///     output.WriteSegment();
class ExtendedDataOutputStream : public Base::BinaryWriter {
public:
    /// A write that would take a segment beyond a positive `maxSegmentLength` ends it and raises SegmentException.
    explicit ExtendedDataOutputStream(Base::Stream& outputStream, int maxSegmentLength = 0);
    ~ExtendedDataOutputStream();

    /// Each writes as many of the low bits as its form holds.
    void WriteByte(int value) { BinaryWriter::WriteByte(static_cast<std::uint8_t>(value)); }
    void WriteShort(int value) { WriteUInt16(static_cast<std::uint16_t>(value)); }
    void WriteInt(std::int32_t value) { WriteInt32(value); }
    void WriteUnsignedInt(std::int64_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteLong(std::int64_t value) { WriteInt64(value); }
    void WriteUnsignedLong(std::uint64_t value) { WriteUInt64(value); }

    /// A 16-bit count and the bytes. A text too long for that raises ArgumentError, and nothing is written.
    void WriteUTF(std::string_view value);
    /// Whole seconds and the kind; zeros for none.
    void WriteTimestamp(const std::optional<Timestamp>& timestamp);

    void BeginSegment();
    void EndSegment();
    /// These refer to the open segment, or else to the last one.
    int GetSegmentLength() const;
    void WriteSegment();

private:
    class OutputStreamWrapper;

    explicit ExtendedDataOutputStream(std::unique_ptr<OutputStreamWrapper> target);

    std::unique_ptr<OutputStreamWrapper> wrapper;
};

}  // namespace Zarel::Util
