#include "foundation/streams/LimitedEntryFile.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "support/base/Hex.h"
#include "support/base/Paths.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using Base::Bytes;
using Testing::Hex;

/// Stops writing after so many writes, as if the process had died.
class DyingFile : public Base::FileStream {
public:
    DyingFile(const std::filesystem::path& file, int writes)
        : FileStream(file, Base::FileMode::ReadWrite), writesLeft(writes) {}

    void Write(Base::ByteView bytes) override {
        if (writesLeft-- <= 0)
            throw Base::IOError("The process has died.");
        FileStream::Write(bytes);
    }

private:
    int writesLeft;
};

class RingFile : public testing::Test {
protected:
    /// Starts afresh with records of these sizes, each filled with its own number.
    LimitedEntryFile Filled(int slots, std::initializer_list<std::size_t> sizes) {
        Base::DeleteFile(path);
        LimitedEntryFile file(path, slots);
        for (std::uint8_t number = 0; const std::size_t size : sizes)
            file.WriteBytes(Bytes(size, number++));
        return file;
    }

    void Patch(std::int64_t position, std::string_view hex) {
        Base::FileStream file(path, Base::FileMode::ReadWrite);
        file.SetPosition(position);
        file.Write(Hex(hex));
    }

    const Testing::TemporaryDirectory directory;
    const std::filesystem::path path = directory / "ring";
};

TEST_F(RingFile, HasItsDocumentedLayout) {
    const LimitedEntryFile file = Filled(3, {1, 2});
    EXPECT_EQ(Base::ReadFile(path), Hex("00004c0045004600 02000000 2c000000 01000000 2d000000 02000000"
                                        "00000000 00000000 00004c0045004600 00 0101"));
    for (const int slot : {-1, 2, 3})
        EXPECT_EQ(file.ReadEntry(slot), std::nullopt) << slot;
}

TEST_F(RingFile, ReusesOnlyAGapLargerThanTheRecord) {
    EXPECT_EQ(Filled(5, {10, 10, 10, 10, 10, 10}).GetPositionOfEntry(0), 110);
    EXPECT_EQ(Filled(5, {10, 10, 10, 10, 10, 9}).GetPositionOfEntry(0), 60);
}

TEST_F(RingFile, AnEmptyRecordNeverExposesALiveOneAtItsPosition) {
    // Slots 0 and 1 share the first position, in either order, and slot 3 lies far enough behind for a gap to appear.
    for (const std::string_view slots :
         {"34000000 0a000000 34000000 00000000", "34000000 00000000 34000000 0a000000"}) {
        Filled(4, {10, 0, 10, 10});
        Patch(8, std::string("02000000").append(slots));
        EXPECT_EQ(LimitedEntryFile(path, 4).FindPositionForNextWrite(5), 62) << slots;
    }
}

TEST_F(RingFile, ContinuesAfterReopening) {
    Filled(2, {1, 2, 3});
    LimitedEntryFile file(path, 2);
    file.WriteBytes(Hex("ff"));
    EXPECT_EQ(file.ReadEntry(0), Bytes(3, 2));
    EXPECT_EQ(file.ReadEntry(1), Hex("ff"));
}

TEST_F(RingFile, IsEmptiedWhenItsHeaderDoesNotSuit) {
    for (const int damaged : {2, 8, 11, 30}) {
        Filled(2, {4});
        Patch(damaged, "ff");
        EXPECT_EQ(LimitedEntryFile(path, 2).ReadEntry(0), std::nullopt) << damaged;
        EXPECT_EQ(std::filesystem::file_size(path), 36u);
    }
    Filled(2, {40});
    EXPECT_EQ(LimitedEntryFile(path, 3).ReadEntry(0), std::nullopt);
}

TEST_F(RingFile, IgnoresASlotThatPointsOutsideTheFile) {
    for (const std::string_view length : {"ffffff7f", "ffffffff"}) {
        Filled(2, {4});
        Patch(16, length);
        LimitedEntryFile file(path, 2);
        EXPECT_EQ(file.ReadEntry(0), std::nullopt);
        file.WriteBytes(Hex("07"));
        EXPECT_EQ(file.ReadEntry(1), Hex("07"));
    }
}

TEST_F(RingFile, DyingAtAnyWriteLeavesNoSlotNamingOtherBytes) {
    const Bytes record(6, 0xEE);
    for (int writes = 0;; ++writes) {
        Filled(2, {10, 10});
        bool died = false;
        try {
            LimitedEntryFile(std::make_unique<DyingFile>(path, writes), 2).WriteBytes(record);
        } catch (const Base::IOError&) {
            died = true;
        }
        const LimitedEntryFile file(path, 2);
        EXPECT_THAT(file.ReadEntry(0).value(), testing::AnyOf(Bytes(10, 0), Bytes(), record)) << writes;
        EXPECT_EQ(file.ReadEntry(1), Bytes(10, 1));
        if (!died)
            break;
    }
}

TEST_F(RingFile, FailsWhenClosedOrNeverOpened) {
    EXPECT_THROW(LimitedEntryFile(path, 0), Base::ArgumentError);
    EXPECT_FALSE(Base::FileExists(path));

    LimitedEntryFile unopened(directory / "missing/ring", 2);
    LimitedEntryFile closed(path, 2);
    closed.FlushAndClose();
    for (LimitedEntryFile* file : {&unopened, &closed}) {
        EXPECT_FALSE(file->CanWrite());
        EXPECT_THROW(file->WriteBytes({}), Base::IOError);
        EXPECT_THROW(file->ReadEntry(0), Base::IOError);
    }
}

}  // namespace
}  // namespace Zarel::Util
