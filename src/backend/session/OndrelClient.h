#pragma once

#include "base/Task.h"
#include "base/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util {
class ExtendedDataInputStream;
}

namespace Zarel::Ondrel {

class SessionParameters;

/// The session-control exchange: sends the request parameters with the device's time to "/sessionControl", and posts
/// what the answer carries (ids, a new app configuration, the server time's effect, push results and every error) as
/// `Ondrel::SessionControlResponseNotification`, with no sender, after every exchange. It acts on nothing itself.
class OndrelClient {
public:
    static constexpr int responseCodeEnd = 0;
    static constexpr int responseCodeError = 1;
    static constexpr int responseCodeUserID = 2;
    static constexpr int responseCodeAppInstanceID = 3;
    static constexpr int responseCodeAppConfig = 4;
    static constexpr int responseCodeCurrentTime = 5;
    static constexpr int responseCodeAnalyticsUnavailable = 6;
    static constexpr int responseCodeSNSResult = 7;

    static constexpr char ErrorNoConnection[] = "No Connection";
    static constexpr char ErrorClient[] = "Client Error: ";

    /// More segments than this in one answer fail it.
    static constexpr int MaxResponses = 100;
    /// A server time that took longer to arrive is dropped.
    static constexpr double ReliableSeconds = 20.0;

    /// The address is fixed now, from the host chosen at this moment. The parameters must outlive the client.
    explicit OndrelClient(SessionParameters& parameters);
    virtual ~OndrelClient() = default;

    /// Without a host no exchange may be started, since the address alone cannot show it.
    bool HasHost() const { return hasHost; }

    /// One whole exchange, on the main thread. The client must outlive the task; abandoning it posts nothing.
    virtual Base::Task Send(float timeout);

    /// Reads an answer as `Send` would, with a reliable time, and drops the result.
    void UnitTestFakeServerSendWithTimestamp(::Zarel::Util::ExtendedDataInputStream& fakeServerResponse,
                                             std::int64_t fakeResponseTime, std::int64_t fakeLength);

private:
    Base::Bytes BuildBody();
    void ParseResponse(::Zarel::Util::ExtendedDataInputStream& input, Base::Dictionary& result,
                       std::int64_t responseTime, bool timestampReliable, std::int64_t totalLength);
    /// What one segment says, which counts only once the whole segment has been read.
    struct Entry {
        std::string_view Key;  ///< `Ondrel::TimestampSource` for a server time to take.
        Base::Variant Value;
    };

    std::optional<Entry> ReadSegment(::Zarel::Util::ExtendedDataInputStream& input, int type, int length,
                                     bool timestampReliable);
    /// A second segment of a kind that an answer holds once stops the parse.
    static void Apply(Entry entry, Base::Dictionary& result, std::int64_t responseTime);
    static void AddError(Base::Dictionary& result, std::string_view error);
    static void AddFailure(Base::Dictionary& result, const std::exception& failure);
    void Report(const Base::Dictionary& result);

    std::string serverURL;
    bool hasHost = false;
    SessionParameters& parameters;
};

}  // namespace Zarel::Ondrel
