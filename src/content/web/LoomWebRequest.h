#pragma once

#include "content/web/ZarelWebRequest.h"

namespace Zarel::Util::Net {

/// A request through the engine's own HTTP client. It does not pass `Host` on.
class LoomWebRequest : public ZarelWebRequest {
public:
    using ZarelWebRequest::ZarelWebRequest;

    /// Sends once, and gives the same response from then on. A failure, or a status of 400 or more, raises `IOError`;
    /// a `ContentLength` that is not the body's raises `InvalidOperationError`.
    std::shared_ptr<ZarelWebResponse> GetResponse() override;

    /// Disposes of the response too.
    void Dispose() override;

private:
    Motor::HttpRequest ToHttpRequest() const;

    std::shared_ptr<ZarelWebResponse> response;
};

}  // namespace Zarel::Util::Net
