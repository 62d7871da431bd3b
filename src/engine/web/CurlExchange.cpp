/*
 * Carries one request through libcurl. The constructor turns the request into options of an easy
 * handle, on the thread that sends it; from Begin on, the network thread does the work. OnHeader
 * and OnBody gather the answer in `response`, and Complete adds the status and error and passes it
 * to the shared transfer. libcurl holds `this` as callback data, so an exchange must stay at one
 * address until its handle is cleaned up.
 */
#include "engine/web/CurlExchange.h"

#include "base/Arithmetic.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "engine/web/WebTransfer.h"

#include <algorithm>

namespace Motor {

namespace {

constexpr std::size_t MaxBodySize = std::size_t{256} << 20;
constexpr std::ptrdiff_t MaxHeaders = 1000;
constexpr long MaxRedirects = 10;

bool IsLoopback(std::string_view url) {
    const auto parsed = Base::Url::TryParse(url);
    return parsed && (parsed->Host == "localhost" || parsed->Host == "127.0.0.1");
}

}  // namespace

CurlExchange::CurlExchange(std::shared_ptr<WebTransfer> started, const WebClient::Options& options)
    : transfer(std::move(started)), curl(CurlLibrary::Get()), easy(curl.EasyInit()) {
    curl.EasySetOption(easy, CURLOPT_URL, transfer->Request.Url.c_str());
    curl.EasySetOption(easy, CURLOPT_NOSIGNAL, 1L);
    curl.EasySetOption(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl.EasySetOption(easy, CURLOPT_HEADERDATA, this);
    curl.EasySetOption(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl.EasySetOption(easy, CURLOPT_WRITEDATA, this);
    if (IsLoopback(transfer->Request.Url))
        curl.EasySetOption(easy, CURLOPT_PROXY, "");
    // This replaces the system's bundle file only; its folder of certificates stays trusted.
    if (!options.CaFile.empty())
        curl.EasySetOption(easy, CURLOPT_CAINFO, options.CaFile.c_str());
    SetLimits(options);
    SetMethodAndBody();
    SetHeaders();
}

// An exchange that already has an outcome keeps it, as Fail then does nothing. The handle must
// leave the multi handle before its clean-up, and the header list is freed last because the handle
// still points to it.
CurlExchange::~CurlExchange() {
    transfer->Fail("The application is quitting");
    if (multi)
        curl.MultiRemove(multi, easy);
    curl.EasyCleanup(easy);
    curl.ListFree(headers);
}

void CurlExchange::SetLimits(const WebClient::Options& options) {
    curl.EasySetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.EasySetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.EasySetOption(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.EasySetOption(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    // libcurl reads numeric options as a long from variadic arguments, so an int has to be widened
    // first.
    curl.EasySetOption(easy, CURLOPT_CONNECTTIMEOUT, long{options.StallSeconds});
    curl.EasySetOption(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.EasySetOption(easy, CURLOPT_LOW_SPEED_TIME, long{options.StallSeconds});
    // Otherwise abandoning a request would wait for its name look-up to end.
    curl.EasySetOption(easy, CURLOPT_QUICK_EXIT, 1L);
    // libcurl takes 0 as no limit, so a tiny timeout is raised to 1 ms: 0.0004 s gives 0.4, which
    // truncates to 0.
    if (const float seconds = transfer->Request.TimeoutSeconds; seconds > 0)
        curl.EasySetOption(easy, CURLOPT_TIMEOUT_MS, long{std::max(1, Base::TruncateSaturating(seconds * 1000))});
}

void CurlExchange::SetMethodAndBody() {
    const HttpRequest& request = transfer->Request;
    if (request.Method == "HEAD") {
        curl.EasySetOption(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (request.Method == "GET" && request.Body.empty())
        return;
    curl.EasySetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    // libcurl doesn't copy these bytes; they stay valid because `transfer` keeps the constant
    // request alive. Setting them also makes the request a POST, so another method, such as PUT,
    // has to replace the verb below.
    curl.EasySetOption(easy, CURLOPT_POSTFIELDS, request.Body.empty() ? "" : Base::AsText(request.Body).data());
    if (request.Method != "POST")
        curl.EasySetOption(easy, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
}

// To libcurl "Name:" drops a header that it would add by itself, and "Name;" sends an empty one.
void CurlExchange::SetHeaders() {
    const HttpHeaders& given = transfer->Request.Headers;
    for (const auto& [name, value] : given)
        headers = curl.ListAppend(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    // libcurl would label a POST body as a form and may send "Expect: 100-continue" ahead of a
    // large one. Both are suppressed unless the caller gave them.
    for (const std::string name : {"Content-Type", "Expect"})
        if (!given.Find(name))
            headers = curl.ListAppend(headers, (name + ":").c_str());
    curl.EasySetOption(easy, CURLOPT_HTTPHEADER, headers);
}

void CurlExchange::Begin(CURLM* driver) {
    if (const CURLMcode result = curl.MultiAdd(driver, easy); result == CURLM_OK)
        multi = driver;
    else
        transfer->Fail(curl.MultiError(result));
}

void CurlExchange::Complete(CURLcode result) {
    long status = 0;
    curl.EasyGetInfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.Status = static_cast<int>(status);
    // An error status outranks whatever libcurl reports. Status 404 with the line "404 Not Found"
    // keeps that text; a line that doesn't begin with the code leaves just "404".
    if (status >= 400)
        response.Error = statusLine.starts_with(std::to_string(status)) ? statusLine : std::to_string(status);
    else if (result == CURLE_OPERATION_TIMEDOUT)
        response.Error = "Request timeout";
    else if (result == CURLE_WRITE_ERROR)
        response.Error = "The answer is too large";
    else if (result != CURLE_OK)
        response.Error = curl.EasyError(result);
    transfer->Finish(std::move(response));
}

bool CurlExchange::IsOver() const {
    return transfer->IsDone();
}

std::size_t CurlExchange::OnHeader(char* data, std::size_t, std::size_t size, void* self) {
    auto& exchange = *static_cast<CurlExchange*>(self);
    HttpHeaders& received = exchange.response.Headers;
    const std::string_view line(data, size);
    // Each answer in a chain of redirects begins with a status line, so the headers of the one
    // before are dropped. "HTTP/1.1 404 Not Found" leaves "404 Not Found"; the min keeps substr in
    // range when the line has no space.
    if (line.starts_with("HTTP/")) {
        received = {};
        exchange.statusLine = Base::Trim(line.substr(std::min(line.find(' '), size)));
    } else if (const auto colon = line.find(':'); colon != line.npos) {
        if (std::ranges::distance(received) >= MaxHeaders)
            return CURL_WRITEFUNC_ERROR;
        received.Add(std::string(Base::Trim(line.substr(0, colon))), std::string(Base::Trim(line.substr(colon + 1))));
    }
    return size;
}

std::size_t CurlExchange::OnBody(char* data, std::size_t, std::size_t size, void* self) {
    auto& exchange = *static_cast<CurlExchange*>(self);
    Base::Bytes& body = exchange.response.Body;
    // Subtracting avoids an overflowing sum and can't go below zero, as the body never grows past
    // the limit. Returning the error ends the transfer with CURLE_WRITE_ERROR, which Complete
    // turns into its message.
    if (size > MaxBodySize - body.size())
        return CURL_WRITEFUNC_ERROR;
    // libcurl passes on no body of a redirect that it follows, so these are the final answer's headers.
    if (body.empty())
        exchange.transfer->ShareHeaders(exchange.response.Headers);
    body.insert(body.end(), data, data + size);

    // libcurl gives -1 when the length is unknown; the shared progress then stays at 0.
    curl_off_t expected = 0;
    exchange.curl.EasyGetInfo(exchange.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    if (expected > 0)
        exchange.transfer->Progress = std::min(1.0f, static_cast<float>(body.size()) / static_cast<float>(expected));
    return size;
}

}  // namespace Motor
