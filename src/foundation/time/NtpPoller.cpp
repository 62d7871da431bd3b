/*
 * Runs a chain of time queries in which each answer schedules the next one on a background thread.
 * A successful answer is first recorded as a source of the time manager; its quality and the
 * failures so far then set the delay. `running` stays true through the delays as well as the
 * queries, so there is one chain at a time, and a stop is noticed only when the chain next passes
 * through `Query` or an answer.
 */
#include "foundation/time/NtpPoller.h"

#include "base/Arithmetic.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeManager.h"
#include "platform/Settings.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace Zarel::Util {
namespace {

using Corvane::Components::SNTPClient;
using Corvane::Components::SNTP::Stratum;

// In seconds, as `RunOnBackgroundThread` takes them. `IntervalIndex` picks the starting entry and
// each failure moves one further.
constexpr std::array<float, 7> NtpUpdateIntervals{60, 120, 180, 360, 720, 1440, 2880};

/// The answers are consistent once this many offsets, after a first one, lie within that many seconds of each other.
constexpr std::size_t ComparedOffsets = 4;
constexpr float ConsistentSpread = 0.2f;

int IntervalIndex(Stratum stratum, bool consistent) {
    if (stratum == Stratum::Primary)
        return consistent ? 4 : 3;
    if (stratum == Stratum::Secondary)
        return consistent ? 3 : 2;
    return consistent ? 2 : 0;
}

}  // namespace

void NtpPoller::Start() {
    const std::scoped_lock lock(mutex);
    stopRequested = false;
    // If a stop was requested but not yet noticed, clearing the flag above is enough to let the
    // old chain go on.
    if (running)
        return;
    if (!client) {
        const Platform::Settings& settings = Platform::Settings::Instance();
        client = std::make_shared<SNTPClient>(settings.Texts("TimeServers"),
                                              Base::Narrow<std::uint16_t>(settings.Integer("TimeServerPort")));
        client->QueryServerCompleted += {this, &NtpPoller::NtpTimeUpdated};
    }
    Query();
}

void NtpPoller::Stop() {
    const std::scoped_lock lock(mutex);
    stopRequested = true;
}

void NtpPoller::Close() {
    const std::scoped_lock lock(mutex);
    stopRequested = true;
    if (client)
        client->Close();
}

void NtpPoller::Query() {
    const std::scoped_lock lock(mutex);
    // A stopped poller sends nothing. Either way a false result ends the chain, and a later
    // `Start` can begin a new one.
    running = !stopRequested && client->QueryServerAsync();
}

void NtpPoller::NtpTimeUpdated(SNTPClient& /*sender*/, Answer& answer) {
    const std::scoped_lock lock(mutex);
    if (stopRequested) {
        running = false;
        return;
    }
    if (answer.Succeeded)
        Record(answer.Data->LocalClockOffset());
    else
        recentOffsets.clear();

    // A secondary server with inconsistent offsets and no failures gives 2, so 180 s. Without
    // data, 3 failures give 360 s, and 7 run past the table: the server is skipped and the delay
    // is back to 60 s.
    const int index = (answer.Data ? IntervalIndex(answer.Data->Stratum(), Consistent()) : 0) + answer.FailureCount;
    answer.SkipServer = index >= std::ssize(NtpUpdateIntervals);
    const float delay = NtpUpdateIntervals[answer.SkipServer ? 0 : static_cast<std::size_t>(index)];
    ThreadingUtil::Instance().RunOnBackgroundThread({this, &NtpPoller::Query}, delay);
}

void NtpPoller::Record(double offsetSeconds) {
    recentOffsets.push_back(static_cast<float>(offsetSeconds));
    if (recentOffsets.size() > ComparedOffsets + 1)
        recentOffsets.pop_front();

    // An offset of 1.5 s adds 1500 ms to the device's time. The sum is stored with the uptime read
    // at the same moment, so later changes to the device's clock don't shift it.
    const std::int64_t now = TimeManager::CurrentTimeMillis() + Base::Truncate<std::int64_t>(offsetSeconds * 1000);
    manager.SetReceivedTimestampFromServer(now, TimeManager::GetElapsedRealtime(), TimeManager::SourceNTP);
}

bool NtpPoller::Consistent() const {
    if (recentOffsets.size() <= ComparedOffsets)
        return false;
    // With five offsets kept, the oldest is left out and the other four are compared.
    const auto [lowest, highest] = std::ranges::minmax(recentOffsets | std::views::drop(1));
    return highest - lowest <= ConsistentSpread;
}

}  // namespace Zarel::Util
