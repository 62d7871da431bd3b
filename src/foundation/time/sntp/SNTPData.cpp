/*
 * Reads and writes the fields of a time packet in place, in the byte array that goes over the
 * wire. A request gets its mode, version and transmit time; an answer is wrapped around the
 * received bytes, and its getters decode them on every call. Multi-byte fields go through `Field`,
 * which checks the bounds, and `Number`, which reads them as big-endian. `DestinationDateTime` has
 * to be set by the caller before the offset or the delay means anything.
 */
#include "foundation/time/sntp/SNTPData.h"

#include "base/Errors.h"
#include "base/io/Endian.h"
#include "base/text/Format.h"
#include "base/time/Clock.h"

#include <cmath>

namespace Corvane::Components::SNTP {
namespace {

using Base::DateTime;
using Base::TimeSpan;

// Byte offsets into the packet. The last field, eight bytes from 40, ends exactly at the minimum
// length of 48, so every packet that passes the constructor holds them all.
constexpr std::size_t StratumIndex = 1;
constexpr std::size_t PollIndex = 2;
constexpr std::size_t PrecisionIndex = 3;
constexpr std::size_t RootDelayIndex = 4;
constexpr std::size_t RootDispersionIndex = 8;
constexpr std::size_t ReferenceIdentifierOffset = 12;
constexpr std::size_t ReferenceIndex = 16;
constexpr std::size_t OriginateIndex = 24;
constexpr std::size_t ReceiveIndex = 32;
constexpr std::size_t TransmitIndex = 40;

// The first byte is LLVVVMMM: leap indicator, version and mode.
constexpr int LeapShift = 6;
constexpr int VersionShift = 3;
constexpr int ThreeBits = 0b111;

DateTime NtpEpoch() {
    return {1900, 1, 1, 0, 0, 0, Base::DateTimeKind::Utc};
}

/// The length of a binary fraction of a second.
TimeSpan Fraction(std::uint64_t fraction, int bits) {
    // Multiplies before it shifts, to keep the precision. With 32 bits, 0x80000000 gives half of
    // `TicksPerSecond`; what is smaller than a tick is dropped.
    return TimeSpan(static_cast<std::int64_t>((fraction * TimeSpan::TicksPerSecond) >> bits));
}

std::optional<std::string> SourceText(ReferenceIdentifier code) {
    using enum ReferenceIdentifier;
    static constexpr std::pair<ReferenceIdentifier, const char*> Texts[] = {
        {ACTS, "NIST dialup modem service"},
        {CHU, "Ottawa (Canada) Radio 3330, 7335, 14670 kHz"},
        {DCF, "Mainflingen (Germany) Radio 77.5 kHz"},
        {GOES, "Geostationary Orbit Environment Satellite"},
        {GPS, "Global Positioning Service"},
        {LOCL, "Uncalibrated local clock used as a primary reference for a subnet without external means of "
               "synchronization"},
        {LORC, "LORAN-C radionavigation system"},
        {MSF, "Rugby (UK) Radio 60 kHz"},
        {OMEG, "OMEGA radionavigation system"},
        {PPS, "Atomic clock or other pulse-per-second source individually calibrated to national standards"},
        {PTB, "PTB (Germany) modem service"},
        {TDF, "Allouis (France) Radio 164 kHz"},
        {USNO, "U.S. Naval Observatory modem service"},
        {WWV, "Ft. Collins (US) Radio 2.5, 5, 10, 15, 20 MHz"},
        {WWVB, "Boulder (US) Radio 60 kHz"},
        {WWVH, "Kaui Hawaii (US) Radio 2.5, 5, 10, 15 MHz"},
    };
    // A code that is not in the table gives nothing, and the caller then falls back on the raw
    // letters.
    for (const auto& [known, text] : Texts)
        if (known == code)
            return text;
    return std::nullopt;
}

}  // namespace

SNTPData::SNTPData(Base::Bytes bytearray) : data(std::move(bytearray)) {
    if (Length() < MinimumLength || Length() > MaximumLength)
        throw Base::RangeError(
            Base::Format("Byte array must have a length between {0} and {1}.", MinimumLength, MaximumLength));
}

SNTPData SNTPData::GetClientRequestPacket(SNTP::VersionNumber versionNumber) {
    SNTPData request;
    request.SetMode(Mode::Client);
    request.SetVersionNumber(versionNumber);
    request.SetTransmitDateTime(Base::Clock::Instance().UtcNow());
    return request;
}

LeapIndicator SNTPData::LeapIndicator() const {
    // No mask is needed: the shift leaves only the top two bits of the byte, 0 to 3, which also
    // keeps the index in `LeapIndicatorText` within its four texts.
    return static_cast<SNTP::LeapIndicator>(data[0] >> LeapShift);
}

VersionNumber SNTPData::VersionNumber() const {
    return static_cast<SNTP::VersionNumber>((data[0] >> VersionShift) & ThreeBits);
}

// Replaces only the three version bits, so it can be called before or after `SetMode`. Version 3
// and mode 3 on a zero byte give 3 << 3 | 3, which is 0x1B.
void SNTPData::SetVersionNumber(SNTP::VersionNumber version) {
    const int bits = (static_cast<int>(version) & ThreeBits) << VersionShift;
    data[0] = static_cast<std::uint8_t>((data[0] & ~(ThreeBits << VersionShift)) | bits);
}

Mode SNTPData::Mode() const {
    return static_cast<SNTP::Mode>(data[0] & ThreeBits);
}

void SNTPData::SetMode(SNTP::Mode mode) {
    data[0] = static_cast<std::uint8_t>((data[0] & ~ThreeBits) | (static_cast<int>(mode) & ThreeBits));
}

Stratum SNTPData::Stratum() const {
    return static_cast<SNTP::Stratum>(data[StratumIndex]);
}

std::string SNTPData::LeapIndicatorText() const {
    static constexpr const char* Texts[] = {"No warning", "Last minute has 61 seconds", "Last minute has 59 seconds",
                                            "Alarm condition (clock not synchronized)"};
    return Texts[static_cast<int>(LeapIndicator())];
}

std::string SNTPData::VersionNumberText() const {
    if (VersionNumber() == VersionNumber::Version3)
        return "Version 3 (IPv4 only)";
    if (VersionNumber() == VersionNumber::Version4)
        return "Version 4 (IPv4, IPv6 and OSI)";
    return "Unknown";
}

std::string SNTPData::ModeText() const {
    static constexpr const char* Texts[] = {
        "Reserved",
        "Symmetric active",
        "Symmetric passive",
        "Client",
        "Server",
        "Broadcast",
        "Reserved for NTP control message",
        "Reserved for private use",
    };
    // Three bits give 0 to 7, and there is a text for each.
    return Texts[static_cast<int>(Mode())];
}

std::string SNTPData::StratumText() const {
    if (Stratum() == Stratum::Unspecified)
        return "Unspecified or unavailable";
    if (Stratum() == Stratum::Primary)
        return "1, Primary reference (e.g. radio clock)";
    // 0 and 1 have been dealt with above, so this takes 2 to 15; the byte can hold up to 255, and
    // the rest is reserved.
    if (Stratum() <= Stratum::Secondary15)
        return Base::Format("{0}, Secondary reference (via NTP or SNTP)", Stratum());
    return "Reserved";
}

// The byte is a signed power of two: 6 stands for 64 seconds, and 0xFA, which is -6, for 1/64 of a
// second. Without the cast to a signed type, the second would become 2 to the power of 250.
double SNTPData::PollInterval() const {
    return std::exp2(static_cast<std::int8_t>(data[PollIndex]));
}

double SNTPData::Precision() const {
    return std::exp2(static_cast<std::int8_t>(data[PrecisionIndex]));
}

double SNTPData::RootDelay() const {
    return FixedPointAt(RootDelayIndex);
}

double SNTPData::RootDispersion() const {
    return FixedPointAt(RootDispersionIndex);
}

// The same four bytes are read by stratum. Up to 1 they are letters: 47 50 53 00 is the number
// 0x47505300, `GPS`, and an unlisted code is returned as its own text. From 2 to 15 they are an
// IPv4 address, but only up to version 3; otherwise the result is empty.
std::optional<std::string> SNTPData::ReferenceIdentifier() const {
    const Base::ByteView bytes = Field(ReferenceIdentifierOffset, 4);
    if (Stratum() <= Stratum::Primary) {
        const auto code = static_cast<SNTP::ReferenceIdentifier>(Number(ReferenceIdentifierOffset, 4));
        return SourceText(code).value_or(std::string(Base::AsText(bytes)));
    }
    if (Stratum() <= Stratum::Secondary15 && VersionNumber() <= VersionNumber::Version3)
        return Base::Format("{0}.{1}.{2}.{3}", bytes[0], bytes[1], bytes[2], bytes[3]);
    return std::nullopt;
}

DateTime SNTPData::ReferenceDateTime() const {
    return DateTimeAt(ReferenceIndex);
}

DateTime SNTPData::OriginateDateTime() const {
    return DateTimeAt(OriginateIndex);
}

DateTime SNTPData::ReceiveDateTime() const {
    return DateTimeAt(ReceiveIndex);
}

DateTime SNTPData::TransmitDateTime() const {
    return DateTimeAt(TransmitIndex);
}

// Whole seconds since 1900 go in the upper 32 bits and the binary fraction in the lower. A time
// 1.5 seconds after the epoch is stored as 0x0000000180000000.
void SNTPData::SetTransmitDateTime(DateTime dateTime) {
    const auto ticks = static_cast<std::uint64_t>((dateTime - NtpEpoch()).Ticks());
    const std::uint64_t seconds = ticks / TimeSpan::TicksPerSecond;
    const std::uint64_t fraction = ((ticks % TimeSpan::TicksPerSecond) << 32) / TimeSpan::TicksPerSecond;
    Base::StoreUnsigned(std::span(data).subspan(TransmitIndex, 8), seconds << 32 | fraction, Base::Endian::Big);
}

DateTime SNTPData::Timestamp32ToDateTime(std::size_t startIndex) const {
    return NtpEpoch().AddSeconds(static_cast<double>(Number(startIndex, 4)));
}

// The echo is compared as the raw 64 bits, not as dates, because turning a field into ticks drops
// its lowest bits. It also turns away a late answer to an earlier request, whose stamp differs.
bool SNTPData::Answers(const SNTPData& request) const {
    const bool refused = Stratum() == Stratum::Unspecified;
    const bool tellsTheTime = Number(ReceiveIndex, 8) != 0 && Number(TransmitIndex, 8) != 0;
    const bool echoesRequest = Number(OriginateIndex, 8) == request.Number(TransmitIndex, 8);
    return Mode() == Mode::Server && !refused && tellsTheTime && echoesRequest;
}

// The mean of the two apparent shifts, in which equal travel times cancel out. Sent at 100,
// received at 111, sent back at 112 and arrived at 103, the packet gives (11 + 9) / 2, so the
// server is 10 seconds ahead.
double SNTPData::LocalClockOffset() const {
    return ((ReceiveDateTime() - OriginateDateTime()) + (TransmitDateTime() - DestinationDateTime)).TotalSeconds() / 2;
}

// The stamps 100, 111, 112 and 103 give 3 - (-1), which is 4 seconds: 2 on the wire, and the
// server's 1 twice.
double SNTPData::RoundTripDelay() const {
    return ((DestinationDateTime - OriginateDateTime()) - (ReceiveDateTime() - TransmitDateTime())).TotalSeconds();
}

Base::ByteView SNTPData::Field(std::size_t index, std::size_t size) const {
    // The size is taken from the length rather than added to the index, so a huge index cannot
    // wrap round. The subtraction cannot either, as packets have at least 48 bytes and fields 4 or
    // 8. In a packet of 48, four bytes may start at 44 but not at 45.
    if (index > Length() - size)
        throw Base::RangeError("The field lies outside the packet");
    return std::span(data).subspan(index, size);
}

std::uint64_t SNTPData::Number(std::size_t index, std::size_t size) const {
    return Base::LoadUnsigned(Field(index, size), Base::Endian::Big);
}

// A field of zeros comes out as the first moment of 1900, not as an error; `Answers` therefore
// tests the raw numbers.
DateTime SNTPData::DateTimeAt(std::size_t index) const {
    return Timestamp32ToDateTime(index) + Fraction(Number(index + 4, 4), 32);
}

double SNTPData::FixedPointAt(std::size_t index) const {
    return Fraction(Number(index, 4), 16).TotalSeconds();
}

}  // namespace Corvane::Components::SNTP
