/*
 * Keeps bundles as files in one folder, with no index beside them: sizes and times are read from
 * the file system whenever they are needed. A file's write time serves as the time of its last
 * use, so `MarkUsed` sets it on reading and storing, and `ShrinkTo` goes by it when room is
 * needed.
 */
#include "engine/resources/bundles/BundleCache.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/time/Clock.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/bundles/Bundle.h"

#include <algorithm>

namespace Motor {
namespace {

namespace fs = std::filesystem;

struct CachedFile {
    fs::path Path;
    std::uintmax_t Size;
    fs::file_time_type LastUse;
};

fs::path Folder() {
    return Application::Instance().Directories().Cache / "bundles";
}

/// Named by a digest, so that no part of an address becomes part of a path.
fs::path FileOf(const BundleKey& key) {
    // A valid hash takes the place of the version, so keys that differ in version alone then share
    // one file.
    const std::string build = key.Hash.IsValid() ? key.Hash.ToString() : std::to_string(key.Version);
    return Folder() / (ContentHash::Of(Base::AsBytes(key.Url)).ToString() + '-' + build).append(Bundle::Extension);
}

std::vector<CachedFile> ListFiles() {
    std::vector<CachedFile> files;
    std::error_code error;
    // With an error code nothing is thrown: a missing folder gives an empty list, and an entry
    // whose size can't be read is skipped.
    for (fs::directory_iterator entry(Folder(), error), end; entry != end; entry.increment(error))
        if (const std::uintmax_t size = entry->file_size(error); !error)
            files.push_back({entry->path(), size, entry->last_write_time(error)});
    return files;
}

void Discard(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

}  // namespace

BundleCache& BundleCache::Instance() {
    return Base::Services::Get<BundleCache>();
}

std::uintmax_t BundleCache::SpaceOccupied() const {
    std::uintmax_t total = 0;
    for (const CachedFile& file : ListFiles())
        total += file.Size;
    return total;
}

std::uintmax_t BundleCache::SpaceFree() const {
    // The capacity may have been set below what is stored; `min` then makes this 0 instead of
    // wrapping around.
    return Capacity - std::min(Capacity, SpaceOccupied());
}

bool BundleCache::Contains(const BundleKey& key) const {
    return Base::FileExists(FileOf(key));
}

std::optional<Base::Bytes> BundleCache::Read(const BundleKey& key) {
    try {
        MarkUsed(key);
        return Base::ReadFileIfExists(FileOf(key));
    } catch (const Base::IOError& error) {
        Log::Warning(error.what());
        return std::nullopt;
    }
}

void BundleCache::Store(const BundleKey& key, Base::ByteView archive) {
    // The old copy goes first, so it takes no room in the shrinking below. It is gone even if the
    // new archive is too large to keep.
    Remove(key);
    if (archive.size() > Capacity)
        return;
    ShrinkTo(Capacity - archive.size());
    try {
        Base::WriteFileAtomically(FileOf(key), archive);
        MarkUsed(key);
    } catch (const Base::IOError& error) {
        Log::Warning(error.what());
    }
}

void BundleCache::MarkUsed(const BundleKey& key) {
    const std::chrono::milliseconds sinceEpoch(Base::Clock::Instance().UtcNow().ToUnixMilliseconds());
    const std::chrono::sys_time<std::chrono::milliseconds> now(sinceEpoch);
    std::error_code ignored;
    // File times run on a clock of their own, so the system time has to be converted.
    fs::last_write_time(FileOf(key), std::chrono::file_clock::from_sys(now), ignored);
}

void BundleCache::Remove(const BundleKey& key) {
    Discard(FileOf(key));
}

void BundleCache::Clear() {
    Discard(Folder());
}

void BundleCache::ShrinkTo(std::uintmax_t size) {
    std::vector<CachedFile> files = ListFiles();
    std::ranges::sort(files, std::greater(), &CachedFile::LastUse);
    std::uintmax_t total = 0;
    for (const CachedFile& file : files) {
        total += file.Size;
        // `total` counts discarded files too, so past the limit every older file goes, even a
        // small one: 50, 40 and 20 bytes, newest first, with a limit of 80 leave only the 50.
        if (total > size)
            Discard(file.Path);
    }
}

}  // namespace Motor
