#pragma once

#include "engine/web/Http.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Motor {

/// What a request's owner and the network thread share.
class WebTransfer {
public:
    explicit WebTransfer(HttpRequest request) : Request(std::move(request)) {}

    const HttpRequest Request;
    std::atomic<float> Progress = 0;

    /// The first outcome holds.
    void Finish(HttpResponse outcome);
    void Fail(std::string error) { Finish({.Error = std::move(error)}); }

    bool IsDone() const { return done; }
    /// Blocks until there is an outcome.
    const HttpResponse& Wait();

    /// The network thread shares the final answer's headers as its body begins to arrive.
    void ShareHeaders(HttpHeaders headers);
    /// A header of the answer once shared or done; none before.
    std::optional<std::string> Header(std::string_view name);

private:
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<bool> done = false;
    HttpResponse response;
    HttpHeaders sharedHeaders;
};

}  // namespace Motor
