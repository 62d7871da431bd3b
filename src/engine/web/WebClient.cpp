/*
 * Guards one lazily created network loop with a mutex, under which requests are started, counted
 * and, after closing, refused.
 */
#include "engine/web/WebClient.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "engine/web/TransferLoop.h"
#include "engine/web/WebTransfer.h"

namespace Motor {

WebClient& WebClient::Instance() {
    return Base::Services::Get<WebClient>();
}

WebClient::WebClient() = default;
WebClient::~WebClient() = default;

void WebClient::Configure(Options newOptions) {
    const std::scoped_lock lock(mutex);
    options = std::move(newOptions);
}

void WebClient::Start(const std::shared_ptr<WebTransfer>& transfer) {
    const std::scoped_lock lock(mutex);
    if (closed)
        return transfer->Fail("The application is quitting");
    if (!loop) {
        try {
            // A failure leaves `loop` null, so the next request tries again.
            loop = std::make_unique<TransferLoop>();
        } catch (const Base::IOError& error) {
            return transfer->Fail(error.what());
        }
    }
    ++requestCount;
    loop->Add(transfer, options);
}

int WebClient::RequestCount() const {
    const std::scoped_lock lock(mutex);
    return requestCount;
}

void WebClient::ReleaseThreads() {
    const std::scoped_lock lock(mutex);
    // Set under the same lock as the reset, so a waiting Start fails instead of creating another
    // loop. The network thread doesn't take this mutex, so it can be joined here.
    closed = true;
    loop.reset();
}

}  // namespace Motor
