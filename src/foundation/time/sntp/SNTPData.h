#pragma once

#include "base/Bytes.h"
#include "base/time/DateTime.h"

#include <optional>
#include <string>

namespace Corvane::Components::SNTP {

// The values are those in the packet.

enum class LeapIndicator { NoWarning, LastMinute61Seconds, LastMinute59Seconds, Alarm };
enum class VersionNumber { Version3 = 3, Version4 = 4 };

// clang-format off
enum class Mode {
    Reserved, SymmetricActive, SymmetricPassive, Client, Server, Broadcast, ReservedNTPControl, ReservedPrivate,
};

enum class Stratum {
    Unspecified, Primary, Secondary, Secondary3, Secondary4, Secondary5, Secondary6, Secondary7, Secondary8,
    Secondary9, Secondary10, Secondary11, Secondary12, Secondary13, Secondary14, Secondary15,
};

/// What a primary server takes its time from: up to four letters, read as a big-endian number.
enum class ReferenceIdentifier : std::uint32_t {
    ACTS = 0x41435453, CHU = 0x43485500, DCF = 0x44434600, GOES = 0x474F4553,
    GPS = 0x47505300, LOCL = 0x4C4F434C, LORC = 0x4C4F5243, MSF = 0x4D534600,
    OMEG = 0x4F4D4547, PPS = 0x50505300, PTB = 0x50544200, TDF = 0x54444600,
    USNO = 0x55534E4F, WWV = 0x57575600, WWVB = 0x57575642, WWVH = 0x57575648,
};
// clang-format on

/// One packet of the Simple Network Time Protocol (RFC 2030). Dates are UTC, and doubles are seconds.
class SNTPData {
public:
    static constexpr std::size_t MinimumLength = 48;
    static constexpr std::size_t MaximumLength = 68;

    SNTPData() : data(MinimumLength) {}
    /// Raises `RangeError` for a length outside the two above.
    explicit SNTPData(Base::Bytes bytearray);

    /// A request, stamped with the device's clock.
    static SNTPData GetClientRequestPacket(SNTP::VersionNumber versionNumber);

    /// When the answer arrived. It is not part of the packet.
    Base::DateTime DestinationDateTime;

    const Base::Bytes& Bytes() const { return data; }
    std::size_t Length() const { return data.size(); }

    SNTP::LeapIndicator LeapIndicator() const;
    SNTP::VersionNumber VersionNumber() const;
    void SetVersionNumber(SNTP::VersionNumber version);
    SNTP::Mode Mode() const;
    void SetMode(SNTP::Mode mode);
    SNTP::Stratum Stratum() const;

    std::string LeapIndicatorText() const;
    std::string VersionNumberText() const;
    std::string ModeText() const;
    std::string StratumText() const;

    double PollInterval() const;
    double Precision() const;
    double RootDelay() const;
    double RootDispersion() const;

    /// A primary server's source, or the address of the server above a secondary one. None if the packet does not say.
    std::optional<std::string> ReferenceIdentifier() const;

    Base::DateTime ReferenceDateTime() const;
    Base::DateTime OriginateDateTime() const;
    Base::DateTime ReceiveDateTime() const;
    Base::DateTime TransmitDateTime() const;
    void SetTransmitDateTime(Base::DateTime dateTime);
    /// From the four bytes of whole seconds at that place alone.
    Base::DateTime Timestamp32ToDateTime(std::size_t startIndex) const;

    /// Whether a server sent this in answer to that very request, and with a time in it.
    bool Answers(const SNTPData& request) const;

    /// How far the server's clock is ahead of the device's.
    double LocalClockOffset() const;
    /// By the formula that RFC 2030 prints, in which the time spent in the server counts twice.
    double RoundTripDelay() const;

private:
    Base::ByteView Field(std::size_t index, std::size_t size) const;
    std::uint64_t Number(std::size_t index, std::size_t size) const;
    Base::DateTime DateTimeAt(std::size_t index) const;
    double FixedPointAt(std::size_t index) const;

    Base::Bytes data;
};

}  // namespace Corvane::Components::SNTP
