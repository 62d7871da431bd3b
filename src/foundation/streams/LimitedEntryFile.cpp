/*
 * Stores a ring of variable-length records behind a fixed header: a tag, the index of the next
 * slot, a position and length per slot, and the tag again. Opening checks the header and keeps the
 * file or starts it empty. A write finds free space, stores the record, then its slot, then the
 * next index. Reads go through the slots, and FileAt sets the file position that all of them
 * share.
 */
#include "foundation/streams/LimitedEntryFile.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/io/BinaryReader.h"
#include "base/io/BinaryWriter.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Zarel::Util {
namespace {

constexpr std::array<std::uint8_t, 8> HeaderTag{0, 0, 'L', 0, 'E', 0, 'F', 0};
constexpr int TagSize = HeaderTag.size();
constexpr int HeaderNextEntrySize = 4;
constexpr int HeaderSizePerEntry = 8;
constexpr int FixedHeaderSize = 2 * TagSize + HeaderNextEntrySize;

// With 3 entries the slots start at 12, 20 and 28. Passing the entry count itself gives 36, where
// the closing tag lies.
constexpr std::int64_t OffsetOfSlot(std::int64_t entryNumber) {
    return TagSize + HeaderNextEntrySize + HeaderSizePerEntry * entryNumber;
}

Base::BinaryReader Reader(Base::Stream& file) {
    return {file, Base::Endian::Little};
}

Base::BinaryWriter Writer(Base::Stream& file) {
    return {file, Base::Endian::Little};
}

int CheckedEntryCount(int maxEntries) {
    // The bound keeps GetTotalHeaderLength within an int: 268435453 entries give 2147483644 bytes.
    if (maxEntries <= 0 || maxEntries > (std::numeric_limits<int>::max() - FixedHeaderSize) / HeaderSizePerEntry)
        throw Base::ArgumentError("Invalid max entries parameter");
    return maxEntries;
}

std::unique_ptr<Base::FileStream> TryOpen(const std::filesystem::path& path, int maxEntries) {
    CheckedEntryCount(maxEntries);  // A wrong call must not leave a file behind.
    try {
        return std::make_unique<Base::FileStream>(path, Base::FileMode::ReadWrite);
    } catch (const Base::IOError&) {
        return nullptr;
    }
}

}  // namespace

LimitedEntryFile::LimitedEntryFile(const std::filesystem::path& filePath, int maxEntries)
    : LimitedEntryFile(TryOpen(filePath, maxEntries), maxEntries) {}

LimitedEntryFile::LimitedEntryFile(std::unique_ptr<Base::FileStream> file, int maxEntries)
    : maxEntries(CheckedEntryCount(maxEntries)), fileStream(std::move(file)) {
    if (const auto stored = ReadNextEntryIndex())
        nextEntryIndex = *stored;
    else if (fileStream)
        WriteEmptyHeader();
}

void LimitedEntryFile::WriteBytes(Base::ByteView record) {
    const auto position = Base::Narrow<std::uint32_t>(FindPositionForNextWrite(std::ssize(record)));
    // The result is unused. The conversion checks, before the file is changed, that the record's
    // end fits the signed 32 bits with which slots are read.
    Base::Narrow<std::int32_t>(position + record.size());
    const std::int64_t slot = OffsetOfSlot(nextEntryIndex);

    // The new record may cover the old one, so the slot lets go of that first, and takes on the new one in one write.
    Writer(FileAt(slot + sizeof position)).WriteInt32(0);
    FileAt(position).Write(record);
    // Little-endian order puts the low half first, so ReadSlot finds the position and then the
    // length. Position 44 and length 5 become 2C 00 00 00 05 00 00 00.
    Writer(FileAt(slot)).WriteUInt64(std::uint64_t{record.size()} << 32 | position);

    nextEntryIndex = (nextEntryIndex + 1) % maxEntries;
    // Stored last: if the process ends before this, the next run fills the same slot again.
    Writer(FileAt(TagSize)).WriteInt32(nextEntryIndex);
    fileStream->Sync();
}

std::optional<Base::Bytes> LimitedEntryFile::ReadEntry(int entryNumber) const {
    if (entryNumber < 0 || entryNumber >= maxEntries)
        return std::nullopt;
    const Slot slot = ReadSlot(entryNumber);
    if (!HoldsRecord(slot))
        return std::nullopt;
    return Reader(FileAt(slot.Position)).ReadExactly(slot.Length);
}

int LimitedEntryFile::GetTotalHeaderLength() const {
    return maxEntries * HeaderSizePerEntry + FixedHeaderSize;
}

std::int64_t LimitedEntryFile::FindPositionForNextWrite(std::int64_t dataLength) const {
    // A used slot keeps its nonzero position, so this tells whether the ring has come round.
    if (GetPositionOfEntry(nextEntryIndex) != 0)
        return FindWrappingPositionOfSize(dataLength);
    std::int64_t end = GetTotalHeaderLength();
    for (const Slot record : SurvivingRecords())
        end = std::max(end, record.End());
    return end;
}

std::int64_t LimitedEntryFile::FindWrappingPositionOfSize(std::int64_t dataLength) const {
    std::int64_t candidate = GetTotalHeaderLength();
    for (const Slot record : SurvivingRecords()) {
        // With the header ending at 44 and survivors at 54 to 64 and 64 to 74, a record of 9 bytes
        // goes to 44, but one of 10 would touch its neighbour and goes to the end of the file.
        if (candidate + dataLength < record.Position)
            return candidate;
        candidate = std::max(candidate, record.End());  // An empty record can share its position with a longer one.
    }
    return FileAt(0).Length();
}

Base::FileStream& LimitedEntryFile::FileAt(std::int64_t position) const {
    if (!fileStream)
        throw Base::IOError("The entry file is closed.");
    fileStream->SetPosition(position);
    return *fileStream;
}

std::optional<int> LimitedEntryFile::ReadNextEntryIndex() const {
    const auto hasTagAt = [this](std::int64_t position) {
        return std::ranges::equal(Reader(FileAt(position)).ReadBytes(TagSize), HeaderTag);
    };
    try {
        // The place of the closing tag depends on the entry count. A file made for 3 has it at 36;
        // opened for 4 it is looked for at 44, where the records begin.
        if (!hasTagAt(0) || !hasTagAt(OffsetOfSlot(maxEntries)))
            return std::nullopt;
        const int index = Reader(FileAt(TagSize)).ReadInt32();
        return index >= 0 && index < maxEntries ? std::optional(index) : std::nullopt;
    } catch (const Base::IOError&) {
        return std::nullopt;
    }
}

void LimitedEntryFile::WriteEmptyHeader() {
    // Zeroed bytes mean a next index of 0 and slots that were never used.
    Base::Bytes header(static_cast<std::size_t>(GetTotalHeaderLength()));
    std::ranges::copy(HeaderTag, header.begin());
    std::ranges::copy(HeaderTag, header.end() - TagSize);
    FileAt(0).Write(header);
    fileStream->SetLength(std::ssize(header));
    fileStream->Sync();
}

LimitedEntryFile::Slot LimitedEntryFile::ReadSlot(int entryNumber) const {
    Base::BinaryReader reader = Reader(FileAt(OffsetOfSlot(entryNumber)));
    return {.Position = reader.ReadInt32(), .Length = reader.ReadInt32()};
}

// Zero positions and those inside the header fail the first test. The slot must come from
// ReadSlot, which raises on a closed file before the stream is used here.
bool LimitedEntryFile::HoldsRecord(Slot slot) const {
    return slot.Position >= GetTotalHeaderLength() && slot.Length >= 0 && slot.End() <= fileStream->Length();
}

/// The records that the next write must leave alone, by position.
std::vector<LimitedEntryFile::Slot> LimitedEntryFile::SurvivingRecords() const {
    std::vector<Slot> records;
    for (int entryNumber = 0; entryNumber < maxEntries; ++entryNumber) {
        if (const Slot slot = ReadSlot(entryNumber); entryNumber != nextEntryIndex && HoldsRecord(slot))
            records.push_back(slot);
    }
    // FindWrappingPositionOfSize passes over the gaps once, from front to back, and needs this
    // order.
    std::ranges::sort(records, {}, &Slot::Position);
    return records;
}

}  // namespace Zarel::Util
