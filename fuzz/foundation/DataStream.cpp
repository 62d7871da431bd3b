/*
 * Drives ExtendedDataInputStream with reads picked by the input's own bytes and checks what holds
 * after a SegmentException: the source stands at the segment's end and no segment is open. The
 * segmentEnd variable carries the expected position from the case that begins a segment to the
 * handler.
 */
#include "base/io/MemoryStream.h"
#include "foundation/streams/ExtendedDataInputStream.h"

#include <algorithm>
#include <cstdlib>

/// The data is its own script: each byte names the read that follows it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Base::MemoryStream source(Base::ByteView(data, size));
    Zarel::Util::ExtendedDataInputStream input(source);
    std::int64_t segmentEnd = 0;
    while (source.Position() < source.Length()) {
        try {
            // A byte of 9 gives 9 % 7 = 2, a skip to the segment's end.
            switch (input.ReadByte() % 7) {
            case 0:
                // The length is consumed even when a segment is already open, and then ignored.
                if (const int length = input.ReadInt(); input.GetSegmentLengthRemaining() == -1 && length != -1) {
                    input.BeginSegment(length);
                    // Capped at the source's length: position 10 and length 50 in a source of 20
                    // bytes give 20. A negative length counts as 0.
                    segmentEnd = std::min(source.Position() + std::max(length, 0), source.Length());
                }
                break;
            case 1:
                if (input.GetSegmentLengthRemaining() >= 0)
                    input.EndSegment();
                break;
            case 2:
                if (input.GetSegmentLengthRemaining() >= 0)
                    input.SkipToEndOfSegment();
                break;
            case 3: input.ReadUTF(); break;
            case 4: input.ReadTimestamp(); break;
            case 5: input.ReadLong(); break;
            default: input.ReadBytes(input.ReadUnsignedInt());
            }
        } catch (const Zarel::Util::SegmentException&) {
            if (source.Position() != segmentEnd || input.GetSegmentLengthRemaining() != -1)
                std::abort();
        } catch (const Base::EndOfStreamError&) {
        }
    }
    return 0;
}
