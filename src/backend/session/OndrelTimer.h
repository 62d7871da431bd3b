#pragma once

#include "base/Ref.h"
#include "base/Task.h"

#include <mutex>

namespace Zarel::Ondrel {

class OndrelClient;

/// When the session exchange runs: at once on `Start`, then `NormalDelaySeconds` after each exchange has ended while
/// the timer runs, once more with a short time-out on `Stop`, and at once on `Trigger`. There is at most one chain of
/// exchanges: whatever starts one abandons the exchange or the wait that was in place. A client without a host is
/// never started, so nothing is scheduled and no socket is opened.
///
/// Main thread; from any other, a call takes effect in the dispatcher's next pump. The timer must outlive nothing that
/// it started: its end abandons them.
class OndrelTimer : public Base::Trackable {
public:
    using Lock = std::recursive_mutex;

    static constexpr float DefaultDelaySeconds = 300;
    static constexpr float ExchangeTimeout = 15;
    static constexpr float FinalExchangeTimeout = 5;

    /// The client must outlive the timer.
    explicit OndrelTimer(OndrelClient& client);
    ~OndrelTimer();
    OndrelTimer(const OndrelTimer&) = delete;
    OndrelTimer& operator=(const OndrelTimer&) = delete;

    /// Sends at once, abandoning what was under way or waiting, and keeps the cadence from now on.
    void Start();
    /// Ends the cadence with one last exchange, unless a scheduled one is under way, which is then the last.
    void Stop();
    /// Sends at once, unless a scheduled exchange is under way. It does not look at whether the timer runs.
    void Trigger();
    bool IsRunning() const;
    /// Whether an exchange has started and not yet ended: what a quitting app may wait for, at most as long as the
    /// final exchange's time-out. Main thread.
    bool ExchangeUnderWay() const;

    /// The pause between the end of one exchange and the start of the next, for the whole process.
    static float NormalDelaySeconds();

    /// While paused for testing, `Stop` does nothing.
    void PauseForTesting() { pausedForTesting = true; }
    void ResumeForTesting();
    /// Sets the delay for every later schedule and schedules the next exchange after it.
    void TestingSetNormalDelayAsSeconds(int seconds);
    bool UnitTestRunLaterReceiptIsNull() const;
    Lock& UnitTestGetLockObject() const { return lockObject; }

private:
    /// One exchange, then the next schedule if the timer still runs.
    Base::Task Send(float timeout, bool startedAtOnce);
    /// Under the lock. What `runLaterReceipt` held before is the caller's to cancel.
    void StartNow(float timeout);
    void ScheduleAfter(float seconds);
    void StartFromSchedule();
    void CancelReceipt();
    /// False once it has been handed to the main thread.
    bool OnMainThread(void (OndrelTimer::*operation)());

    OndrelClient& client;
    const bool online;
    bool running = false;
    bool pausedForTesting = false;
    mutable Lock lockObject;
    /// The exchange started at once (also once it has ended), or the wait for the next one; none while an exchange
    /// that the schedule started is under way.
    Base::Task runLaterReceipt;
    /// The exchange started at once last.
    Base::Task immediateExchange;
    /// The exchange that the schedule started last, which only the timer's end abandons.
    Base::Task scheduledExchange;
};

}  // namespace Zarel::Ondrel
