/*
 * Finds out whether the internet can be reached by fetching a test file and comparing its body
 * with the expected one. `CheckNow` either answers from the stored result or queues the callback
 * and starts `Probe`, which waits for the download and passes the outcome to `Conclude`. The
 * `checking` flag keeps a second probe from starting, so callers that arrive meanwhile share the
 * one under way.
 */
#include "content/ReachabilityChecker.h"

#include "base/Services.h"
#include "base/text/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"

namespace Zarel::Util {
namespace {

const std::string& Setting(std::string_view name) {
    return Platform::Settings::Instance().Text(name);
}

/// Null if no host is set.
std::shared_ptr<Motor::WebRequest> DownloadTestFile() {
    const std::string& host = Setting("ReachabilityHost");
    if (host.empty())
        return nullptr;
    return Motor::WebRequest::Get(
        Base::Format("https://{0}/{1}/ConnectionTest.txt", host, Setting("ReachabilityBucket")));
}

}  // namespace

ReachabilityChecker& ReachabilityChecker::Instance() {
    return Base::Services::Get<ReachabilityChecker>();
}

void ReachabilityChecker::OnPublished() {
    Oskarn::Instance().OnResume += {this, &ReachabilityChecker::ResetReachability};
}

void ReachabilityChecker::CheckNow(Callback callback) {
    if (HasFreshAnswer()) {
        if (callback)
            callback(*IsReachable);
        return;
    }
    reachabilityDetermined += std::move(callback);
    if (!checking)
        ThreadingUtil::Instance().RunLater(Probe());
}

// Makes the last answer too old to count. If a probe is already running, no other starts, and its
// answer serves.
void ReachabilityChecker::ResetReachability() {
    lastChecked = Base::DateTime::MinValue();
    CheckNow();
}

// A "no" is kept as long as a "yes": an answer from 12:00:00 still counts at 12:02:00.
bool ReachabilityChecker::HasFreshAnswer() const {
    return !checking && IsReachable.has_value() && Base::DateTime::Now() - lastChecked <= CheckPeriod;
}

Base::Task ReachabilityChecker::Probe() {
    const auto download = DownloadTestFile();
    IsReachable.reset();
    checking = true;

    const double deadline = Motor::Time::RealTimeSinceStartup() + CheckTimeout;
    // Yields at least once even without a download, so callbacks never run inside the call that
    // started the probe.
    do
        co_yield Base::NextFrame{};
    while (download && !download->IsDone() && Motor::Time::RealTimeSinceStartup() < deadline);
    Conclude(download && download->IsDone() ? &download->Response() : nullptr);
}

void ReachabilityChecker::Conclude(const Motor::HttpResponse* response) {
    // The body must match exactly, so a login page served with a success status does not count as
    // a connection.
    const bool reachable = response && response->Succeeded() && response->Text() == Setting("ReachabilityExpectedBody");
    HeadersMangled = reachable && response->Headers.Find(TestInternetConnectivityHeaderKey) !=
                                      Setting("ReachabilityExpectedHeaderValue");
    IsReachable = reachable;
    lastChecked = Base::DateTime::Now();
    checking = false;

    // The queue is emptied and the state stored beforehand, so a callback may call `CheckNow`
    // again and get the new answer at once.
    for (const Callback& callback : std::exchange(reachabilityDetermined, {}).Handlers())
        Motor::Log::Guard([&] { callback(reachable); });
}

}  // namespace Zarel::Util
