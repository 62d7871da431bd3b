/*
 * Checks a request, picks how to answer it and gives its owner a handle to the outcome. Send
 * either settles the shared transfer at once, for a local file or a malformed request, or passes
 * it to WebClient; the remaining methods read that transfer or end it.
 */
#include "engine/web/WebRequest.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebTransfer.h"

#include <algorithm>

namespace Motor {

namespace {

constexpr std::string_view FileScheme = "file://";

HttpResponse ReadLocal(std::string_view url) {
    try {
        return {.Status = 200, .Body = Base::ReadFile(url.substr(FileScheme.size()))};
    } catch (const Base::IOError& error) {
        return {.Error = error.what()};
    }
}

// Accepts visible ASCII without a colon: "X-Id" passes, "X Id" and "X:Id" don't. Bytes above 0x7f
// fail whether char is signed or not.
bool IsToken(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c > ' ' && c < '\x7f' && c != ':'; });
}

/// A line break in a header or in the method would let its author add headers of their own.
bool IsWellFormed(const HttpRequest& request) {
    return IsToken(request.Method) && std::ranges::all_of(request.Headers, [](const HttpHeaders::Entry& header) {
               return IsToken(header.first) && header.second.find_first_of("\r\n") == std::string::npos;
           });
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequest request) {
    const auto transfer = std::make_shared<WebTransfer>(std::move(request));
    // `request` has been moved from, so the checks read the transfer's own.
    const HttpRequest& sent = transfer->Request;
    if (sent.AllowFile && Base::StartsWithIgnoreCase(sent.Url, FileScheme))
        transfer->Finish(ReadLocal(sent.Url));
    else if (!Base::IsHttpUrl(sent.Url))
        transfer->Fail("Not an http or https address with a host");
    else if (!IsWellFormed(sent))
        transfer->Fail("Malformed method or header");
    else
        WebClient::Instance().Start(transfer);
    return std::make_shared<WebRequest>(transfer);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Send({.Url = std::move(url)});
}

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer(std::move(transfer)) {}

// The network thread may still hold the transfer; failing it is what lets the loop notice and drop
// the exchange.
WebRequest::~WebRequest() {
    Abort();
}

const std::string& WebRequest::Url() const {
    return transfer->Request.Url;
}

bool WebRequest::IsDone() const {
    return transfer->IsDone();
}

float WebRequest::Progress() const {
    // A finished request counts as 1 even if it failed or its length was unknown.
    return IsDone() ? 1.0f : transfer->Progress.load();
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    return transfer->Header(name);
}

const HttpResponse& WebRequest::Response() const {
    if (!IsDone())
        throw Base::InvalidOperationError("The request has not finished");
    return Wait();
}

const HttpResponse& WebRequest::Wait() const {
    return transfer->Wait();
}

void WebRequest::Abort() {
    transfer->Fail("Request aborted");
}

}  // namespace Motor
