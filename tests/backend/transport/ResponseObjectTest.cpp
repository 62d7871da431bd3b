/*
 * Checks the reading of a binary answer as a row of segments: a type byte, a four-byte length with
 * the high byte first, then the payload. A zero type byte ends the walk. A segment that overruns
 * the answer throws EndOfStreamError, while a text that overruns its segment's payload throws
 * SegmentException.
 */
#include "backend/transport/ResponseObject.h"

#include "base/io/BinaryReader.h"
#include "support/base/Hex.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel::Util {
namespace {

using Testing::Hex;

std::shared_ptr<const Base::Bytes> Answer(std::string_view digits) {
    return std::make_shared<const Base::Bytes>(Hex(digits));
}

/// The types of the segments, and "!" if the walk then failed.
std::string Types(const std::shared_ptr<const Base::Bytes>& bytes) {
    std::string seen;
    try {
        // Segments are handed out as the walk goes, so the types seen before a failure stay in the
        // result.
        for (const ResponseObject& segment : ResponseObject::ReadResponseObjects(bytes))
            seen += std::to_string(segment.Type()) + ' ';
    } catch (const Base::EndOfStreamError&) {
        seen += '!';
    }
    return seen;
}

TEST(ResponseObject, WalksSegmentsUpToTheEndSegment) {
    // Type 1 has four payload bytes: the text length 2 and "hi". The 00 then ends the walk, so the
    // segment of type 7 behind it is not seen.
    const auto answer = Answer("01 00000004 0002 6869 00 07 00000000");
    const auto walk = ResponseObject::ReadResponseObjects(answer);

    std::vector<ResponseObject> segments(walk.begin(), walk.end());
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].Type(), ResponseObject::ResponseTypeError);
    EXPECT_EQ(segments[0].Length(), 4);
    EXPECT_EQ(segments[0].PayloadAsString(), "hi");
    EXPECT_EQ(Types(answer), "1 ") << "a second walk starts again";
    EXPECT_EQ(Types(nullptr), "");
    EXPECT_EQ(Types(Answer("")), "");
    EXPECT_EQ(Types(Answer("09 00000000 02 00000001 ff")), "9 2 ") << "without an end segment the data's end ends it";
}

TEST(ResponseObject, ASegmentThatDoesNotFitEndsTheWalkAfterThoseBefore) {
    // A whole segment of type 9 comes first in these answers, which shows that it is still
    // delivered before the next one fails.
    for (const std::string_view hostile : {
             "09 00000000 02 0000",        // a head cut short
             "09 00000000 02 ffffffff",    // a negative length
             "09 00000000 02 7fffffff",    // a payload far beyond the answer
             "09 00000000 02 00000002 ff"  // one byte short
         })
        EXPECT_EQ(Types(Answer(hostile)), "9 !") << hostile;
}

TEST(ResponseObject, ReadsFieldsOfItsPayloadAndRefusesATextThatIsCutShort) {
    // The payload's ten bytes are a four-byte number, a two-byte text length and four letters, so
    // one more read must fail.
    const auto answer = Answer("04 0000000a 00000007 0004 61626364");
    const ResponseObject segment(answer, 0);
    auto reader = segment.OpenStream();
    EXPECT_EQ(reader.ReadUnsignedInt(), 7);
    EXPECT_EQ(reader.ReadUTF(), "abcd");
    EXPECT_THROW(reader.ReadByte(), Base::EndOfStreamError);

    // The text claims five bytes, but the payload has one left.
    const ResponseObject cutShort(Answer("01 00000003 0005 61"), 0);
    EXPECT_THROW(cutShort.PayloadAsString(), Zarel::Util::SegmentException);
}

}  // namespace
}  // namespace Zarel::Ondrel::Util
