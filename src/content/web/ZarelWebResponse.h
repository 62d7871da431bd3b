#pragma once

#include "base/io/Stream.h"
#include "engine/web/Http.h"

#include <memory>
#include <string>

namespace Zarel::Util::Net {

class ZarelWebResponse {
public:
    virtual ~ZarelWebResponse() = default;

    virtual int StatusCode() const = 0;
    virtual const Motor::HttpHeaders& Headers() const = 0;
    /// A new stream over the body, at its beginning.
    virtual std::unique_ptr<Base::Stream> GetResponseStream() const = 0;
    virtual std::string Error() const = 0;

    /// Ends its use for all who share it.
    virtual void Dispose() { disposed = true; }
    bool Disposed() const { return disposed; }
    /// Raises `InvalidOperationError`.
    void ThrowIfDisposed() const;

private:
    bool disposed = false;
};

}  // namespace Zarel::Util::Net
