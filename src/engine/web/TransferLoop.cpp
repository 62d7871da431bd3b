/*
 * Drives libcurl's multi handle on one thread. Add queues an exchange under the mutex and wakes
 * the loop; Run takes the queue, performs the transfers, completes the finished ones, drops those
 * that are over and sleeps until there is more to do.
 */
#include "engine/web/TransferLoop.h"

#include <algorithm>
#include <utility>

namespace Motor {

namespace {

/// Nobody wakes the loop for an abandoned request, so it looks for them this often.
constexpr int BusyWaitMilliseconds = 250;
// One hour; Add and the destructor cut it short with a wake-up.
constexpr int IdleWaitMilliseconds = 3'600'000;

}  // namespace

TransferLoop::TransferLoop() : curl(CurlLibrary::Get()) {
    curl.GlobalInit(CURL_GLOBAL_DEFAULT);
    multi = curl.MultiInit();
    thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

TransferLoop::~TransferLoop() {
    // The stop must be requested before the wake-up, or the loop could go back to sleep. Run's own
    // exchanges are destroyed by the time the join returns, so once the queue is cleared no easy
    // handle is left in the multi handle.
    thread.request_stop();
    curl.MultiWakeUp(multi);
    thread.join();
    arrivals.clear();
    curl.MultiCleanup(multi);
    curl.GlobalCleanup();
}

void TransferLoop::Add(std::shared_ptr<WebTransfer> transfer, const WebClient::Options& options) {
    const std::scoped_lock lock(mutex);
    arrivals.push_back(std::make_unique<CurlExchange>(std::move(transfer), options));
    curl.MultiWakeUp(multi);
}

void TransferLoop::Run(const std::stop_token& stop) {
    Exchanges running;
    while (!stop.stop_requested()) {
        for (auto& arrival : TakeArrivals())
            running.emplace_back(std::move(arrival))->Begin(multi);
        int active = 0;
        curl.MultiPerform(multi, &active);
        CompleteFinished(running);
        std::erase_if(running, [](const auto& exchange) { return exchange->IsOver(); });
        // A wake-up sent before this call isn't lost: libcurl makes the next poll return at once.
        curl.MultiPoll(multi, nullptr, 0, running.empty() ? IdleWaitMilliseconds : BusyWaitMilliseconds, nullptr);
    }
}

TransferLoop::Exchanges TransferLoop::TakeArrivals() {
    const std::scoped_lock lock(mutex);
    return std::exchange(arrivals, {});
}

void TransferLoop::CompleteFinished(const Exchanges& running) {
    int left = 0;
    // A message is valid only until its handle is removed, so exchanges are erased later, in Run.
    while (const CURLMsg* message = curl.MultiInfoRead(multi, &left)) {
        const auto found = std::ranges::find(running, message->easy_handle, &CurlExchange::Handle);
        if (message->msg == CURLMSG_DONE && found != running.end())
            (*found)->Complete(message->data.result);
    }
}

}  // namespace Motor
