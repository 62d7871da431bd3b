#pragma once

#include "base/Variant.h"
#include "content/web/ZarelWebResponse.h"

namespace Zarel::Util::Net {

class PluginWebResponse : public ZarelWebResponse {
public:
    /// An answer without a status counts as 400. A body that is not a list of bytes raises `CastError`.
    explicit PluginWebResponse(const Base::Dictionary& answer);

    int StatusCode() const override { return statusCode; }
    const Motor::HttpHeaders& Headers() const override { return headers; }
    std::unique_ptr<Base::Stream> GetResponseStream() const override;
    std::string Error() const override { return error; }

private:
    int statusCode;
    Base::Bytes body;
    Motor::HttpHeaders headers;
    std::string error;
};

}  // namespace Zarel::Util::Net
