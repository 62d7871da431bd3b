/*
 * Checks big-endian output and input streams against hex written by hand, then the helpers for
 * UTF-16 bytes and for equality of optional values. One constant serves both directions: the
 * output test must produce it and the input test must consume it to its last byte, so a change to
 * the layout has to satisfy both. Segments work differently on the two sides. Output buffers a
 * segment until it is written out, while input counts down a length given in advance.
 */
#include "base/io/MemoryStream.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/streams/ObjectUtil.h"
#include "support/base/Hex.h"
#include "support/foundation/ErrorOf.h"

#include <gtest/gtest.h>

namespace Zarel::Util {
namespace {

using Testing::Hex;
using Kind = Timestamp::TimestampType;

// A timestamp takes five bytes: four of whole seconds, then one for its kind. Five zero bytes
// stand for none.
constexpr std::string_view EveryForm = "2c fffe 80000001 00000005 fffffffffffffffd 0102030405060708"
                                       "0002c3a9 0000 0000000101 ffffffff04 0000000000";

// Segment failures share one exception type, so the tests tell them apart by message.
std::string SegmentError(const auto& action) {
    return Testing::ErrorOf<SegmentException>(action);
}

// Source must stay declared before Input, because members are initialised in that order and Input
// is built on Source.
struct Reader {
    explicit Reader(std::string_view hex) : Source(Hex(hex)) {}

    Base::MemoryStream Source;
    ExtendedDataInputStream Input{Source};
};

TEST(DataOutput, WritesTheLowBitsOfEachFormBigEndian) {
    Base::MemoryStream target;
    ExtendedDataOutputStream output(target);
    // 300 is 0x12c, so only 2c is written.
    output.WriteByte(300);
    output.WriteShort(-2);
    output.WriteInt(INT32_MIN + 1);
    output.WriteUnsignedInt((std::int64_t{1} << 32) + 5);
    output.WriteLong(-3);
    output.WriteUnsignedLong(0x0102030405060708);
    output.WriteUTF("é");
    output.WriteUTF("");
    output.WriteTimestamp(Timestamp(1999, Kind::ServerTime));
    // Division truncates towards zero: -1999 ms becomes -1 s, written as ffffffff, where rounding
    // down would give fffffffe.
    output.WriteTimestamp(Timestamp(-1999, Kind::ElapsedRealtime));
    output.WriteTimestamp(std::nullopt);
    EXPECT_EQ(target.Data(), Hex(EveryForm));
}

TEST(DataOutput, RefusesATextTooLongForItsCountBeforeWriting) {
    Base::MemoryStream target;
    ExtendedDataOutputStream output(target);
    EXPECT_THROW(output.WriteUTF(std::string(65536, 'a')), Base::ArgumentError);
    output.WriteUTF(std::string(65535, 'a'));
    // The refused text left not even its count behind: two bytes of count and 65535 of text are
    // all there is.
    EXPECT_EQ(target.Length(), 2 + 65535);
}

TEST(DataOutput, HoldsASegmentBackSoThatItsLengthCanGoFirst) {
    Base::MemoryStream target;
    ExtendedDataOutputStream output(target);
    for (const char* text : {"abc", "d"}) {
        output.BeginSegment();
        EXPECT_EQ(SegmentError([&] { output.BeginSegment(); }), "Already segmented");
        output.Write(Base::AsBytes(text));
        output.EndSegment();
        // Once the segment has ended, writes go straight to the target, which puts the length
        // ahead of the bytes still held back.
        output.WriteInt(output.GetSegmentLength());
        output.WriteSegment();
    }
    // Writing a segment does not empty it, so "d" comes out a second time. Beginning a new one
    // does, which is why the second length is 1 and not 4.
    output.WriteSegment();
    EXPECT_EQ(target.Data(), Hex("00000003 616263 00000001 64 64"));
}

TEST(DataOutput, EndsASegmentThatWouldOutgrowItsLimit) {
    Base::MemoryStream target;
    ExtendedDataOutputStream output(target, 8);
    output.BeginSegment();
    // Eight bytes fill the limit exactly and are accepted.
    output.WriteLong(1);
    output.EndSegment();

    output.BeginSegment();
    output.WriteInt(1);
    // 4 + 8 bytes would pass the limit of 8. The refused write adds nothing and closes the
    // segment, so the length stays 4 and ending it fails.
    EXPECT_EQ(SegmentError([&] { output.WriteLong(2); }), "The max length of the segment has been exceeded.");
    EXPECT_EQ(output.GetSegmentLength(), 4);
    EXPECT_EQ(SegmentError([&] { output.EndSegment(); }), "Not segmented during endSegment call.");
    EXPECT_EQ(target.Length(), 0);
}

TEST(DataInput, ReadsEachForm) {
    Reader reader(EveryForm);
    auto& input = reader.Input;
    EXPECT_EQ(input.ReadUnsignedByte(), 44);
    EXPECT_EQ(input.ReadShort(), -2);
    EXPECT_EQ(input.ReadUnsignedInt(), 0x80000001);
    EXPECT_EQ(input.ReadInt(), 5);
    EXPECT_EQ(input.ReadLong(), -3);
    EXPECT_EQ(input.ReadUnsignedLong(), 0x0102030405060708u);
    EXPECT_EQ(input.ReadUTF(), "é");
    EXPECT_EQ(input.ReadUTF(), "");
    EXPECT_EQ(input.ReadTimestamp(), Timestamp(1000, Kind::ServerTime));
    // The seconds are read back unsigned, so the -1 written for this timestamp returns as
    // 4294967295 s.
    EXPECT_EQ(input.ReadTimestamp(), Timestamp(4'294'967'295'000, Kind::ElapsedRealtime));
    EXPECT_EQ(input.ReadTimestamp(), std::nullopt);
    EXPECT_EQ(input.BaseStream().Position(), input.BaseStream().Length());
}

TEST(DataInput, ShortDataFailsANumberButNotATextOrABuffer) {
    EXPECT_THROW(Reader("000000").Input.ReadInt(), Base::EndOfStreamError);
    // The count promises 65535 bytes but two follow: the text ends with the data, and the cut-off
    // c3 decodes to the replacement character.
    EXPECT_EQ(Reader("ffff 61 c3").Input.ReadUTF(), "a\uFFFD");
    // All five bytes are present here; it is the kind 05 that makes the result none.
    EXPECT_EQ(Reader("00000001 05").Input.ReadTimestamp(), std::nullopt);
    Base::Bytes buffer = Hex("090909");
    Reader("01").Input.ReadFully(buffer);
    EXPECT_EQ(buffer, Hex("010909"));
}

TEST(DataInput, StandsBehindTheSegmentAfterEveryFailure) {
    Reader reader("00000001 0000 11  01 020304 22  0102 33  44");
    auto& input = reader.Input;
    input.BeginSegment(6);
    EXPECT_EQ(SegmentError([&] { input.BeginSegment(1); }), "A segment has already been set.");
    input.ReadInt();
    EXPECT_EQ(input.GetSegmentLengthRemaining(), 2);
    // Four bytes are wanted and two are left. The failure skips those two and closes the segment,
    // so -1 remains and the next byte is 11.
    EXPECT_EQ(SegmentError([&] { input.ReadInt(); }), "The end of the segment has been overflowed.");
    EXPECT_EQ(input.GetSegmentLengthRemaining(), -1);
    EXPECT_EQ(input.ReadByte(), 0x11);

    input.BeginSegment(4);
    input.ReadByte();
    EXPECT_EQ(SegmentError([&] { input.EndSegment(); }), "End of segment had not been reached. Skipped to end.");
    EXPECT_EQ(input.ReadByte(), 0x22);

    input.BeginSegment(2);
    // Skipping moves to the end but leaves the segment open, so it must still be ended.
    input.SkipToEndOfSegment();
    input.EndSegment();
    EXPECT_EQ(input.ReadByte(), 0x33);
    EXPECT_EQ(SegmentError([&] { input.EndSegment(); }), "No segment has been set.");
    EXPECT_EQ(SegmentError([&] { input.SkipToEndOfSegment(); }), "No segment has been set.");
}

TEST(DataInput, SurvivesAbsurdSegmentLengths) {
    Reader reader("01 02");
    reader.Input.BeginSegment(INT32_MIN);
    // A negative length fails at the first read without moving the stream, and the segment is gone
    // afterwards.
    EXPECT_THROW(reader.Input.ReadByte(), SegmentException);
    EXPECT_EQ(reader.Input.ReadByte(), 1);
    reader.Input.BeginSegment(INT32_MAX);
    EXPECT_EQ(reader.Input.ReadBytes(INT32_MAX), Hex("02"));
    // Only the one byte actually read was counted off, so the segment still has length left.
    EXPECT_THROW(reader.Input.EndSegment(), SegmentException);
}

TEST(ObjectUtil, ConvertsTextToUtf16UnitsAndBack) {
    // Units are little-endian with no byte order mark; the emoji becomes the surrogates d83d and
    // de00.
    EXPECT_EQ(ObjectUtil::GetBytes("A😀"), Hex("4100 3dd8 00de"));
    EXPECT_EQ(ObjectUtil::GetString(Hex("4100 3dd8 00de")), "A😀");
    EXPECT_THROW(ObjectUtil::GetString(Hex("410042")), Base::ArgumentError);
}

TEST(ObjectUtil, NoneEqualsOnlyNone) {
    const std::optional<int> none;
    EXPECT_TRUE(ObjectUtil::IsEqual(none, none));
    EXPECT_FALSE(ObjectUtil::IsEqual(none, std::optional(0)));
    EXPECT_TRUE(ObjectUtil::IsEqual(std::optional(3), std::optional(3)));

    EXPECT_TRUE(ObjectUtil::ByteArraysAreEqual(std::nullopt, std::nullopt));
    EXPECT_TRUE(ObjectUtil::ByteArraysAreEqual(Base::Bytes(), Base::Bytes()));
    EXPECT_FALSE(ObjectUtil::ByteArraysAreEqual(std::nullopt, Base::Bytes()));
    EXPECT_FALSE(ObjectUtil::ByteArraysAreEqual(Hex("01"), Hex("0102")));
}

}  // namespace
}  // namespace Zarel::Util
