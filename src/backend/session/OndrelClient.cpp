/*
 * Runs one session exchange from request body to notification. Send builds the body, waits for the
 * request and hands the answer to ParseResponse, which reads typed segments with a length in front
 * until a zero type byte. ReadSegment decodes one segment, and Apply merges it into a dictionary
 * that Report posts. Exceptions caught on the way become text under the error key of that same
 * dictionary, so a failed exchange is reported like any other, along with whatever was merged
 * before the failure.
 */
#include "backend/session/OndrelClient.h"

#include "backend/AppConfig.h"
#include "backend/Ondrel.h"
#include "backend/session/SessionParameters.h"
#include "backend/transport/OndrelRequest.h"
#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "engine/core/Log.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/time/TimeManager.h"

#include <fmt/format.h>

#include <memory>

namespace Zarel::Ondrel {
namespace {

using Util::OndrelRequest;
using ::Zarel::Util::ExtendedDataInputStream;
using ::Zarel::Util::ExtendedDataOutputStream;
using ::Zarel::Util::TimeManager;

// The total must count from the start of the base stream, as the position does.
std::int64_t Remaining(const ExtendedDataInputStream& input, std::int64_t totalLength) {
    return totalLength - input.BaseStream().Position();
}

}  // namespace

OndrelClient::OndrelClient(SessionParameters& parameters) : parameters(parameters) {
    const std::string host = Ondrel::HostName();
    serverURL = "https://" + host + "/sessionControl";
    hasHost = !host.empty();
}

Base::Task OndrelClient::Send(float timeout) {
    Base::Dictionary result;
    Ondrel::LogVerbose("Client sending information to server.");

    std::unique_ptr<OndrelRequest> request;
    try {
        // Building the body can throw too. The request then stays null, the exchange is skipped,
        // and the error still reaches Report.
        request = std::make_unique<OndrelRequest>(nullptr, serverURL, BuildBody());
    } catch (const std::exception& failure) {
        AddFailure(result, failure);
    }

    if (request) {
        const std::int64_t sentAt = TimeManager::CurrentTimeMillis();
        const Base::Task exchange = request->MakeRequest(true, timeout);
        co_yield exchange;
        const std::int64_t answeredAt = TimeManager::CurrentTimeMillis();
        try {
            if (!request->Done()) {
                AddError(result, ErrorNoConnection);
            } else if (!request->Error().empty()) {
                AddError(result, "Request Error downloading App Config: " + request->Error());
            } else {
                // A round trip of 19,999 ms is 19.999 seconds and reliable; one of 20,000 ms is
                // not. A slow answer is still parsed in full and loses only its server time.
                const bool reliable = static_cast<double>(answeredAt - sentAt) / 1000 < ReliableSeconds;
                Base::MemoryStream answer(request->Bytes());
                ExtendedDataInputStream input(answer);
                ParseResponse(input, result, TimeManager::GetElapsedRealtime(), reliable, answer.Length());
            }
        } catch (const std::exception& failure) {
            AddFailure(result, failure);
        }
    }

    // The request is released before the result is posted, so it is no longer held while observers
    // are told.
    request.reset();
    Report(result);
}

Base::Bytes OndrelClient::BuildBody() {
    Base::MemoryStream content;
    ExtendedDataOutputStream output(content);
    // The compressed part holds the device's time, the parameters and a closing zero byte, in that
    // order. The header written below stays outside the compression, in front of it.
    output.WriteLong(TimeManager::CurrentTimeMillis());
    parameters.WriteParametersToStream(output);
    output.WriteByte(0);

    Base::MemoryStream body;
    Ondrel::WriteOndrelHeader(body);
    body.Write(Base::Gzip(content.Data()));
    return body.TakeData();
}

void OndrelClient::UnitTestFakeServerSendWithTimestamp(ExtendedDataInputStream& fakeServerResponse,
                                                       std::int64_t fakeResponseTime, std::int64_t fakeLength) {
    Base::Dictionary result;
    // The result is dropped, but a server time in the answer is still handed to the time manager,
    // and a malformed answer throws to the caller.
    ParseResponse(fakeServerResponse, result, fakeResponseTime, true, fakeLength);
}

void OndrelClient::ParseResponse(ExtendedDataInputStream& input, Base::Dictionary& result, std::int64_t responseTime,
                                 bool timestampReliable, std::int64_t totalLength) {
    for (int count = 0;; ++count) {
        const int type = input.ReadUnsignedByte();
        // The end is a lone byte without a length, so it is tested before the count and the
        // length. An answer of 100 segments and then the end passes; a 101st segment throws.
        if (type == responseCodeEnd)
            return;
        if (count >= MaxResponses)
            throw Base::FormatError("More than 100 responses");
        if (const std::int64_t remaining = Remaining(input, totalLength); remaining < 4)
            throw Base::FormatError(
                fmt::format("Response not long enough. Length = {}; Remaining = {}", totalLength, remaining));

        const std::int32_t length = input.ReadInt();
        if (length < 0)
            throw Base::FormatError(fmt::format("Invalid segment length: {}", length));
        // The length is checked before any of the content is read. With 10 bytes left, a length of
        // 10 passes and 11 throws.
        if (const std::int64_t remaining = Remaining(input, totalLength); length > remaining)
            throw Base::FormatError(
                fmt::format("Segment longer than remaining response. Length = {}; Remaining = {}", length, remaining));

        std::optional<Entry> entry;
        try {
            input.BeginSegment(length);
            entry = ReadSegment(input, type, length, timestampReliable);
            input.EndSegment();
        } catch (const ::Zarel::Util::SegmentException& failure) {
            // A segment error costs only that segment: it is noted in the result and the loop goes
            // on. The format errors thrown above leave the loop and end the parse.
            Ondrel::LogError(fmt::format("Error reading response: {} with error: {}", type, failure.what()));
            AddError(result, fmt::format("Error reading response: {}", type));
            continue;
        }
        if (entry)
            Apply(std::move(*entry), result, responseTime);
    }
}

std::optional<OndrelClient::Entry> OndrelClient::ReadSegment(ExtendedDataInputStream& input, int type, int length,
                                                             bool timestampReliable) {
    switch (type) {
    case responseCodeError: return Entry{Ondrel::ErrorKey, input.ReadUTF()};
    case responseCodeUserID: return Entry{Ondrel::UserIDKey, input.ReadUnsignedLong()};
    case responseCodeAppInstanceID: return Entry{Ondrel::AppInstanceIDKey, input.ReadUnsignedLong()};
    case responseCodeAppConfig: {
        AppConfig config{.appConfigID = input.ReadUnsignedInt()};
        // The id has taken four bytes of the segment, so a length of 1,004 leaves 1,000 bytes of
        // configuration.
        config.appConfigData = input.ReadExactly(length - 4);
        return Entry{Ondrel::AppConfigKey, Base::ToVariant(config)};
    }
    case responseCodeCurrentTime:
        // The time is read even when it will be dropped, because its bytes belong to the segment.
        if (const std::int64_t serverTime = input.ReadLong(); timestampReliable)
            return Entry{Ondrel::TimestampSource, serverTime};
        return std::nullopt;
    case responseCodeAnalyticsUnavailable:
        // The value is not used; reading it moves the stream past it.
        input.ReadInt();
        Ondrel::LogWarning("Received analytics unavailable, but we were not expecting this.");
        return std::nullopt;
    case responseCodeSNSResult: return Entry{Ondrel::SNSResultKey, input.ReadUTF()};
    // A type unknown here is passed over by its length, so it does not fail the rest of the
    // answer.
    default: input.SkipToEndOfSegment(); return std::nullopt;
    }
}

// Errors may come repeatedly and are gathered. A server time goes straight to the time manager and
// never enters the result, so observers of the notification do not see it, and a later failure
// does not take it back.
void OndrelClient::Apply(Entry entry, Base::Dictionary& result, std::int64_t responseTime) {
    if (entry.Key == Ondrel::ErrorKey)
        AddError(result, entry.Value.To<std::string>());
    else if (entry.Key == Ondrel::TimestampSource)
        ::Zarel::Util::TimeManager::Instance().SetReceivedTimestampFromServer(entry.Value.To<std::int64_t>(),
                                                                              responseTime, Ondrel::TimestampSource);
    else if (!result.TryAdd(std::string(entry.Key), std::move(entry.Value)))
        throw Base::FormatError(fmt::format("The answer holds {} twice", entry.Key));
}

void OndrelClient::AddError(Base::Dictionary& result, std::string_view error) {
    Base::Variant& errors = result[Ondrel::ErrorKey];
    // The first error stands alone and later ones follow on new lines: "A" and then "B" give
    // "A\r\nB".
    errors = errors.IsNone() ? std::string(error) : errors.To<std::string>() + "\r\n" + std::string(error);
}

void OndrelClient::AddFailure(Base::Dictionary& result, const std::exception& failure) {
    // An input or output failure is reported with the same text as a request that never finished,
    // so observers cannot tell the two apart; the detail goes only to the log. Other exceptions
    // carry their own message into the result.
    if (dynamic_cast<const Base::IOError*>(&failure)) {
        Ondrel::LogError(std::string("Probably a connection error trying to communicate with server: ") +
                         failure.what());
        AddError(result, ErrorNoConnection);
    } else {
        Ondrel::LogError(std::string("Error trying to communicate with server: ") + failure.what());
        AddError(result, ErrorClient + std::string(failure.what()));
    }
}

void OndrelClient::Report(const Base::Dictionary& result) {
    ::Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(Ondrel::SessionControlResponseNotification, {},
                                                                        std::make_shared<Base::Dictionary>(result));
    const Base::Variant* config = result.Find(Ondrel::AppConfigKey);
    const auto configID = config ? config->TryTo<AppConfig>() : std::nullopt;
    const Base::Variant* error = result.Find(Ondrel::ErrorKey);
    Motor::Log::Info(fmt::format("Client disconnected, appConfigID = {} current userID = {} error = {}",
                                 configID ? std::to_string(configID->appConfigID) : "none", parameters.CurrentUserID(),
                                 error ? error->To<std::string>() : ""));
}

}  // namespace Zarel::Ondrel
