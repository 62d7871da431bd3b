/*
 * Implements a stream directly over one POSIX file descriptor, held from construction to
 * destruction. System call results pass through Checked, which turns a negative one into an
 * IOError naming the action and the path; only the result of close is not looked at.
 */
#include "base/io/FileStream.h"

#include "base/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Base {
namespace {

int OpenFlags(FileMode mode) {
    switch (mode) {
    case FileMode::ReadWrite: return O_RDWR | O_CREAT;
    case FileMode::Create: return O_RDWR | O_CREAT | O_TRUNC;
    // With O_APPEND the system moves to the end before each write, so SetPosition has no say in
    // where the bytes land.
    case FileMode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    case FileMode::Read: break;
    }
    return O_RDONLY;
}

}  // namespace

FileStream::FileStream(std::filesystem::path file, FileMode mode, FileAccess access) : path(std::move(file)) {
    // These bits matter only when the file is created, and the umask narrows them: 0666 under a
    // umask of 022 gives 0644.
    const mode_t permissions = access == FileAccess::OwnerOnly ? 0600 : 0666;
    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    descriptor = open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, permissions);
    Checked(descriptor, "open");
}

FileStream::~FileStream() {
    close(descriptor);
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    // One read may return less than asked, as a pipe does, so the loop goes on until the buffer is
    // full or a read returns 0.
    while (total < buffer.size()) {
        const auto count =
            Checked(TEMP_FAILURE_RETRY(read(descriptor, buffer.data() + total, buffer.size() - total)), "read");
        if (count == 0)
            break;
        total += static_cast<std::size_t>(count);
    }
    return total;
}

void FileStream::Write(ByteView bytes) {
    // The system may accept part of the bytes; the view shrinks to the rest.
    while (!bytes.empty()) {
        const auto count = Checked(TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size())), "write");
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

std::int64_t FileStream::Length() const {
    struct stat status {};
    Checked(fstat(descriptor, &status), "measure");
    return status.st_size;
}

std::int64_t FileStream::Position() const {
    return Checked(lseek(descriptor, 0, SEEK_CUR), "seek in");
}

void FileStream::SetPosition(std::int64_t position) {
    Checked(lseek(descriptor, position, SEEK_SET), "seek in");
}

void FileStream::SetLength(std::int64_t length) {
    Checked(ftruncate(descriptor, length), "resize");
}

void FileStream::Sync() {
    Checked(fsync(descriptor), "sync");
}

std::int64_t FileStream::Checked(std::int64_t result, const char* action) const {
    // errno must be read before another call can change it.
    if (result < 0)
        ThrowFileError(action, path, std::error_code(errno, std::generic_category()));
    return result;
}

void ThrowFileError(std::string_view action, const std::filesystem::path& path, std::error_code reason) {
    throw IOError("Cannot " + std::string(action) + " " + path.string() + ": " + reason.message());
}

}  // namespace Base
