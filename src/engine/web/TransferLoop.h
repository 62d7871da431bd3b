/*
 * Declares the loop that takes exchanges from the sending threads to the one thread that runs
 * them.
 */
#pragma once

#include "engine/web/CurlExchange.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Motor {

/// The network thread. Destroying it fails the transfers that are left.
class TransferLoop {
public:
    TransferLoop();
    ~TransferLoop();
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    void Add(std::shared_ptr<WebTransfer> transfer, const WebClient::Options& options);

private:
    using Exchanges = std::vector<std::unique_ptr<CurlExchange>>;

    void Run(const std::stop_token& stop);
    Exchanges TakeArrivals();
    void CompleteFinished(const Exchanges& running);

    const CurlLibrary& curl;
    // While the network thread runs, other threads use this for wake-ups only.
    CURLM* multi = nullptr;
    // Guards `arrivals`.
    std::mutex mutex;
    Exchanges arrivals;
    // Started last, since Run uses `multi` from its first round.
    std::jthread thread;
};

}  // namespace Motor
