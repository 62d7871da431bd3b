#pragma once

#include "content/web/ZarelWebRequest.h"

namespace Zarel::Util::Net {

/// A request that is handed to a plug-in as one JSON text, and answered with another (see docs/formats.md).
class PluginWebRequest : public ZarelWebRequest {
public:
    using ZarelWebRequest::ZarelWebRequest;

    /// Sends anew each time. An exchange that failed is still a response; `IOError` means the plug-in gave none.
    std::shared_ptr<ZarelWebResponse> GetResponse() override;

protected:
    virtual std::optional<std::string> SendRequest(const std::string& jsonData) = 0;

private:
    std::string ToJson() const;
};

}  // namespace Zarel::Util::Net
