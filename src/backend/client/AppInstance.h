#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace Zarel::Util {
class ExtendedDataInputStream;
class ExtendedDataOutputStream;
}  // namespace Zarel::Util

namespace Zarel::Ondrel {

/// This installation on this device: the app's and the system's versions, the device and its screen, and the id that
/// the backend gives exactly that combination. The id may be read and set from any thread; the rest is main thread.
class AppInstance {
public:
    AppInstance() = default;
    AppInstance(std::int64_t version, std::string versionName, std::string deviceType, std::int64_t osVersion,
                std::string osVersionName, int screenWidth, int screenHeight, int deviceWidth, int deviceHeight);
    AppInstance(const AppInstance& other);
    AppInstance& operator=(const AppInstance& other);

    /// 0 while the backend has assigned none.
    std::uint64_t GetAppInstanceID() const;
    void SetAppInstanceID(std::uint64_t newID);

    /// The names are never compared.
    bool operator==(const AppInstance& other) const;
    bool EqualsExceptForAppInstanceID(const AppInstance& other) const;
    /// The same id, if this one has an id; otherwise the same details.
    bool Matches(const AppInstance& other) const;
    std::size_t GetHashCode() const;

    /// Raises `IOError` when the data end first. The names are rebuilt from the numbers.
    void Read(Util::ExtendedDataInputStream& input);
    void Write(Util::ExtendedDataOutputStream& output, bool includeAppInstanceID) const;

    /// The integrity value stored beside the record.
    std::int64_t Check() const;

    /// Up to four dot-separated numbers found in the text, one to a byte from the most significant; 0 for none.
    static std::int64_t EncodeVersion(std::string_view fullVersionString);
    /// The numbers of a packed version joined with dots, without trailing zeros: "1.0.3", "1".
    static std::string DecodeVersion(std::int64_t codedVersion);

    std::int64_t Version = 0;
    std::string VersionName;
    std::string DeviceType;
    std::int64_t OsVersion = 0;
    std::string OsVersionName;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int DeviceWidth = 0;
    int DeviceHeight = 0;

private:
    mutable std::mutex appInstanceIDLock;
    std::uint64_t appInstanceID = 0;
};

}  // namespace Zarel::Ondrel

template <>
struct std::hash<Zarel::Ondrel::AppInstance> {
    std::size_t operator()(const Zarel::Ondrel::AppInstance& instance) const { return instance.GetHashCode(); }
};
