#pragma once

#include "base/Task.h"
#include "engine/web/Http.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Motor {

class WebTransfer;

/// One exchange, running off the main thread. Poll it, or yield it from a task:
///
///     const auto request = Motor::WebRequest::Get(url);
///     co_yield request;
///     if (request->Response().Succeeded()) ...
///
/// Dropping the last reference abandons it. Sending never raises: every failure is in the response. Any thread.
class WebRequest final : public Base::Operation {
public:
    static std::shared_ptr<WebRequest> Send(HttpRequest request);
    static std::shared_ptr<WebRequest> Get(std::string url);

    explicit WebRequest(std::shared_ptr<WebTransfer> transfer);
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const;
    bool IsDone() const override;
    /// How much of the answer has arrived, from 0 to 1.
    float Progress() const;
    /// A header of the answer, from the moment its body begins to arrive; none before.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    /// Raises `InvalidOperationError` until the request is done.
    const HttpResponse& Response() const;
    /// Blocks until the request is done. It needs no frames, and quitting ends the wait.
    const HttpResponse& Wait() const;

    /// Ends the request at once with an error, unless it is done.
    void Abort();

private:
    std::shared_ptr<WebTransfer> transfer;
};

}  // namespace Motor
