#pragma once

#include "base/Bytes.h"
#include "base/io/FileStream.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole files. Every failure is an IOError that names the file and the reason.
namespace Base {

Bytes ReadFile(const std::filesystem::path& path);
std::string ReadTextFile(const std::filesystem::path& path);
/// None if there is no such file. One that exists and cannot be read is still an error.
std::optional<Bytes> ReadFileIfExists(const std::filesystem::path& path);

/// Whether `path` is a regular file. Never raises.
bool FileExists(const std::filesystem::path& path);
/// Returns whether there was anything to delete.
bool DeleteFile(const std::filesystem::path& path);
void CreateDirectories(const std::filesystem::path& path);

/// Creates or replaces a file, and any directories above it. However the call or the process ends, the file holds
/// all of its old contents or all of the new, and after an IOError it holds the old. Any thread.
///
/// It is a FileReplacement made and put in place at once.
void WriteFileAtomically(const std::filesystem::path& path, ByteView contents,
                         FileAccess access = FileAccess::Everyone);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         FileAccess access = FileAccess::Everyone);

/// New contents for a file, written beside it but not yet in its place, with the same promise as WriteFileAtomically.
/// Making one is quick; putting it in place waits for the disk, and may be left to another thread. One that is dropped
/// first leaves the file as it was.
class FileReplacement {
public:
    /// Creates the directories above the file and writes the contents beside it. Raises IOError.
    FileReplacement(std::filesystem::path path, ByteView contents, FileAccess access = FileAccess::Everyone);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() = default;

    const std::filesystem::path& Path() const { return path; }

    /// Waits until the contents are on the disk, then makes them the file's. Once only. Raises IOError.
    void PutInPlace();

private:
    /// The file beside the target, removed with its owner unless it has been put in place.
    struct Temporary {
        Temporary() = default;
        Temporary(const Temporary&) = delete;
        Temporary& operator=(const Temporary&) = delete;
        ~Temporary();
        std::filesystem::path Path;  ///< Empty once it has taken the file's place.
    };

    template <class Steps>
    void NamingTheFile(Steps&& steps) const;

    std::filesystem::path path;
    Temporary temporary;
    std::optional<FileStream> file;  ///< Closed before the temporary goes.
};

/// Removes the temporaries that replacements left in the directory and below it when the process that made them ended
/// in the middle of a write, and nothing else. Only while no replacement of this process can be under way there, as
/// early in a start as can be. Returns how many were removed. Never raises.
int RemoveAbandonedReplacements(const std::filesystem::path& directory);

enum class WriteStep { CreateTemporary, Write, Sync, Rename, SyncDirectory };

/// The service told of each step that WriteFileAtomically is about to take. This one does nothing; tests provide one
/// that throws.
class WriteObserver {
public:
    virtual ~WriteObserver() = default;
    virtual void BeforeStep(WriteStep, const std::filesystem::path& /*target*/) {}
};

/// Renames a file that cannot be understood to its name plus ".damaged", so that the next save does not destroy it. The
/// copies set aside before it move on to ".damaged.1" and ".damaged.2". So that a file damaged again and again cannot
/// fill the disk, the oldest of those three is deleted to make room for a fourth, and `deleting` is told of it first.
/// Returns the new path, or none if the file could not be moved. Never raises, unless `deleting` does.
///
/// Motor::SetAsideDamagedFile logs what is deleted.
std::optional<std::filesystem::path>
SetAsideDamagedFile(const std::filesystem::path& path,
                    const std::function<void(const std::filesystem::path& oldest)>& deleting);

/// Whether a name from outside stays inside the directory it is joined to: not empty, "." or "..", at most 255 bytes,
/// and without slashes, backslashes or control characters.
bool IsSafeFileName(std::string_view name);
/// Whether every segment between slashes is a safe name.
bool IsSafeRelativePath(std::string_view path);

}  // namespace Base
