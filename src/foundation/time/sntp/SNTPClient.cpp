/*
 * Runs one time query at a time on a background thread and hands the outcome to the client's
 * event. `QueryServerAsync` marks the client busy and copies what the query needs, `Ask` does the
 * blocking exchange and turns exceptions into a failed result, and `Complete` updates the counters
 * before it raises the event. The mutex guards the server list, the failure count and the busy
 * flag, and is never held while handlers run.
 */
#include "foundation/time/sntp/SNTPClient.h"

#include "base/text/Text.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>

namespace Corvane::Components {
namespace {

using Zarel::Util::ThreadingUtil;

QueryServerCompletedEventArgs Ask(const RemoteSNTPServer& server, SNTP::VersionNumber version, int timeout,
                                  std::stop_token stop) {
    QueryServerCompletedEventArgs result;
    try {
        // Before the request is stamped: a slow look-up must not count as time on the wire.
        const IPEndPoint peer = server.GetIPEndPoint();
        const auto request = SNTP::SNTPData::GetClientRequestPacket(version);
        result.Data.emplace(ExchangeDatagram(peer, request.Bytes(), timeout, std::move(stop)));
        // Taken as soon as the answer is in, because the offset and the delay are both worked out
        // from this moment.
        result.Data->DestinationDateTime = Base::DateTime::UtcNow();
        result.Succeeded = result.Data->Answers(request);
        if (!result.Succeeded)
            result.ErrorData = ErrorData("The response from the server was invalid.");
    } catch (const std::exception& error) {
        result.ErrorData = ErrorData(error);
    }
    return result;
}

}  // namespace

SNTPClient::SNTPClient(const std::vector<std::string>& hosts, std::uint16_t port) {
    for (const std::string& host : hosts)
        if (!Base::Trim(host).empty())
            servers.emplace_back(host, port);
}

SNTPClient::~SNTPClient() {
    Close();
}

bool SNTPClient::IsBusy() const {
    const std::scoped_lock lock(mutex);
    return busy;
}

bool SNTPClient::IsValid() const {
    const std::scoped_lock lock(mutex);
    return !servers.empty();
}

bool SNTPClient::QueryServerAsync() {
    ThreadingUtil& threading = ThreadingUtil::Instance();
    const std::scoped_lock lock(mutex);
    if (busy || servers.empty())
        return false;
    busy = true;

    // The task holds copies and a weak pointer, so a running query does not keep the client alive.
    // The stop token still works once the client is gone.
    threading.RunOnBackgroundThread([&threading, toMainThread = threading.IsMainThread(), weak = weak_from_this(),
                                     server = servers.front(), version = VersionNumber.load(), limit = Timeout(),
                                     stop = closing.get_token()] {
        // The query runs here, while the capture is initialised on the background thread; only the
        // delivery may move to the main thread.
        const auto complete = [weak, result = Ask(server, version, limit, stop)] {
            if (const auto client = weak.lock())
                client->Complete(result);
        };
        if (toMainThread)
            threading.RunOnMotorMainThread(complete);
        else
            complete();
    });
    return true;
}

void SNTPClient::OnQueryServerCompleted(QueryServerCompletedEventArgs& result) {
    QueryServerCompleted(*this, result);
}

// Clears `busy` before the event is raised, so a handler can start the next query at once.
void SNTPClient::ServerFetchFinished(QueryServerCompletedEventArgs& result) {
    const std::scoped_lock lock(mutex);
    failureCount = result.Succeeded ? 0 : failureCount + 1;
    result.FailureCount = failureCount;
    busy = false;
}

void SNTPClient::Complete(QueryServerCompletedEventArgs result) {
    ServerFetchFinished(result);
    OnQueryServerCompleted(result);
    if (result.SkipServer) {
        const std::scoped_lock lock(mutex);
        // The list is not empty, since a query starts only with a server in it and none is ever
        // removed. With A, B, C the next query goes to B; a single server stays where it is.
        std::ranges::rotate(servers, servers.begin() + 1);
        failureCount = 0;
    }
}

}  // namespace Corvane::Components
