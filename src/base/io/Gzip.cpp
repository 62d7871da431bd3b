/*
 * Compresses and inflates whole buffers in memory with zlib. Gzip and Gunzip each set up a
 * z_stream, hand its release to a StreamEnder and let Pump drive it until zlib reports the end of
 * the stream.
 */
#include "base/io/Gzip.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"

#include <array>
#include <memory>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

namespace Base {
namespace {

constexpr int GzipWindowBits = MAX_WBITS + 16;  // Adding 16 asks zlib for the gzip wrapper.
constexpr int DefaultMemoryLevel = 8;

using StreamEnder = std::unique_ptr<z_stream, int (*)(z_stream*)>;

/// Runs all of `input` through `step`, which is inflate or deflate.
Bytes Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, ByteView input, std::size_t maxSize) {
    stream.next_in = input.data();
    stream.avail_in = Narrow<uInt>(input.size());

    Bytes output;
    std::array<std::uint8_t, 16 * 1024> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = step(&stream, flush);
        // When the input runs out before the stream's end, inflate can make no progress and
        // returns Z_BUF_ERROR without a message, hence the fallback text.
        if (status != Z_OK && status != Z_STREAM_END)
            throw FormatError(std::string("Damaged gzip data: ") + (stream.msg ? stream.msg : "it ends too soon"));
        // Checked before the chunk is kept, so the output never exceeds the limit: with 20,000
        // allowed, a first chunk of 16,384 passes and a full second one is refused.
        if (stream.total_out > maxSize)
            throw FormatError("The gzip data inflates to more than " + std::to_string(maxSize) + " bytes");
        output.insert(output.end(), chunk.data(), stream.next_out);
    }
    return output;
}

}  // namespace

Bytes Gzip(ByteView data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, DefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // Made only after the setup succeeded; it frees zlib's state even when Pump throws.
    const StreamEnder ender(&stream, deflateEnd);
    return Pump(stream, deflate, Z_FINISH, data, SIZE_MAX);
}

Bytes Gunzip(ByteView data, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        throw std::bad_alloc();
    const StreamEnder ender(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, data, maxSize);
}

}  // namespace Base
