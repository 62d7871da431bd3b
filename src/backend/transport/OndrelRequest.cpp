#include "backend/transport/OndrelRequest.h"

#include "base/text/Url.h"
#include "engine/web/WebRequest.h"

#include <cmath>

namespace Zarel::Ondrel::Util {
namespace {

std::string HostOf(std::string_view url) {
    const auto parsed = Base::Url::TryParse(url);
    return parsed ? parsed->Host : std::string();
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
