/*
 * Keeps in plain fields what the code under test tells the plug-in and what it gets back, so the
 * test sets and reads them directly. Scheduling never leads to delivery or to a pending entry
 * here: the test fills those itself.
 */
#pragma once

#include "base/Errors.h"
#include "base/Services.h"
#include "platform/NotificationPlugin.h"

#include <deque>
#include <vector>

namespace Testing {

/// A notification plug-in that records what it is told, and answers what the test has put in.
class ScriptedNotifications final : public Platform::NotificationPlugin {
public:
    static ScriptedNotifications& Install() {
        return Base::Services::Emplace<Platform::NotificationPlugin, ScriptedNotifications>();
    }

    bool Missing = false;
    // An empty JSON list until the test changes it; nullopt stands for no answer at all.
    std::optional<std::string> Pending = "[]";
    std::deque<std::string> Delivered;
    std::vector<std::string> Scheduled;
    int Saves = 0;

    void Open() override {
        if (Missing)
            throw Base::InvalidOperationError("There is no such plug-in");
    }

    void ScheduleNotification(const std::string& json) override { Scheduled.push_back(json); }
    void CancelAll() override { Scheduled.clear(); }
    std::optional<std::string> GetPendingNotifications() override { return Pending; }
    void SavePendingNotifications() override { ++Saves; }

    std::optional<std::string> PopDeliveredNotification() override {
        // An empty queue gives nullopt, so a caller can pop until nothing comes back.
        if (Delivered.empty())
            return std::nullopt;
        std::string oldest = std::move(Delivered.front());
        Delivered.pop_front();
        return oldest;
    }
};

}  // namespace Testing
