/*
 * Keeps the schedule of reminders as a JSON array and writes it to a file in the background. Send
 * and CancelAllScheduled only change the array and mark it as changed; Flush writes a marked array
 * whole at the end of a frame, on a pause change or on quitting.
 */
#include "platform/NotificationPackage.h"

#include "base/Services.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FilesInBackground.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

/// Writes once a frame at most, since a schedule is replaced one notification at a time.
class ReminderFile final : public NotificationPackage, Motor::FrameSystem {
public:
    ReminderFile() { Motor::Engine::Instance().Add(*this); }

    // What is never shown needs no channel and no permission, and is never delivered.
    void Initialize(const NotificationChannel& /*channel*/) override {}
    void RequestPermission() override {}
    void CancelAllDelivered() override {}

    void Send(const ChannelNotification& notification, const std::string& channelId) override {
        scheduled.push_back({{"channel", channelId},
                             {"title", notification.Title},
                             {"text", notification.Text},
                             {"icon", notification.SmallIcon},
                             {"time", notification.FireTime.ToString("s")}});
        changed = true;
    }

    void CancelAllScheduled() override {
        scheduled.clear();
        changed = true;
    }

private:
    void EndFrame() override { Flush(); }
    void OnPause(bool /*paused*/) override { Flush(); }
    void OnQuit() override { Flush(); }

    void Flush() {
        // Clears the mark as it reads it, so a frame without changes writes nothing. Cancelling
        // everything and sending five reminders in one frame gives one write with those five.
        if (!std::exchange(changed, false))
            return;
        const nlohmann::ordered_json document{{"version", 1}, {"scheduled", scheduled}};
        Motor::ReplaceFileInBackground(Motor::Application::Instance().Directories().Data / FileName, document.dump(2));
    }

    // Starts empty and is not read from the file, so the first write replaces what an earlier run
    // left. Being an array from the start, it is written as [] when empty, not as null.
    nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
    bool changed = false;
};

}  // namespace

NotificationPackage& NotificationPackage::Instance() {
    return Base::Services::Get<NotificationPackage>();
}

std::unique_ptr<NotificationPackage> NotificationPackage::CreateDefault() {
    return std::make_unique<ReminderFile>();
}

}  // namespace Platform
