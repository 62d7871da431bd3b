#pragma once

#include "backend/transport/TestServer.h"
#include "base/Limits.h"
#include "base/OrderedMap.h"
#include "base/Task.h"
#include "engine/web/Http.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Ondrel::Util {

/// One POST of a binary body to the backend, carrying the cookies that earlier answers set for its host. Run it once,
/// as a task on the main thread; dropping it abandons the exchange.
///
/// The cookie jar is shared by the process, kept per host and stored in the preferences, so a session cookie survives
/// restarts. An answer sets at most one cookie, and its attributes are ignored.
class OndrelRequest {
public:
    using Cookies = Base::OrderedMap<std::string, std::string>;

    /// The most bytes that an answer may have.
    static constexpr std::size_t MaxAnswerSize = Base::MaxInflatedSize;
    /// The error of a request whose address has no host: no socket is opened for it.
    static constexpr char NoHostError[] = "No backend host is set";
    static constexpr char TooLargeError[] = "The answer is too large";

    /// With a test server the answer is taken from it now, and nothing goes to the network.
    OndrelRequest(TestServer* testServer, std::string url, Base::Bytes postData, Motor::HttpHeaders headers = {});
    ~OndrelRequest();
    OndrelRequest(const OndrelRequest&) = delete;
    OndrelRequest& operator=(const OndrelRequest&) = delete;

    /// Sends the request and waits for the answer, with a time-out in whole seconds when asked for. The request must
    /// outlive the task.
    Base::Task MakeRequest(bool useTimeout, float timeout);
    /// From a thread other than the main one, which runs the exchange in its next pumps: waits for it to end, at most
    /// that many milliseconds unless the figure is 0 or less. A wait that runs out abandons the exchange, so that the
    /// request is the caller's alone again once this returns; it is then not `Done`.
    void BlockUntilRequestFinishes(int millisecondsTimeout);

    bool Done() const { return done; }
    const Base::Bytes& Bytes() const { return bytes; }
    /// The body as UTF-8; none until the exchange is done.
    std::optional<std::string> Text() const;
    /// Empty when the exchange succeeded.
    const std::string& Error() const { return error; }
    const Motor::HttpHeaders& ResponseHeaders() const { return responseHeaders; }

    /// Fills the jar from the preferences; once, at start-up.
    static void LoadCookies();
    /// Adds the cookies of a stored header, "name=value; name=value", to a host's jar.
    static void LoadCookies(std::string_view domain, std::string_view cookieHeader);
    static Cookies GetDomainCookies(std::string_view domain);
    /// Stores the one cookie of a "Set-Cookie" value and has the host's jar written back in the next pump.
    static void ParseCookie(std::string_view domain, std::string_view newCookie);
    /// The "Cookie" header for a host: its cookies in the order in which they were first set.
    static std::string GetCookieHeader(std::string_view domain);

private:
    void Finish(Motor::HttpResponse response);

    std::string domain;
    Motor::HttpRequest request;
    std::optional<TestResponse> testResponse;

    bool done = false;
    Base::Bytes bytes;
    std::string error;
    Motor::HttpHeaders responseHeaders;
};

}  // namespace Zarel::Ondrel::Util
