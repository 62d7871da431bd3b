#pragma once

#include "foundation/time/sntp/SNTPClient.h"

#include <deque>
#include <memory>
#include <mutex>

namespace Zarel::Util {

class TimeManager;

/// Keeps the network time source up to date. The better and steadier a server's answers, the more rarely it is asked;
/// one that keeps failing is asked ever more rarely and then given up for the next. Any thread.
class NtpPoller {
public:
    explicit NtpPoller(TimeManager& manager) : manager(manager) {}

    void Start();
    /// Takes effect at the next answer or query, unless `Start` is called first.
    void Stop();
    /// Stops for good, and frees the thread that waits for an answer.
    void Close();

private:
    using Answer = Corvane::Components::QueryServerCompletedEventArgs;

    void Query();
    void NtpTimeUpdated(Corvane::Components::SNTPClient& sender, Answer& answer);
    void Record(double offsetSeconds);
    bool Consistent() const;

    TimeManager& manager;

    /// Recursive, because the observers of a new time may stop the poller that is announcing it.
    std::recursive_mutex mutex;
    std::shared_ptr<Corvane::Components::SNTPClient> client;
    bool running = false;
    bool stopRequested = false;
    std::deque<float> recentOffsets;  ///< Of the latest successes in a row, oldest first.
};

}  // namespace Zarel::Util
