#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Motor {

class TransferLoop;
class WebTransfer;

/// Runs all web requests, on one thread that starts with the first of them. Any thread.
class WebClient {
public:
    struct Options {
        std::string CaFile;     ///< A certificate authority to trust beside the system's.
        int StallSeconds = 30;  ///< How long a connection may carry nothing.
    };

    static WebClient& Instance();

    WebClient();
    ~WebClient();

    /// Holds for the requests sent from now on.
    void Configure(Options newOptions);
    void Start(const std::shared_ptr<WebTransfer>& transfer);

    /// How many requests have been handed to the network.
    int RequestCount() const;

    /// Fails every request under way, and all later ones.
    void ReleaseThreads();

private:
    mutable std::mutex mutex;
    Options options;
    std::unique_ptr<TransferLoop> loop;
    int requestCount = 0;
    bool closed = false;
};

}  // namespace Motor
