/*
 * Checks how numbers are laid out as bytes and how a stream keeps its position, in memory and on
 * disk. Readers and writers have no position of their own: they move the one in the stream they
 * are given, so a test that writes and then reads must set it back first. Memory and file streams
 * go through the same steps and must give the same results.
 */
#include "base/io/BinaryReader.h"
#include "base/io/BinaryWriter.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "support/base/Hex.h"
#include "support/base/Paths.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

using Testing::Hex;

TEST(BinaryStreams, WriteAndReadInEitherByteOrder) {
    // The order applies within each field, not to the sequence of fields: 0xfffe is written as
    // "fffe" or "feff", but always follows the boolean.
    for (const auto& [order, bytes] :
         {std::pair(Endian::Big, "01 fffe 01020304 8000000000000001 3ff0000000000000"),
          std::pair(Endian::Little, "01 feff 04030201 0100000000000080 000000000000f03f")}) {
        MemoryStream stream;
        BinaryWriter writer(stream, order);
        writer.WriteBoolean(true);
        writer.WriteUInt16(0xfffe);
        writer.WriteUInt32(0x01020304);
        writer.WriteInt64(INT64_MIN + 1);
        writer.WriteDouble(1);
        EXPECT_EQ(stream.Data(), Hex(bytes));

        stream.SetPosition(0);
        BinaryReader reader(stream, order);
        EXPECT_TRUE(reader.ReadBoolean());
        // The bits written as unsigned 0xfffe are read as signed, which gives -2.
        EXPECT_EQ(reader.ReadInt16(), -2);
        EXPECT_EQ(reader.ReadUInt32(), 0x01020304u);
        EXPECT_EQ(reader.ReadInt64(), INT64_MIN + 1);
        EXPECT_EQ(reader.ReadDouble(), 1);
        // The five fields take 1 + 2 + 4 + 8 + 8 = 23 bytes, so nothing is left to read.
        EXPECT_THROW(reader.ReadByte(), EndOfStreamError);
    }
}

TEST(BinaryStreams, ALengthFromOutsideAllocatesOnlyWhatIsThere) {
    MemoryStream stream(Bytes(100'000, 7));
    BinaryReader reader(stream, Endian::Big);
    EXPECT_EQ(reader.ReadBytes(INT64_MAX), stream.Data());
    stream.SetPosition(99'999);
    // One byte is left at 99,999. ReadBytes would return it alone, while ReadExactly fails if it
    // can't have both.
    EXPECT_THROW(reader.ReadExactly(2), EndOfStreamError);
    EXPECT_THROW(reader.ReadBytes(-1), RangeError);
}

TEST(Streams, MemoryAndFilesSeekAlike) {
    const Testing::TemporaryDirectory directory;
    MemoryStream memory;
    FileStream file(directory / "file", FileMode::Create);
    for (Stream* stream : std::initializer_list<Stream*>{&memory, &file}) {
        BinaryReader reader(*stream, Endian::Big);
        stream->Write(Hex("0102"));
        // Going past the end is allowed and does not lengthen the stream. The write at 4 does, and
        // fills bytes 2 and 3 with zeros.
        stream->SetPosition(4);
        EXPECT_EQ(reader.ReadBytes(1), Bytes());
        stream->Write(Hex("05"));
        stream->SetPosition(1);
        stream->Write(Hex("ff"));
        EXPECT_EQ(stream->Position(), 2);
        EXPECT_EQ(stream->Length(), 5);
        stream->SetPosition(0);
        EXPECT_EQ(reader.ReadBytes(9), Hex("01ff000005"));
        EXPECT_THROW(stream->SetPosition(-1), IOError);
    }
}

TEST(Streams, AFileIsKeptExtendedOrEmptiedByItsMode) {
    const Testing::TemporaryDirectory directory;
    const auto path = directory / "file";
    EXPECT_THROW(FileStream(path, FileMode::Read), IOError);
    FileStream(path, FileMode::Append).Write(AsBytes("abc"));
    // ReadWrite keeps the content and starts at 0, so "abc" becomes "Xbc". Each unnamed stream is
    // closed at the end of its statement, before the next one opens the file.
    FileStream(path, FileMode::ReadWrite).Write(AsBytes("X"));
    FileStream(path, FileMode::Append).Write(AsBytes("d"));
    EXPECT_EQ(ReadTextFile(path), "Xbcd");
    EXPECT_THROW(FileStream(path, FileMode::Read).Write(AsBytes("e")), IOError);
    EXPECT_EQ(FileStream(path, FileMode::Create).Length(), 0);
}

}  // namespace
}  // namespace Base
