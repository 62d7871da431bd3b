#pragma once

#include "base/io/BinaryReader.h"
#include "foundation/streams/SegmentException.h"
#include "foundation/time/Timestamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Zarel::Util {

/// Reads the big-endian messages of our services from a stream, which must outlive it.
///
/// A segment confines the reads to one record. Overrunning it or ending it early raises SegmentException and leaves
/// the reader just behind the record with no segment open, so the caller can go on with the next one.
class ExtendedDataInputStream : public Base::BinaryReader {
public:
    explicit ExtendedDataInputStream(Base::Stream& inputStream);
    ~ExtendedDataInputStream();

    /// These raise EndOfStreamError when the data ends first.
    int ReadUnsignedByte() { return ReadByte(); }
    std::int16_t ReadShort() { return ReadInt16(); }
    int ReadUnsignedShort() { return ReadUInt16(); }
    std::int32_t ReadInt() { return ReadInt32(); }
    std::int64_t ReadUnsignedInt() { return ReadUInt32(); }
    std::int64_t ReadLong() { return ReadInt64(); }
    std::uint64_t ReadUnsignedLong() { return ReadUInt64(); }
    /// Five bytes. None unless the last of them names a kind.
    std::optional<Timestamp> ReadTimestamp();

    /// A 16-bit count and as much of the text as there is. Malformed sequences become U+FFFD.
    std::string ReadUTF();
    /// If the data ends first, the rest of the buffer stays as it was.
    void ReadFully(std::span<std::uint8_t> buffer) { Read(buffer); }

    /// The length may come from outside: nothing is allocated for it, and a negative one fails the next read.
    void BeginSegment(int bytes);
    void EndSegment();
    /// Leaves the segment open.
    void SkipToEndOfSegment();
    /// -1 when no segment is open.
    int GetSegmentLengthRemaining() const;

private:
    class InputStreamWrapper;

    explicit ExtendedDataInputStream(std::unique_ptr<InputStreamWrapper> source);

    std::unique_ptr<InputStreamWrapper> wrapper;
};

}  // namespace Zarel::Util
