/*
 * Holds what the kinds of request share: the address with its host, the body stream and the
 * disposed flag. Create picks the kind that goes through the Android plug-in.
 */
#include "content/web/ZarelWebRequest.h"

#include "base/Errors.h"
#include "base/text/Url.h"
#include "content/web/AndroidWebRequest.h"

namespace Zarel::Util::Net {

std::unique_ptr<ZarelWebRequest> ZarelWebRequest::Create(std::string requestUri) {
    return std::make_unique<AndroidWebRequest>(std::move(requestUri));
}

void ZarelWebRequest::SetRequestUri(std::string uri) {
    const auto parsed = Base::Url::TryParse(uri);
    // Checked before either member changes, so a refused address leaves the old one and its host
    // in place.
    if (!parsed)
        throw Base::FormatError("A web request needs an absolute address");
    requestUri = std::move(uri);
    uriHost = parsed->Host;
}

std::string ZarelWebRequest::GetHost() const {
    return Host.value_or(uriHost);
}

Base::Stream& ZarelWebRequest::GetRequestStream() {
    // Made at the first call; later calls return the same stream, and opening it is enough for
    // RequestData to give a value.
    return requestStream ? *requestStream : requestStream.emplace();
}

std::optional<Base::Bytes> ZarelWebRequest::RequestData() const {
    return requestStream ? std::optional(requestStream->Data()) : std::nullopt;
}

void ZarelWebRequest::ThrowIfDisposed() const {
    if (disposed)
        throw Base::InvalidOperationError("The ZarelWebRequest has been disposed");
}

}  // namespace Zarel::Util::Net
