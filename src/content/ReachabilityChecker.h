#pragma once

#include "base/Event.h"
#include "base/Task.h"
#include "base/time/DateTime.h"

#include <optional>

namespace Motor {
struct HttpResponse;
}

namespace Zarel::Util {

/// Tells a working internet connection from a captive portal or a meddling proxy, by downloading a small file whose
/// contents the settings know. Without a host in the settings the answer is always no. Main thread only.
class ReachabilityChecker : public Base::Trackable {
public:
    using Callback = Base::Delegate<void(bool reachable)>;

    static constexpr char TestInternetConnectivityHeaderKey[] = "x-amz-meta-test-header";
    static constexpr Base::TimeSpan CheckPeriod{2 * Base::TimeSpan::TicksPerMinute};
    static constexpr float CheckTimeout = 15;  ///< Seconds of real time.

    static ReachabilityChecker& Instance();

    std::optional<bool> IsReachable;     ///< None before the first answer and while a probe runs.
    std::optional<bool> HeadersMangled;  ///< The file arrived, but without its header.

    /// Answers at once while the last answer is fresh, and otherwise in a later frame, when a probe has ended.
    void CheckNow(Callback callback = {});
    /// Probes again however fresh the answer is, as every return to the foreground does.
    void ResetReachability();

    void OnPublished();

private:
    bool HasFreshAnswer() const;
    Base::Task Probe();
    void Conclude(const Motor::HttpResponse* response);

    bool checking = false;
    Base::DateTime lastChecked = Base::DateTime::MinValue();
    Base::Event<bool> reachabilityDetermined;
};

}  // namespace Zarel::Util
