#pragma once

#include "base/io/Stream.h"

#include <filesystem>

namespace Base {

enum class FileMode {
    Read,       ///< The file must exist.
    ReadWrite,  ///< Keeps what the file holds, or creates it.
    Create,     ///< Empties the file, or creates it.
    Append,     ///< Every write goes to the end; creates the file if need be.
};

/// Who may read a file that is created.
enum class FileAccess { Everyone, OwnerOnly };

/// An open file, without a buffer. To replace a whole file use WriteFileAtomically instead.
class FileStream : public Stream {
public:
    FileStream(std::filesystem::path file, FileMode mode, FileAccess access = FileAccess::Everyone);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() override;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    void Write(ByteView bytes) override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;

    void SetLength(std::int64_t length);
    /// Returns once everything written has reached the disk.
    void Sync();

private:
    std::int64_t Checked(std::int64_t result, const char* action) const;

    std::filesystem::path path;
    int descriptor = -1;
};

/// Raises the IOError "Cannot <action> <path>: <reason>".
[[noreturn]] void ThrowFileError(std::string_view action, const std::filesystem::path& path, std::error_code reason);

}  // namespace Base
