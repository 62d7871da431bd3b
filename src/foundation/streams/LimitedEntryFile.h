#pragma once

#include "base/Bytes.h"
#include "base/io/FileStream.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Zarel::Util {

/// Keeps the last few records of something in one file, each new one replacing the oldest. However the process ends,
/// no slot names bytes that are not its record. docs/formats.md has the layout.
class LimitedEntryFile {
public:
    /// Opens or creates the file, and empties it unless its header suits `maxEntries`. If it cannot be opened the
    /// object starts out closed; on a closed one, all that needs the file raises IOError.
    LimitedEntryFile(const std::filesystem::path& filePath, int maxEntries);
    LimitedEntryFile(std::unique_ptr<Base::FileStream> file, int maxEntries);

    void WriteBytes(Base::ByteView record);
    /// None for a slot that does not exist, was never written, or points outside the file.
    std::optional<Base::Bytes> ReadEntry(int entryNumber) const;

    void FlushAndClose() { fileStream.reset(); }
    bool CanWrite() const { return fileStream != nullptr; }

    int GetTotalHeaderLength() const;
    int GetPositionOfEntry(int entryNumber) const { return ReadSlot(entryNumber).Position; }
    int GetLengthOfEntry(int entryNumber) const { return ReadSlot(entryNumber).Length; }

    /// Records lie back to back until every slot has been used.
    std::int64_t FindPositionForNextWrite(std::int64_t dataLength) const;
    /// The first gap that is larger than the record, or else the end of the file.
    std::int64_t FindWrappingPositionOfSize(std::int64_t dataLength) const;

private:
    struct Slot {
        std::int32_t Position;
        std::int32_t Length;

        std::int64_t End() const { return std::int64_t{Position} + Length; }
    };

    Base::FileStream& FileAt(std::int64_t position) const;
    std::optional<int> ReadNextEntryIndex() const;
    void WriteEmptyHeader();
    Slot ReadSlot(int entryNumber) const;
    bool HoldsRecord(Slot slot) const;
    std::vector<Slot> SurvivingRecords() const;

    int maxEntries;
    std::unique_ptr<Base::FileStream> fileStream;
    int nextEntryIndex = 0;
};

}  // namespace Zarel::Util
