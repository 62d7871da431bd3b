/*
 * Builds a zip archive in memory. Each file adds a header with its contents to the body and an
 * entry to the directory, and the directory and an end record follow the body. The sorted map and
 * the fixed day make the same files give the same bytes.
 */
#include "support/engine/Archive.h"

#include "base/crypto/Digest.h"

namespace Testing {
namespace {

// Lowest byte first, as zip wants its numbers: 258 as a Short is the bytes 2 and 1. Bytes beyond
// the field's size are dropped.
template <class Field>
std::string LittleEndian(std::size_t value) {
    std::string bytes;
    for (std::size_t i = 0; i < sizeof(Field); ++i)
        bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

constexpr auto Short = LittleEndian<std::uint16_t>;
constexpr auto Long = LittleEndian<std::uint32_t>;

/// What a file's own header and its directory entry have in common. Nothing is compressed.
std::string Facts(const std::string& path, const std::string& contents) {
    // A zip date keeps the month above five bits of day, so month 1 and day 1 make 1 * 32 + 1 =
    // 0x21. A plain 0 would name no day.
    constexpr int VersionNeeded = 10, FirstDay = 0x21;
    return Short(VersionNeeded) + std::string(6, '\0') + Short(FirstDay) + Long(Base::Crc32(Base::AsBytes(contents))) +
           Long(contents.size()) + Long(contents.size()) + Short(path.size()) + Short(0);
}

}  // namespace

Base::Bytes Archive(const std::map<std::string, std::string>& files) {
    std::string body, directory;
    for (const auto& [path, contents] : files) {
        const std::string facts = Facts(path, contents);
        // The entry points at the file's own header, so the body's size has to be read before the
        // header is appended. After a first file "a" of 3 bytes it is 30 + 1 + 3 = 34.
        directory += "PK\x01\x02" + Short(0) + facts + std::string(10, '\0') + Long(body.size()) + path;
        body += "PK\x03\x04" + facts + path + contents;
    }
    const std::string end = "PK\x05\x06" + Long(0) + Short(files.size()) + Short(files.size()) +
                            Long(directory.size()) + Long(body.size()) + Short(0);
    return Base::ToBytes(body + directory + end);
}

}  // namespace Testing
