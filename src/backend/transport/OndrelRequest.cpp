#include "backend/transport/OndrelRequest.h"

#include "base/Errors.h"
#include "base/text/Url.h"
#include "engine/web/WebRequest.h"
#include "foundation/threading/ThreadingUtil.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace Zarel::Ondrel::Util {
namespace {

std::string HostOf(std::string_view url) {
    const auto parsed = Base::Url::TryParse(url);
    return parsed ? parsed->Host : std::string();
}

/// The end of an exchange that another thread waits for.
struct Ending {
    std::mutex Mutex;
    std::condition_variable Reached;
    bool Ended = false;
};

Base::Task RunAndSignal(Base::Task exchange, std::shared_ptr<Ending> ending) {
    co_yield exchange;
    const std::scoped_lock lock(ending->Mutex);
    ending->Ended = true;
    ending->Reached.notify_all();
}

}  // namespace

OndrelRequest::OndrelRequest(TestServer* testServer, std::string url, Base::Bytes postData, Motor::HttpHeaders headers)
    : domain(HostOf(url)) {
    if (const std::string cookies = GetCookieHeader(domain); !cookies.empty())
        headers.Set("Cookie", cookies);
    if (testServer)
        testResponse = testServer->PrepareResponse(std::move(url), std::move(postData), std::move(headers));
    else
        request = {.Url = std::move(url), .Method = "POST", .Headers = std::move(headers), .Body = std::move(postData)};
}

OndrelRequest::~OndrelRequest() = default;

Base::Task OndrelRequest::MakeRequest(bool useTimeout, float timeout) {
    // A prepared answer sets no cookie.
    if (testResponse) {
        Finish({.Headers = testResponse->ResponseHeaders, .Body = testResponse->Bytes(), .Error = testResponse->Error});
        co_return;
    }
    // A URL without a host could still reach a socket: curl reads "https:///path" as the host "path".
    if (domain.empty()) {
        Finish({.Error = NoHostError});
        co_return;
    }
    Motor::HttpRequest sent = request;
    if (useTimeout)
        sent.TimeoutSeconds = std::trunc(timeout);
    const std::shared_ptr<Motor::WebRequest> exchange = Motor::WebRequest::Send(std::move(sent));
    co_yield exchange;
    Finish(exchange->Response());
    if (error.empty())
        ParseCookie(domain, responseHeaders.Find("Set-Cookie").value_or(""));
}

void OndrelRequest::BlockUntilRequestFinishes(int millisecondsTimeout) {
    using ::Zarel::Util::ThreadingUtil;
    ThreadingUtil& threads = ThreadingUtil::Instance();
    if (threads.IsMainThread())
        throw Base::InvalidOperationError("BlockUntilRequestFinishes must not be called from the main thread.");
    if (testResponse || done)
        return;

    const auto ending = std::make_shared<Ending>();
    const Base::Task run = RunAndSignal(MakeRequest(false, 15), ending);
    std::unique_lock lock(ending->Mutex);
    threads.RunOnMotorMainThread(run);
    const auto ended = [&ending] { return ending->Ended; };
    if (millisecondsTimeout <= 0) {
        ending->Reached.wait(lock, ended);
        return;
    }
    if (ending->Reached.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout), ended))
        return;
    lock.unlock();
    // The main thread must be done with this request before its caller may drop it.
    threads.RunOnMotorMainThread([run] { run.Cancel(); }, ThreadingUtil::Completion::Wait);
}

void OndrelRequest::Finish(Motor::HttpResponse response) {
    if (response.Body.size() > MaxAnswerSize)
        response = {.Error = TooLargeError};
    done = true;
    responseHeaders = std::move(response.Headers);
    bytes = std::move(response.Body);
    error = std::move(response.Error);
}

std::optional<std::string> OndrelRequest::Text() const {
    return done ? std::make_optional<std::string>(Base::AsText(bytes)) : std::nullopt;
}

}  // namespace Zarel::Ondrel::Util
