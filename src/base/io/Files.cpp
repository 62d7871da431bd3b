#include "base/io/Files.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/crypto/SecureRandom.h"
#include "base/io/BinaryReader.h"
#include "base/text/Text.h"

#include <algorithm>

namespace Base {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t MaxNameLength = 255;

// A replacement is written beside its file under a hidden name of its own, which no other file takes.
constexpr std::string_view TemporaryExtension = ".tmp";

fs::path NewTemporaryIn(const fs::path& directory) {
    return directory / ("." + NewGuid() + std::string(TemporaryExtension));
}

bool IsTemporaryName(std::string_view name) {
    return name.size() > TemporaryExtension.size() && name.starts_with('.') && name.ends_with(TemporaryExtension) &&
           IsNewGuid(name.substr(1, name.size() - 1 - TemporaryExtension.size()));
}

constexpr int DamagedCopiesKept = 3;

/// The name of the copy set aside `age` damages ago: 0 for the newest.
fs::path DamagedCopy(const fs::path& path, int age) {
    return path.string() + ".damaged" + (age == 0 ? "" : "." + std::to_string(age));
}

/// Whether anything has the name, a dangling link included. What cannot be looked at counts as taken.
bool IsTaken(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

WriteObserver& Observer() {
    // Found, not made: a writer may hold a lock that the making of another service takes too.
    static WriteObserver unobserved;
    WriteObserver* found = Services::Find<WriteObserver>();
    return found ? *found : unobserved;
}

}  // namespace

Bytes ReadFile(const fs::path& path) {
    FileStream file(path, FileMode::Read);
    // A file is read into one buffer of the length it gives, not into one grown as it comes, which would clear and
    // copy the bytes more than once. Pipes and /proc files give none, and a file may have grown meanwhile: whatever
    // lies beyond is read as it comes.
    const auto length = static_cast<std::size_t>(file.Length());
    Bytes bytes(length);
    bytes.resize(file.Read(bytes));
    std::uint8_t next = 0;
    if (bytes.size() < length || file.Read(std::span(&next, 1)) == 0)
        return bytes;
    bytes.push_back(next);
    const Bytes rest = BinaryReader(file, Endian::Little).ReadBytes(INT64_MAX);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

std::string ReadTextFile(const fs::path& path) {
    return std::string(AsText(ReadFile(path)));
}

std::optional<Bytes> ReadFileIfExists(const fs::path& path) {
    std::error_code ignored;
    if (fs::status(path, ignored).type() == fs::file_type::not_found)
        return std::nullopt;
    return ReadFile(path);
}

bool FileExists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool DeleteFile(const fs::path& path) {
    std::error_code error;
    const bool existed = fs::remove(path, error);
    if (error)
        ThrowFileError("delete", path, error);
    return existed;
}

void CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        ThrowFileError("create the directory", path, error);
}

template <class Steps>
void FileReplacement::NamingTheFile(Steps&& steps) const {
    try {
        steps();
    } catch (const IOError& error) {
        // The temporary's name would tell the log's reader nothing: the failure names the file being written.
        throw IOError(Replace(error.what(), temporary.Path.string(), path.string()));
    }
}

FileReplacement::FileReplacement(fs::path target, ByteView contents, FileAccess access) : path(std::move(target)) {
    const fs::path directory = path.has_parent_path() ? path.parent_path() : ".";
    Observer().BeforeStep(WriteStep::CreateTemporary, path);
    CreateDirectories(directory);
    temporary.Path = NewTemporaryIn(directory);
    NamingTheFile([&] {
        file.emplace(temporary.Path, FileMode::Create, access);
        Observer().BeforeStep(WriteStep::Write, path);
        file->Write(contents);
    });
}

FileReplacement::Temporary::~Temporary() {
    std::error_code ignored;
    if (!Path.empty())
        fs::remove(Path, ignored);
}

void FileReplacement::PutInPlace() {
    if (!file)
        throw InvalidOperationError("The replacement of " + path.string() + " was already put in place");
    NamingTheFile([&] {
        Observer().BeforeStep(WriteStep::Sync, path);
        file->Sync();
    });
    file.reset();

    Observer().BeforeStep(WriteStep::Rename, path);
    std::error_code error;
    fs::rename(temporary.Path, path, error);
    if (error)
        ThrowFileError("replace", path, error);
    temporary.Path.clear();

    try {
        Observer().BeforeStep(WriteStep::SyncDirectory, path);
        FileStream(path.has_parent_path() ? path.parent_path() : ".", FileMode::Read).Sync();
    } catch (const IOError&) {
        // Some file systems cannot sync a directory. The new contents are in place, so the write has not failed.
    }
}

void WriteFileAtomically(const fs::path& path, ByteView contents, FileAccess access) {
    FileReplacement(path, contents, access).PutInPlace();
}

void WriteFileAtomically(const fs::path& path, std::string_view text, FileAccess access) {
    WriteFileAtomically(path, AsBytes(text), access);
}

int RemoveAbandonedReplacements(const fs::path& directory) {
    int removed = 0;
    std::error_code failure;
    for (fs::recursive_directory_iterator entry(directory, fs::directory_options::skip_permission_denied, failure), end;
         !failure && entry != end; entry.increment(failure)) {
        std::error_code ignored;
        // Not through a link: what it names may be another's.
        if (entry->symlink_status(ignored).type() == fs::file_type::regular &&
            IsTemporaryName(entry->path().filename().string()) && fs::remove(entry->path(), ignored))
            ++removed;
    }
    return removed;
}

std::optional<fs::path> SetAsideDamagedFile(const fs::path& path,
                                            const std::function<void(const fs::path& oldest)>& deleting) {
    if (!IsTaken(path))
        return std::nullopt;
    // The first free name, or the oldest copy's when all are taken. A copy moves only into a name that is free, since
    // a rename would silently replace a file there: whatever fails on the way, no copy is lost.
    int free = 0;
    while (free < DamagedCopiesKept - 1 && IsTaken(DamagedCopy(path, free)))
        ++free;
    std::error_code error;
    if (const fs::path oldest = DamagedCopy(path, free); IsTaken(oldest)) {
        deleting(oldest);
        // A directory that stood where the file should be is set aside like a file.
        fs::remove_all(oldest, error);
        if (error)
            return std::nullopt;
    }
    for (int age = free; age > 0; --age) {
        fs::rename(DamagedCopy(path, age - 1), DamagedCopy(path, age), error);
        if (error)
            return std::nullopt;
    }
    const fs::path aside = DamagedCopy(path, 0);
    fs::rename(path, aside, error);
    return error ? std::nullopt : std::optional(aside);
}

bool IsSafeFileName(std::string_view name) {
    const auto forbidden = [](char c) { return c == '/' || c == '\\' || IsAsciiControl(c); };
    return !name.empty() && name != "." && name != ".." && name.size() <= MaxNameLength &&
           std::ranges::none_of(name, forbidden);
}

bool IsSafeRelativePath(std::string_view path) {
    return std::ranges::all_of(Split(path, '/'), IsSafeFileName);
}

}  // namespace Base
