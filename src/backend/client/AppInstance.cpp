/*
 * Models one installation as a value that can be compared, hashed, copied and stored. Version
 * texts are packed into integers by EncodeVersion and turned back by DecodeVersion. Write and Read
 * must keep the same field order, and Check digests what Write produces, so a change to the layout
 * also changes the integrity value. Comparison and hashing cut the versions to the 32 bits that
 * survive storage. The id has its own mutex, so copying and comparing go through the locked
 * accessors.
 */
#include "backend/client/AppInstance.h"

#include "backend/Ondrel.h"
#include "base/crypto/Digest.h"
#include "base/io/MemoryStream.h"
#include "base/text/Numbers.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"

#include <fmt/format.h>

#include <functional>

namespace Zarel::Ondrel {
namespace {

/// A packed version as the file holds it.
std::uint32_t Stored(std::int64_t packedVersion) {
    // Keeps the low 32 bits only: a leading part of 300 packs to 0x12C000000 and is held as
    // 0x2C000000.
    return static_cast<std::uint32_t>(packedVersion);
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

/// The leftmost run of up to four dot-separated numbers, as a greedy match of `(([0-9])+\.){0,3}([0-9])+` finds it.
std::string_view FirstVersionRun(std::string_view text) {
    const std::size_t start = text.find_first_of("0123456789");
    if (start == text.npos)
        return {};
    std::size_t end = start;
    for (int part = 0; part < 4; ++part) {
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        // A dot is taken only when a digit follows it, so the run never ends in a dot and "7."
        // gives "7". The size test comes first because it guards the look at the next character.
        if (part == 3 || end + 1 >= text.size() || text[end] != '.' || !IsDigit(text[end + 1]))
            break;
        ++end;
    }
    return text.substr(start, end - start);
}

void CombineHash(std::size_t& seed, const auto& value) {
    // The shifted seed makes the result depend on the order of the calls, so swapping width and
    // height usually gives another hash.
    seed ^= std::hash<std::decay_t<decltype(value)>>{}(value) + 0x9e3779b97f4a7c15U + (seed << 6) + (seed >> 2);
}

}  // namespace

AppInstance::AppInstance(std::int64_t version, std::string versionName, std::string deviceType, std::int64_t osVersion,
                         std::string osVersionName, int screenWidth, int screenHeight, int deviceWidth,
                         int deviceHeight)
    : Version(version), VersionName(std::move(versionName)), DeviceType(std::move(deviceType)), OsVersion(osVersion),
      OsVersionName(std::move(osVersionName)), ScreenWidth(screenWidth), ScreenHeight(screenHeight),
      DeviceWidth(deviceWidth), DeviceHeight(deviceHeight) {}

// Written out by hand because a mutex cannot be copied: the new object gets its own, and the id is
// read under the lock of the source. A field added to the class must be added here and in the
// assignment too.
AppInstance::AppInstance(const AppInstance& other)
    : Version(other.Version), VersionName(other.VersionName), DeviceType(other.DeviceType), OsVersion(other.OsVersion),
      OsVersionName(other.OsVersionName), ScreenWidth(other.ScreenWidth), ScreenHeight(other.ScreenHeight),
      DeviceWidth(other.DeviceWidth), DeviceHeight(other.DeviceHeight), appInstanceID(other.GetAppInstanceID()) {}

AppInstance& AppInstance::operator=(const AppInstance& other) {
    if (this == &other)
        return *this;
    Version = other.Version;
    VersionName = other.VersionName;
    DeviceType = other.DeviceType;
    OsVersion = other.OsVersion;
    OsVersionName = other.OsVersionName;
    ScreenWidth = other.ScreenWidth;
    ScreenHeight = other.ScreenHeight;
    DeviceWidth = other.DeviceWidth;
    DeviceHeight = other.DeviceHeight;
    // The getter has released the other object's lock before the setter takes this one's, so two
    // threads assigning in opposite directions cannot deadlock.
    SetAppInstanceID(other.GetAppInstanceID());
    return *this;
}

std::uint64_t AppInstance::GetAppInstanceID() const {
    const std::scoped_lock lock(appInstanceIDLock);
    return appInstanceID;
}

void AppInstance::SetAppInstanceID(std::uint64_t newID) {
    const std::scoped_lock lock(appInstanceIDLock);
    appInstanceID = newID;
}

bool AppInstance::operator==(const AppInstance& other) const {
    return this == &other || (EqualsExceptForAppInstanceID(other) && GetAppInstanceID() == other.GetAppInstanceID());
}

bool AppInstance::EqualsExceptForAppInstanceID(const AppInstance& other) const {
    // The versions count as stored, in 32 bits: a part above 255 that spills beyond them would otherwise never match
    // the instance read back from the file, and every launch would start a new one.
    return Stored(Version) == Stored(other.Version) && DeviceType == other.DeviceType &&
           Stored(OsVersion) == Stored(other.OsVersion) && ScreenWidth == other.ScreenWidth &&
           ScreenHeight == other.ScreenHeight && DeviceWidth == other.DeviceWidth && DeviceHeight == other.DeviceHeight;
}

bool AppInstance::Matches(const AppInstance& other) const {
    // The id is read once, so the test and the comparison see the same value even if another
    // thread sets it in between. The relation is not symmetric: an instance without an id can
    // match one with id 5 by its details, but the one with id 5 does not match back.
    const std::uint64_t id = GetAppInstanceID();
    return id != 0 ? id == other.GetAppInstanceID() : EqualsExceptForAppInstanceID(other);
}

// Uses the same fields as operator==, with the versions cut to 32 bits in the same way, so equal
// instances hash alike. The id takes part, so giving an instance its id changes its hash, which
// must not happen while it is a key in a hashed container.
std::size_t AppInstance::GetHashCode() const {
    std::size_t seed = 0;
    for (const std::int64_t number :
         {std::int64_t{Stored(Version)}, std::int64_t{Stored(OsVersion)}, std::int64_t{ScreenWidth},
          std::int64_t{ScreenHeight}, std::int64_t{DeviceWidth}, std::int64_t{DeviceHeight}})
        CombineHash(seed, number);
    CombineHash(seed, DeviceType);
    CombineHash(seed, GetAppInstanceID());
    return seed;
}

// Fields are filled in as they arrive, so an error halfway leaves a mixture of old and new values;
// read into a temporary object if the old ones matter.
void AppInstance::Read(Util::ExtendedDataInputStream& input) {
    Version = input.ReadUnsignedInt();
    // Trailing zeros are lost on the way: a name that was "1.2.0" comes back as "1.2".
    VersionName = DecodeVersion(Version);
    DeviceType = input.ReadUTF();
    OsVersion = input.ReadUnsignedInt();
    OsVersionName = DecodeVersion(OsVersion);
    ScreenWidth = input.ReadUnsignedShort();
    ScreenHeight = input.ReadUnsignedShort();
    DeviceWidth = input.ReadUnsignedShort();
    DeviceHeight = input.ReadUnsignedShort();
    SetAppInstanceID(input.ReadUnsignedLong());
}

void AppInstance::Write(Util::ExtendedDataOutputStream& output, bool includeAppInstanceID) const {
    output.WriteUnsignedInt(Version);
    output.WriteUTF(DeviceType);
    output.WriteUnsignedInt(OsVersion);
    // The sizes are read back as unsigned 16-bit numbers, so they must lie between 0 and 65535 to
    // return unchanged.
    output.WriteShort(ScreenWidth);
    output.WriteShort(ScreenHeight);
    output.WriteShort(DeviceWidth);
    output.WriteShort(DeviceHeight);
    if (includeAppInstanceID)
        output.WriteUnsignedLong(GetAppInstanceID());
}

std::int64_t AppInstance::Check() const {
    // The first eight bytes of a digest of the record as stored, so that any changed byte shows.
    Base::MemoryStream record;
    Util::ExtendedDataOutputStream output(record);
    Write(output, true);
    const Base::Bytes digest = Base::Sha256(record.Data());
    std::uint64_t check = 0;
    // The first digest byte ends up as the most significant one.
    for (int index = 0; index < 8; ++index)
        check = check << 8 | digest[static_cast<std::size_t>(index)];
    return static_cast<std::int64_t>(check);
}

std::int64_t AppInstance::EncodeVersion(std::string_view fullVersionString) {
    const std::string_view run = FirstVersionRun(fullVersionString);
    if (run.empty())
        return 0;
    // The first part goes to the top byte and missing parts stay zero: "1.2.3" becomes 0x01020300,
    // which is 16909056.
    std::uint64_t packed = 0;
    int shift = 24;
    // For the last part, dot equals the size of the run, so start moves one past it and the loop
    // ends. The run has at most four parts, so the shifts used are 24, 16, 8 and 0.
    for (std::size_t start = 0; start <= run.size(); shift -= 8) {
        const std::size_t dot = std::min(run.find('.', start), run.size());
        const std::optional<std::int32_t> part = Base::TryParse<std::int32_t>(run.substr(start, dot - start));
        // One part too large for 32 bits discards the whole version, and the result is then the
        // same as for a text without numbers.
        if (!part) {
            Ondrel::LogWarning(fmt::format("Invalid version number {}{} does not fit 32 bits", fullVersionString,
                                           run.substr(start, dot - start)));
            return 0;
        }
        // Parts above 255 spill into the next byte up, as they always have.
        packed |= static_cast<std::uint64_t>(static_cast<std::int64_t>(*part)) << shift;
        start = dot + 1;
    }
    return static_cast<std::int64_t>(packed);
}

std::string AppInstance::DecodeVersion(std::int64_t codedVersion) {
    const auto low = static_cast<std::uint32_t>(codedVersion);
    int last = 0;
    // Looks for the last part that is not zero. The first part is not tested, so 0 still decodes
    // to "0", while 0x01000300 stops at index 2 and gives "1.0.3" with its inner zero kept.
    for (int index = 3; index > 0; --index)
        if ((low >> (24 - 8 * index) & 0xFF) != 0) {
            last = index;
            break;
        }
    std::string text;
    for (int index = 0; index <= last; ++index) {
        if (index > 0)
            text += '.';
        text += std::to_string(low >> (24 - 8 * index) & 0xFF);
    }
    return text;
}

}  // namespace Zarel::Ondrel
