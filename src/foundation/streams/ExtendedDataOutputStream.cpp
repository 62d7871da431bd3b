/*
 * Encodes big-endian values to a stream, or into memory while a segment is open. The base class
 * writes through a private wrapper that picks the destination. EndSegment closes the buffer but
 * keeps its bytes, so the caller can write the length to the stream first and then send the bytes
 * with WriteSegment.
 */
#include "foundation/streams/ExtendedDataOutputStream.h"

#include <limits>
#include <utility>

namespace Zarel::Util {

/// Diverts what is written into the open segment.
class ExtendedDataOutputStream::OutputStreamWrapper : public Base::Stream {
public:
    OutputStreamWrapper(Base::Stream& target, int limit)
        : wrappedStream(target), maxSegmentLength(limit > 0 ? limit : std::numeric_limits<int>::max()) {}

    void Write(Base::ByteView bytes) override {
        if (!segmented)
            return wrappedStream.Write(bytes);
        // Subtracting avoids the overflow that adding the lengths could cause. With a limit of 10
        // and 8 bytes held, 3 more are refused; the segment closes and the 8 stay in the buffer.
        if (std::ssize(bytes) > maxSegmentLength - SegmentLength()) {
            segmented = false;
            throw SegmentException("The max length of the segment has been exceeded.");
        }
        segment.insert(segment.end(), bytes.begin(), bytes.end());
    }

    void Flush() override { wrappedStream.Flush(); }
    std::int64_t Length() const override { return wrappedStream.Length(); }
    std::int64_t Position() const override { return wrappedStream.Position(); }
    void SetPosition(std::int64_t position) override { wrappedStream.SetPosition(position); }

    void BeginSegment() {
        // The flag is checked before the buffer is cleared, so a second call raises without losing
        // what the open segment holds.
        if (std::exchange(segmented, true))
            throw SegmentException("Already segmented");
        segment.clear();
    }

    void EndSegment() {
        if (!std::exchange(segmented, false))
            throw SegmentException("Not segmented during endSegment call.");
    }

    int SegmentLength() const { return static_cast<int>(segment.size()); }
    // Goes straight to the target, past the diversion in Write, and leaves the buffer filled, so a
    // second call sends the same bytes again.
    void WriteSegment() { wrappedStream.Write(segment); }

private:
    Base::Stream& wrappedStream;
    int maxSegmentLength;
    bool segmented = false;
    Base::Bytes segment;
};

ExtendedDataOutputStream::ExtendedDataOutputStream(Base::Stream& outputStream, int maxSegmentLength)
    : ExtendedDataOutputStream(std::make_unique<OutputStreamWrapper>(outputStream, maxSegmentLength)) {}

ExtendedDataOutputStream::ExtendedDataOutputStream(std::unique_ptr<OutputStreamWrapper> target)
    : BinaryWriter(*target, Base::Endian::Big), wrapper(std::move(target)) {}

ExtendedDataOutputStream::~ExtendedDataOutputStream() = default;

void ExtendedDataOutputStream::WriteUTF(std::string_view value) {
    // Counts bytes, not characters: 40000 two-byte letters make 80000 and are refused.
    if (!std::in_range<std::uint16_t>(value.size()))
        throw Base::ArgumentError("A text in a data stream can have at most 65535 bytes.");
    WriteUInt16(static_cast<std::uint16_t>(value.size()));
    Write(Base::AsBytes(value));
}

void ExtendedDataOutputStream::WriteTimestamp(const std::optional<Timestamp>& timestamp) {
    // Drops the fraction of a second: 1999 ms is written as 1 and reads back as 1000 ms.
    WriteUnsignedInt(timestamp ? timestamp->TimestampMillis / 1000 : 0);
    WriteByte(timestamp ? static_cast<int>(timestamp->TimeType) : 0);
}

void ExtendedDataOutputStream::BeginSegment() {
    wrapper->BeginSegment();
}

void ExtendedDataOutputStream::EndSegment() {
    wrapper->EndSegment();
}

int ExtendedDataOutputStream::GetSegmentLength() const {
    return wrapper->SegmentLength();
}

void ExtendedDataOutputStream::WriteSegment() {
    wrapper->WriteSegment();
}

}  // namespace Zarel::Util
