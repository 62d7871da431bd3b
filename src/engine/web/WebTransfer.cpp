/*
 * Hands one outcome from whichever thread settles the transfer first to those that wait for it.
 */
#include "engine/web/WebTransfer.h"

namespace Motor {

void WebTransfer::Finish(HttpResponse outcome) {
    const std::scoped_lock lock(mutex);
    if (done)
        return;
    // Stored before `done` is set, because IsDone reads the flag without the lock.
    response = std::move(outcome);
    done = true;
    finished.notify_all();
}

const HttpResponse& WebTransfer::Wait() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return IsDone(); });
    // The reference may be used after the lock is released, as the response doesn't change once
    // done.
    return response;
}

void WebTransfer::ShareHeaders(HttpHeaders headers) {
    const std::scoped_lock lock(mutex);
    sharedHeaders = std::move(headers);
}

std::optional<std::string> WebTransfer::Header(std::string_view name) {
    const std::scoped_lock lock(mutex);
    return (done ? response.Headers : sharedHeaders).Find(name);
}

}  // namespace Motor
