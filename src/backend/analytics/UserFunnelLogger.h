#pragma once

#include "backend/analytics/EventParameters.h"
#include "base/Ref.h"

#include <deque>
#include <vector>

namespace Base {
class Services;
}

namespace Zarel::Analytics {

/// Sends the steps of a new user's first run, each at most once for an installation. File errors are only logged.
/// Main thread only.
class UserFunnelLogger : public Base::Trackable {
public:
    static constexpr std::string_view AppLaunchedEvent = "App Launched";
    static constexpr std::string_view FunnelFile = "sentFunnel.txt";
    static constexpr std::string_view CompleteToken = "--complete";

    /// The steps that are still to come. Iterating it gives their names.
    class UserFunnelOrder {
    public:
        /// None stands for an event with the step's name and nothing else.
        using Parameters = std::optional<EventParameters>;

        void Add(const std::string& name, Parameters parameters = {});
        bool ContainsKey(std::string_view name) const { return map.Contains(name); }
        /// A missing name raises `ArgumentError`.
        const Parameters& operator[](std::string_view name) const { return map.At(name); }
        /// An empty order raises `InvalidOperationError`.
        std::pair<std::string, Parameters> Dequeue();

        int Count() const { return static_cast<int>(order.size()); }
        auto begin() const { return order.begin(); }
        auto end() const { return order.end(); }

    private:
        std::deque<std::string> order;
        Base::OrderedMap<std::string, Parameters> map;
    };

    /// Once the funnel is complete it has forgotten what it sent, so from then on every launch is logged.
    static void AppLaunch();
    /// Also sends the steps that were activated while there was no order.
    static void SetUserFunnelOrder(UserFunnelOrder order);
    /// Sends the step, after those before it that were skipped: they are numbered in the parameter "automatic".
    static void ActivateFunnelEvent(const std::string& funnelEvent);
    static void ExitFunnel();

private:
    friend Base::Services;
    static UserFunnelLogger& Instance();
    void OnPublished();
    void OnAnalyticsInitialized();

    void Activate(const std::string& funnelEvent);
    void SendStepsUpTo(std::string_view funnelEvent);
    void SendEvent(std::string_view name, const EventParameters& parameters);
    bool WasSent(std::string_view name) const;
    void LoadSentEvents();
    void SaveSentEvents() const;

    std::optional<UserFunnelOrder> eventOrder;
    std::vector<std::string> unknownEvents;              ///< Activated before there was an order.
    std::optional<std::vector<std::string>> sentEvents;  ///< None until the file has been read.
    bool complete = false;
};

}  // namespace Zarel::Analytics
