#pragma once

#include "base/io/MemoryStream.h"
#include "content/web/ZarelWebResponse.h"

#include <optional>

namespace Zarel::Util::Net {

/// One blocking HTTP exchange, meant for worker threads. One thread at a time.
class ZarelWebRequest {
public:
    /// The kind of request that suits the platform.
    static std::unique_ptr<ZarelWebRequest> Create(std::string requestUri);

    /// Raises `FormatError` unless the address is absolute.
    explicit ZarelWebRequest(std::string uri) { SetRequestUri(std::move(uri)); }
    virtual ~ZarelWebRequest() = default;

    std::optional<std::string> Method;
    std::optional<std::string> ContentType;
    std::optional<std::string> UserAgent;
    std::optional<std::string> Host;
    std::int64_t ContentLength = -1;  ///< Negative if not declared.
    std::optional<std::string> Accept;
    Motor::HttpHeaders Headers;

    const std::string& RequestUri() const { return requestUri; }
    void SetRequestUri(std::string uri);
    /// `Host`, or else the address's.
    std::string GetHost() const;

    /// The body, for the caller to write.
    Base::Stream& GetRequestStream();
    /// None if the body was never opened.
    std::optional<Base::Bytes> RequestData() const;

    virtual std::shared_ptr<ZarelWebResponse> GetResponse() = 0;

    virtual void Dispose() { disposed = true; }
    bool Disposed() const { return disposed; }
    /// Raises `InvalidOperationError`.
    void ThrowIfDisposed() const;

private:
    std::string requestUri;
    std::string uriHost;
    std::optional<Base::MemoryStream> requestStream;
    bool disposed = false;
};

}  // namespace Zarel::Util::Net
