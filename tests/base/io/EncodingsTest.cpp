/*
 * Checks gzip and Base64 against fixed samples and round trips, and expects a FormatError for
 * damaged input. Gunzip also takes a limit on the size of its output, which keeps a small input
 * from growing without bound.
 */
#include "base/Errors.h"
#include "base/Random.h"
#include "base/io/Base64.h"
#include "base/io/Gzip.h"
#include "support/base/Hex.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

/// The output of `printf abc | gzip -n`.
const Bytes GzippedAbc = Testing::Hex("1f8b0800000000000003 4b4c4a0600 c2412435 03000000");

TEST(Gzip, AgreesWithTheGzipToolAndIgnoresTrailingBytes) {
    EXPECT_EQ(Gzip(AsBytes("abc")), GzippedAbc);
    Bytes padded = GzippedAbc;
    // Adds nine zero bytes after the 23 of the sample.
    padded.resize(32);
    EXPECT_EQ(Gunzip(padded), ToBytes("abc"));
}

TEST(Gzip, RoundTripsDataOfAnySize) {
    for (const std::size_t size : {0u, 16'384u, 100'000u}) {
        Bytes data(size);
        // Seeding with the size makes the data the same on each run.
        Random(size).NextBytes(data);
        EXPECT_EQ(Gunzip(Gzip(data)), data);
    }
}

TEST(Gzip, RefusesWhatIsCutShortDamagedOrTooLarge) {
    for (std::size_t size = 0; size < GzippedAbc.size(); ++size)
        EXPECT_THROW(Gunzip(ByteView(GzippedAbc).first(size)), FormatError) << size;
    Bytes wrongChecksum = GzippedAbc;
    // Byte 15 is the first of the checksum, after ten bytes of header and five of compressed data.
    wrongChecksum[15] ^= 1;
    EXPECT_THROW(Gunzip(wrongChecksum), FormatError);

    const Bytes bomb = Gzip(Bytes(100'000));
    // The limit is inclusive: exactly 100,000 bytes pass, and one byte less of room is refused.
    EXPECT_EQ(Gunzip(bomb, 100'000).size(), 100'000u);
    EXPECT_THROW(Gunzip(bomb, 99'999), FormatError);
}

TEST(Base64, FollowsTheStandard) {
    // The last sample encodes to both characters beyond letters and digits, "+" and "/".
    for (const auto& [plain, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), text);
        EXPECT_EQ(FromBase64(text), ToBytes(plain));
    }
    EXPECT_EQ(FromBase64("Zm9v\r\n Yg=="), ToBytes("foob"));
    // Missing padding, too much of it, data after it, and a character from the URL alphabet.
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm9-"})
        EXPECT_THROW(FromBase64(bad), FormatError) << bad;
}

}  // namespace
}  // namespace Base
