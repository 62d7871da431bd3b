/*
 * Turns the request's fields into one engine request, waits for the answer on the calling thread
 * and keeps the response for later calls.
 */
#include "content/web/LoomWebRequest.h"

#include "base/Errors.h"
#include "content/web/LoomWebResponse.h"
#include "engine/web/WebRequest.h"

namespace Zarel::Util::Net {

std::shared_ptr<ZarelWebResponse> LoomWebRequest::GetResponse() {
    ThrowIfDisposed();
    // The response is stored only after a success, so a call that raised leaves nothing behind and
    // the next call sends again.
    if (!response) {
        Motor::HttpResponse answer = Motor::WebRequest::Send(ToHttpRequest())->Wait();
        if (!answer.Succeeded())
            throw Base::IOError(answer.Error);
        response = std::make_shared<LoomWebResponse>(std::move(answer));
    }
    return response;
}

void LoomWebRequest::Dispose() {
    ZarelWebRequest::Dispose();
    // There is no response to dispose of until GetResponse has succeeded.
    if (response)
        response->Dispose();
}

Motor::HttpRequest LoomWebRequest::ToHttpRequest() const {
    Motor::HttpRequest request{.Url = RequestUri(),
                               .Method = Method.value_or("GET"),
                               .Headers = Headers,
                               .Body = RequestData().value_or(Base::Bytes())};
    // The default of -1 skips this check. A declared 10 with a body of 8 bytes raises, and a
    // declared 0 fits a body that was never opened.
    if (ContentLength >= 0 && ContentLength != std::ssize(request.Body))
        throw Base::InvalidOperationError("The body does not have the declared length");
    if (ContentType)
        request.Headers.Set("Content-Type", *ContentType);
    if (UserAgent)
        request.Headers.Set("User-Agent", *UserAgent);
    if (Accept)
        request.Headers.Set("Accept", *Accept);
    return request;
}

}  // namespace Zarel::Util::Net
