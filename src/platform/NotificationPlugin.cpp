#include "platform/NotificationPlugin.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/time/DateTime.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Json.h"

#include <algorithm>

namespace Platform {
namespace {

class ScheduleFile final : public NotificationPlugin {
public:
    void Open() override {
        const auto contents = Base::ReadFileIfExists(path);
        if (!contents)
            return;
        try {
            pending = ReadPending(Motor::ParseJson(Base::AsText(*contents)));
        } catch (const Base::FormatError& error) {
            Motor::Log::Warning("The schedule of notifications is damaged. " + Base::ErrorText(error));
            Base::SetAsideDamagedFile(path);
        }
    }

    void ScheduleNotification(const std::string& json) override { pending.push_back(Motor::ParseJson(json)); }
    void CancelAll() override { pending.clear(); }
    std::optional<std::string> GetPendingNotifications() override { return pending.dump(); }
    std::optional<std::string> PopDeliveredNotification() override { return std::nullopt; }

    void SavePendingNotifications() override {
        Motor::Json file{{"version", Version}, {"pending", Motor::Json::array()}};
        std::ranges::copy_if(pending, std::back_inserter(file["pending"]), IsAhead);
        Base::WriteFileAtomically(path, file.dump() + '\n');
    }

private:
    static constexpr int Version = 1;

    static Motor::Json ReadPending(Motor::Json file) {
        if (!file.is_object() || file["version"] != Version || !file["pending"].is_array())
            throw Base::FormatError("Its version or its list is missing");
        return file["pending"];
    }

    static bool IsAhead(const Motor::Json& notification) {
        const auto fireDate = notification.find("fireDate");
        return fireDate != notification.end() && *fireDate > Base::DateTime::UtcNow().ToUnixMilliseconds();
    }

    const std::filesystem::path path = Motor::Application::Instance().Directories().Data / "notifications.json";
    Motor::Json pending = Motor::Json::array();
};

}  // namespace

NotificationPlugin& NotificationPlugin::Instance() {
    return Base::Services::Get<NotificationPlugin>();
}

std::unique_ptr<NotificationPlugin> NotificationPlugin::CreateDefault() {
    return std::make_unique<ScheduleFile>();
}

}  // namespace Platform
