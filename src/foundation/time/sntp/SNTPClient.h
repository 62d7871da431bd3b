#pragma once

#include "base/Event.h"
#include "foundation/time/sntp/RemoteSNTPServer.h"
#include "foundation/time/sntp/SNTPData.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace Corvane::Components {

struct ErrorData {
    ErrorData() = default;
    explicit ErrorData(std::string errorText) : Error(true), ErrorText(std::move(errorText)) {}
    /// From the error that is being handled.
    explicit ErrorData(const std::exception& error)
        : Error(true), ErrorText(error.what()), Exception(std::current_exception()) {}

    bool Error = false;
    std::string ErrorText;
    std::exception_ptr Exception;
};

struct QueryServerCompletedEventArgs {
    std::optional<SNTP::SNTPData> Data;  ///< Whatever packet came back, also an invalid one.
    Components::ErrorData ErrorData;
    bool Succeeded = false;
    int FailureCount = 0;     ///< Failures in a row, this one included.
    bool SkipServer = false;  ///< For a handler to set: the server goes to the end of the list.
};

/// Asks the first of its time servers for the time, one query at a time. It must be owned by a `shared_ptr`; letting
/// go of it calls the query off. Any thread.
class SNTPClient : public std::enable_shared_from_this<SNTPClient> {
public:
    static constexpr int DefaultTimeout = 5000;
    static constexpr auto DefaultVersionNumber = SNTP::VersionNumber::Version3;

    /// Blank names are left out.
    explicit SNTPClient(const std::vector<std::string>& hosts, std::uint16_t port = RemoteSNTPServer::DefaultPort);
    virtual ~SNTPClient();

    /// Raised on the main thread if the query was started there, and otherwise on a pool thread.
    Base::Event<SNTPClient&, QueryServerCompletedEventArgs&> QueryServerCompleted;
    std::atomic<SNTP::VersionNumber> VersionNumber = DefaultVersionNumber;

    /// In milliseconds; -1 is none, and anything below it the default.
    int Timeout() const { return timeout; }
    void SetTimeout(int milliseconds) { timeout = milliseconds < -1 ? DefaultTimeout : milliseconds; }

    bool IsBusy() const;
    bool IsValid() const;

    /// False if a query is under way or there is no server. Failures are reported through the event, never raised.
    bool QueryServerAsync();

    /// Fails the query under way, and all later ones, without waiting for an answer.
    void Close() { closing.request_stop(); }

protected:
    virtual void OnQueryServerCompleted(QueryServerCompletedEventArgs& result);

private:
    void ServerFetchFinished(QueryServerCompletedEventArgs& result);
    void Complete(QueryServerCompletedEventArgs result);

    std::atomic<int> timeout = DefaultTimeout;
    std::stop_source closing;

    mutable std::mutex mutex;
    std::vector<RemoteSNTPServer> servers;
    int failureCount = 0;
    bool busy = false;
};

}  // namespace Corvane::Components
