/*
 * Unpacks a zip archive in memory into a map from paths to contents, by way of libzip. `Unzip`
 * opens the archive once and passes each file through `Inflate` with the room that the earlier
 * ones left. A failure ends in `Reject`, which throws, and the `unique_ptr` handles then close
 * what is open.
 */
#include "engine/resources/bundles/Zip.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/io/Files.h"

#include <zip.h>

#include <array>
#include <memory>

namespace Motor {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

[[noreturn]] void Reject(const std::string& reason) {
    throw Base::FormatError("Not a valid bundle: " + reason);
}

Archive OpenArchive(Base::ByteView bytes) {
    // The 0 leaves the buffer with the caller: the library reads it in place, so the bytes must
    // stay valid as long as the archive is open.
    zip_source_t* source = bytes.empty() ? nullptr : zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    if (!archive) {
        zip_source_free(source);  // Only an archive that opened takes it over.
        Reject("it is no zip archive");
    }
    return archive;
}

/// Reads to the end whatever size the archive claims, which is also what makes the library test the checksum.
Base::Bytes Inflate(zip_t* archive, zip_uint64_t index, std::size_t limit) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file)
        Reject(zip_strerror(archive));

    Base::Bytes contents;
    std::array<std::uint8_t, 1 << 14> chunk;
    while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
        if (count < 0)
            Reject(zip_file_strerror(file.get()));
        // Tested before the insert, so `contents` never passes `limit` and the subtraction can't
        // wrap. With a limit of 20000 and 16384 bytes read, at most 3616 more fit.
        if (static_cast<std::size_t>(count) > limit - contents.size())
            Reject("it is too large");
        contents.insert(contents.end(), chunk.begin(), chunk.begin() + count);
    }
    return contents;
}

}  // namespace

std::map<std::string, Base::Bytes> Unzip(Base::ByteView bytes) {
    const Archive archive = OpenArchive(bytes);
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));

    std::map<std::string, Base::Bytes> files;
    std::size_t room = Base::MaxInflatedSize;
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        const std::string path = name ? name : "";
        // An entry that ends in a slash is a folder and has no contents to read.
        if (path.ends_with('/'))
            continue;
        if (!Base::IsSafeRelativePath(path))
            Reject("it holds an unsafe path");
        Base::Bytes contents = Inflate(archive.get(), index, room);
        room -= contents.size();
        // Of two entries with the same path the later one stays, though both have been taken off
        // `room`.
        files.insert_or_assign(path, std::move(contents));
    }
    return files;
}

}  // namespace Motor
