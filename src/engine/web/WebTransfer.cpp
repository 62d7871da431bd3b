#include "engine/web/WebTransfer.h"

namespace Motor {

void WebTransfer::Finish(HttpResponse outcome) {
    const std::scoped_lock lock(mutex);
    if (done)
        return;
    response = std::move(outcome);
    done = true;
    finished.notify_all();
}

const HttpResponse& WebTransfer::Wait() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return IsDone(); });
    return response;
}

}  // namespace Motor
