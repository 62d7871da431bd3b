/*
 * Decodes big-endian values from a stream and can hold a run of reads to a byte budget. The base
 * class reads through a private wrapper that keeps the count. BeginSegment sets the budget, reads
 * lower it, and EndSegment or an overrun skips what is left and closes the segment.
 */
#include "foundation/streams/ExtendedDataInputStream.h"

#include "base/ScopeExit.h"
#include "base/text/Utf.h"

#include <algorithm>
#include <array>

namespace Zarel::Util {

/// Counts what is read against the open segment.
class ExtendedDataInputStream::InputStreamWrapper : public Base::Stream {
public:
    explicit InputStreamWrapper(Base::Stream& source) : wrappedStream(source) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override {
        // Signed, so a negative budget refuses even an empty read. With 3 bytes left, a request
        // for 4 skips those 3, closes the segment and raises.
        if (remaining && std::ssize(buffer) > *remaining) {
            LeaveSegment();
            throw SegmentException("The end of the segment has been overflowed.");
        }
        const std::size_t count = wrappedStream.Read(buffer);
        if (remaining)
            *remaining -= static_cast<int>(count);
        return count;
    }

    std::int64_t Length() const override { return wrappedStream.Length(); }
    std::int64_t Position() const override { return wrappedStream.Position(); }
    void SetPosition(std::int64_t position) override { wrappedStream.SetPosition(position); }

    std::optional<int> Remaining() const { return remaining; }

    void BeginSegment(int bytes) {
        if (remaining)
            throw SegmentException("A segment has already been set.");
        remaining = bytes;
    }

    void EndSegment() {
        // Taken before LeaveSegment clears the count. With no segment open this is false, and
        // SkipToEndOfSegment raises instead.
        const bool unfinished = remaining > 0;
        LeaveSegment();
        if (unfinished)
            throw SegmentException("End of segment had not been reached. Skipped to end.");
    }

    void SkipToEndOfSegment() {
        if (!remaining)
            throw SegmentException("No segment has been set.");
        std::array<std::uint8_t, 4096> scratch;
        // Reads instead of seeking, so the source need not seek. Of 10000 bytes, full reads take
        // 4096, 4096 and 1808; a read of 0 means the source has ended.
        while (*remaining > 0) {
            if (Read(std::span(scratch).first(std::min<std::size_t>(scratch.size(), *remaining))) == 0)
                break;
        }
        remaining = 0;
    }

private:
    void LeaveSegment() {
        // Clears the count even if skipping raises, so the next BeginSegment is not refused.
        const Base::ScopeExit close([this] { remaining.reset(); });
        SkipToEndOfSegment();
    }

    Base::Stream& wrappedStream;
    std::optional<int> remaining;  ///< None outside a segment.
};

ExtendedDataInputStream::ExtendedDataInputStream(Base::Stream& inputStream)
    : ExtendedDataInputStream(std::make_unique<InputStreamWrapper>(inputStream)) {}

// The base class is initialised before the member, so it gets its reference while source still
// owns the wrapper; the move does not relocate the object.
ExtendedDataInputStream::ExtendedDataInputStream(std::unique_ptr<InputStreamWrapper> source)
    : BinaryReader(*source, Base::Endian::Big), wrapper(std::move(source)) {}

ExtendedDataInputStream::~ExtendedDataInputStream() = default;

std::optional<Timestamp> ExtendedDataInputStream::ReadTimestamp() {
    using Kind = Timestamp::TimestampType;
    // In 64 bits the product with 1000 cannot overflow. The kind is read before any return, so a
    // rejected timestamp still uses up its five bytes.
    const std::int64_t seconds = ReadUnsignedInt();
    const auto kind = static_cast<Kind>(ReadByte());
    if (kind < Kind::ServerTime || kind > Kind::ElapsedRealtime)
        return std::nullopt;
    return Timestamp(seconds * 1000, kind);
}

std::string ExtendedDataInputStream::ReadUTF() {
    return Base::RepairUtf8(Base::AsText(ReadBytes(ReadUnsignedShort())));
}

void ExtendedDataInputStream::BeginSegment(int bytes) {
    wrapper->BeginSegment(bytes);
}

void ExtendedDataInputStream::EndSegment() {
    wrapper->EndSegment();
}

void ExtendedDataInputStream::SkipToEndOfSegment() {
    wrapper->SkipToEndOfSegment();
}

int ExtendedDataInputStream::GetSegmentLengthRemaining() const {
    return wrapper->Remaining().value_or(-1);
}

}  // namespace Zarel::Util
