#include "backend/session/OndrelTimer.h"

#include "backend/OndrelBehaviour.h"
#include "backend/session/OndrelClient.h"
#include "base/Services.h"
#include "foundation/threading/ThreadingUtil.h"

#include <atomic>

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::ThreadingUtil;

/// The cadence is the process's, not one timer's.
struct SessionCadence {
    std::atomic<float> Seconds = OndrelTimer::DefaultDelaySeconds;
};

}  // namespace

OndrelTimer::OndrelTimer(OndrelClient& client) : client(client), online(client.HasHost()) {}

OndrelTimer::~OndrelTimer() {
    const std::scoped_lock lock(lockObject);
    running = false;
    CancelReceipt();
    immediateExchange.Cancel();
    scheduledExchange.Cancel();
}

float OndrelTimer::NormalDelaySeconds() {
    return Base::Services::Get<SessionCadence>().Seconds;
}

bool OndrelTimer::OnMainThread(void (OndrelTimer::*operation)()) {
    ThreadingUtil& threads = ThreadingUtil::Instance();
    if (threads.IsMainThread())
        return true;
    threads.RunOnMotorMainThread(Base::Action(this, operation));
    return false;
}

void OndrelTimer::Start() {
    if (!OnMainThread(&OndrelTimer::Start))
        return;
    const std::scoped_lock lock(lockObject);
    running = true;
    // Whatever was under way or waiting is abandoned, so that only this chain goes on.
    CancelReceipt();
    scheduledExchange.Cancel();
    StartNow(ExchangeTimeout);
}

void OndrelTimer::Stop() {
    if (!OnMainThread(&OndrelTimer::Stop))
        return;
    const std::scoped_lock lock(lockObject);
    if (!running || pausedForTesting)
        return;
    running = false;
    // With no receipt a scheduled exchange is under way, and it is the last.
    if (runLaterReceipt) {
        CancelReceipt();
        StartNow(FinalExchangeTimeout);
    }
}

void OndrelTimer::Trigger() {
    if (!OnMainThread(&OndrelTimer::Trigger))
        return;
    const std::scoped_lock lock(lockObject);
    if (runLaterReceipt) {
        CancelReceipt();
        StartNow(ExchangeTimeout);
    }
}

bool OndrelTimer::IsRunning() const {
    const std::scoped_lock lock(lockObject);
    return running;
}

void OndrelTimer::ResumeForTesting() {
    pausedForTesting = false;
    const std::scoped_lock lock(lockObject);
    // What the receipt held is abandoned too, or two chains would go on.
    if (runLaterReceipt) {
        CancelReceipt();
        StartNow(ExchangeTimeout);
    }
}

void OndrelTimer::TestingSetNormalDelayAsSeconds(int seconds) {
    Base::Services::Get<SessionCadence>().Seconds = static_cast<float>(seconds);
    const std::scoped_lock lock(lockObject);
    CancelReceipt();
    ScheduleAfter(static_cast<float>(seconds));
}

bool OndrelTimer::ExchangeUnderWay() const {
    const std::scoped_lock lock(lockObject);
    return !immediateExchange.Done() || !scheduledExchange.Done();
}

bool OndrelTimer::UnitTestRunLaterReceiptIsNull() const {
    const std::scoped_lock lock(lockObject);
    return !runLaterReceipt;
}

Base::Task OndrelTimer::Send(float timeout, bool startedAtOnce) {
    if (!startedAtOnce) {
        const std::scoped_lock lock(lockObject);
        runLaterReceipt = {};
    }
    OndrelBehaviour::SubmitReferrerIfRecentlyReceived();
    const Base::Task exchange = client.Send(timeout);
    co_yield exchange;

    const std::scoped_lock lock(lockObject);
    if (running) {
        // The receipt may be this very exchange, which then ends with this step.
        CancelReceipt();
        ScheduleAfter(NormalDelaySeconds());
    }
}

void OndrelTimer::StartNow(float timeout) {
    if (!online)
        return;
    // The receipt is in place before the first step runs: an exchange that ends in that step schedules the next one,
    // whose receipt must not then be overwritten by this one's.
    const Base::Task exchange = ThreadingUtil::FlattenFrameTask(Send(timeout, true));
    runLaterReceipt = exchange;
    immediateExchange = exchange;
    ThreadingUtil::Instance().RunLater(exchange);
}

void OndrelTimer::ScheduleAfter(float seconds) {
    if (online)
        runLaterReceipt = ThreadingUtil::Instance().RunLater(Base::Action(this, &OndrelTimer::StartFromSchedule),
                                                             std::max(seconds, 0.0f));
}

void OndrelTimer::StartFromSchedule() {
    scheduledExchange = ThreadingUtil::FlattenFrameTask(Send(ExchangeTimeout, false));
    ThreadingUtil::Instance().RunLater(scheduledExchange);
}

void OndrelTimer::CancelReceipt() {
    std::exchange(runLaterReceipt, {}).Cancel();
}

}  // namespace Zarel::Ondrel
