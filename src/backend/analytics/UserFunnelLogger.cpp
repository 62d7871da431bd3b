/*
 * Reports a new user's steps in a fixed order and remembers on disk which were sent. Steps
 * activated before the order is set wait in a list. After that, an activation takes steps off the
 * front of the order until the named one has been sent, and then saves the names. The funnel ends
 * when the order runs out or `ExitFunnel` is called; from then on activations do nothing. The list
 * of sent names must be loaded before a step is looked up or sent.
 */
#include "backend/analytics/UserFunnelLogger.h"

#include "backend/analytics/AnalyticsManager.h"
#include "base/Services.h"
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "engine/core/FilesInBackground.h"
#include "engine/core/Log.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"

#include <algorithm>

namespace Zarel::Analytics {
namespace {

std::filesystem::path FunnelPath() {
    return Util::ApplicationUtils::PersistentDataPath() / UserFunnelLogger::FunnelFile;
}

/// A line ends at a line feed, a carriage return or both; an empty line between two others counts.
std::vector<std::string> LinesOf(std::string_view text) {
    // The pair is replaced first, so that it counts as one line end: "A\r\nB" becomes "A\nB",
    // while the other order of steps would give "A\n\nB".
    std::string lines = Base::Replace(Base::Replace(text, "\r\n", "\n"), "\r", "\n");
    if (lines.ends_with('\n'))
        lines.pop_back();
    return text.empty() ? std::vector<std::string>() : Base::Split(lines, '\n');
}

// MotorFacebook is 1 | 4 = 5, without the bit 8, so `FirebaseAnalytics` passes over an event built
// here.
EventParameters DefaultParameters(std::string_view name) {
    return {AnalyticsTarget::MotorFacebook, name};
}

}  // namespace

// The deque holds the sequence and the map the parameters. They have to change together, since
// `Dequeue` looks up in the map the name it takes off the front.
void UserFunnelLogger::UserFunnelOrder::Add(const std::string& name, Parameters parameters) {
    order.push_back(name);
    map.Set(name, std::move(parameters));
}

auto UserFunnelLogger::UserFunnelOrder::Dequeue() -> std::pair<std::string, Parameters> {
    if (order.empty())
        throw Base::InvalidOperationError("The funnel has no steps left");
    std::string name = std::move(order.front());
    order.pop_front();
    Parameters parameters = std::move(map[name]);
    map.Remove(name);
    return {std::move(name), std::move(parameters)};
}

void UserFunnelLogger::AppLaunch() {
    UserFunnelLogger& funnel = Instance();
    // `SendEvent` searches and extends the list of sent names, so the list has to exist first.
    funnel.LoadSentEvents();
    funnel.SendEvent(AppLaunchedEvent, DefaultParameters(AppLaunchedEvent));
    funnel.SaveSentEvents();
}

void UserFunnelLogger::SetUserFunnelOrder(UserFunnelOrder order) {
    UserFunnelLogger& funnel = Instance();
    funnel.eventOrder = std::move(order);
    funnel.LoadSentEvents();
    // The order is already set and the waiting list is emptied before the replay, so `Activate`
    // handles each name instead of queueing it again. If the funnel is complete, the waiting names
    // are dropped.
    const std::vector<std::string> queued = std::exchange(funnel.unknownEvents, {});
    if (funnel.complete || queued.empty())
        return;
    Motor::Log::Info("Sending previously queued funnel events");
    std::ranges::for_each(queued, ActivateFunnelEvent);
}

void UserFunnelLogger::ActivateFunnelEvent(const std::string& funnelEvent) {
    Motor::Log::Guard([&] { Instance().Activate(funnelEvent); });
}

void UserFunnelLogger::ExitFunnel() {
    constexpr std::string_view Exited = "New User Flow Exited";
    UserFunnelLogger& funnel = Instance();
    funnel.LoadSentEvents();
    // Loading assigns `complete` from the file, so the flag may only be set after it. A funnel
    // that had already ended sends no exit event.
    if (std::exchange(funnel.complete, true))
        return;
    funnel.SendEvent(Exited, DefaultParameters(Exited));
    funnel.SaveSentEvents();
}

UserFunnelLogger& UserFunnelLogger::Instance() {
    return Base::Services::Get<UserFunnelLogger>();
}

void UserFunnelLogger::OnPublished() {
    // `SaveSentEvents` writes nothing while analytics is uninitialized; this observer makes up for
    // it once, when the back end is set.
    if (AnalyticsManager::GetState() == AnalyticsState::Uninitialized)
        Util::NotificationCenter::DefaultCenter().AddObserver(
            this, &UserFunnelLogger::OnAnalyticsInitialized, AnalyticsManager::AnalyticsManagerInitializedNotification);
}

void UserFunnelLogger::OnAnalyticsInitialized() {
    Util::NotificationCenter::DefaultCenter().RemoveObserver(this);
    SaveSentEvents();
}

void UserFunnelLogger::Activate(const std::string& funnelEvent) {
    if (complete)
        return;
    if (!eventOrder)
        return unknownEvents.push_back(funnelEvent);
    // The sent names are loaded by now, because `SetUserFunnelOrder` loads them whenever it sets
    // an order.
    if (WasSent(funnelEvent))
        return;
    if (!eventOrder->ContainsKey(funnelEvent))
        return Motor::Log::Warning("Tried to log invalid event " + funnelEvent + " during funnel");
    SendStepsUpTo(funnelEvent);
    // Activating the last step empties the order, so the save that follows writes only the token.
    complete = eventOrder->Count() == 0;
    SaveSentEvents();
}

// The step must be in the order and not yet sent, as `Activate` checks; otherwise the loop would
// empty the order and `Dequeue` would raise. With the order A, B, C and nothing sent, activating C
// sends A with "automatic" 1, B with 2, and C without it. A step sent in an earlier run is taken
// off without using up a number.
void UserFunnelLogger::SendStepsUpTo(std::string_view funnelEvent) {
    for (int skipped = 0; !WasSent(funnelEvent);) {
        const auto [name, parameters] = eventOrder->Dequeue();
        if (WasSent(name))
            continue;
        EventParameters event = parameters.value_or(DefaultParameters(name));
        // A step's own parameters must not contain "automatic", since `Add` raises an error for a
        // key that is already there.
        if (name != funnelEvent)
            event.Add("automatic", ++skipped);
        SendEvent(name, event);
    }
}

void UserFunnelLogger::SendEvent(std::string_view name, const EventParameters& parameters) {
    if (WasSent(name))
        return;
    // The name is noted before the event is logged, so a back end that raises an error does not
    // cause a second try in this run.
    sentEvents->emplace_back(name);
    AnalyticsManager::LogEvent(parameters);
}

bool UserFunnelLogger::WasSent(std::string_view name) const {
    return std::ranges::find(*sentEvents, name) != sentEvents->end();
}

void UserFunnelLogger::LoadSentEvents() {
    if (sentEvents)
        return;
    // The empty list comes first: if reading fails, the list still exists and the file is not read
    // again.
    sentEvents.emplace();
    Motor::Log::Guard([this] {
        // Saves run in the background, so pending ones have to finish before the file is read.
        Base::BackgroundWrites::AwaitAll();
        if (const auto contents = Base::ReadFileIfExists(FunnelPath()))
            sentEvents = LinesOf(Base::AsText(*contents));
    });
    // The token counts only as the file's single line, which is how `SaveSentEvents` writes it.
    complete = sentEvents->size() == 1 && sentEvents->front() == CompleteToken;
}

void UserFunnelLogger::SaveSentEvents() const {
    if (!sentEvents || AnalyticsManager::GetState() == AnalyticsState::Uninitialized)
        return;
    const std::string lines = Base::Join(*sentEvents, "", [](const std::string& name) { return name + '\n'; });
    Motor::Log::Guard([&] { Motor::ReplaceFileInBackground(FunnelPath(), complete ? CompleteToken : lines); });
}

}  // namespace Zarel::Analytics
