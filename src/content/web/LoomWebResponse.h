#pragma once

#include "content/web/ZarelWebResponse.h"

namespace Zarel::Util::Net {

/// The answer to a `LoomWebRequest`. Once it is disposed, only `Error` may be read.
class LoomWebResponse : public ZarelWebResponse {
public:
    explicit LoomWebResponse(Motor::HttpResponse response) : response(std::move(response)) {}

    int StatusCode() const override { return Open().Status; }
    const Motor::HttpHeaders& Headers() const override { return Open().Headers; }
    std::unique_ptr<Base::Stream> GetResponseStream() const override;
    /// Always empty: the request raises its errors.
    std::string Error() const override { return {}; }

private:
    const Motor::HttpResponse& Open() const;

    Motor::HttpResponse response;
};

}  // namespace Zarel::Util::Net
