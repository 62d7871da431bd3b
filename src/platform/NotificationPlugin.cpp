/*
 * Holds pending notifications as JSON values and stores those still to come in a file. Open reads
 * the list back; scheduling and cancelling change only memory, and nothing reaches the disk until
 * SavePendingNotifications is called. Open replaces the list in memory with the one it reads, so
 * it has to come first.
 */
#include "platform/NotificationPlugin.h"

#include "base/Limits.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/time/DateTime.h"
#include "engine/core/Application.h"
#include "engine/core/DamagedFiles.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform {
namespace {

class ScheduleFile final : public NotificationPlugin {
    using Json = nlohmann::json;

public:
    void Open() override {
        const auto contents = Base::ReadFileIfExists(path);
        if (!contents)
            return;
        Json file = Parse(Base::AsText(*contents));
        // The object check comes first because looking up a key in malformed text's result would
        // raise. A missing key gives null, which is neither the version nor an array, so it counts
        // as damage.
        if (file.is_object() && file["version"] == Version && file["pending"].is_array()) {
            pending = file["pending"];
        } else {
            Motor::Log::Warning("The schedule of notifications is damaged, and is set aside");
            Motor::SetAsideDamagedFile(path);
        }
    }

    void ScheduleNotification(const std::string& json) override {
        Json notification = Parse(json);
        // Kept, malformed text would be written out as a file that cannot be read back.
        if (notification.is_discarded())
            return Motor::Log::Warning("A notification that is not JSON was not scheduled");
        pending.push_back(std::move(notification));
    }
    void CancelAll() override { pending.clear(); }
    // Includes those whose time has passed since, as only the saved copy is filtered.
    std::optional<std::string> GetPendingNotifications() override { return pending.dump(); }
    std::optional<std::string> PopDeliveredNotification() override { return std::nullopt; }

    void SavePendingNotifications() override {
        Json file{{"version", Version}, {"pending", Json::array()}};
        std::ranges::copy_if(pending, std::back_inserter(file["pending"]), IsAhead);
        Base::WriteFileAtomically(path, file.dump() + '\n');
    }

private:
    static constexpr int Version = 1;

    /// Malformed text gives a value of no type. What nests too deeply is left out.
    static Json Parse(std::string_view text) {
        const auto shallow = [](int depth, Json::parse_event_t, const Json&) { return depth < Base::MaxNestingDepth; };
        return Json::parse(text, shallow, /*allow_exceptions=*/false);
    }

    static bool IsAhead(const Json& notification) {
        // Searching something that is not an object finds nothing, so such an entry is left out of
        // the file like one without a date. A fireDate equal to the present millisecond counts as
        // past.
        const auto fireDate = notification.find("fireDate");
        return fireDate != notification.end() && *fireDate > Base::DateTime::UtcNow().ToUnixMilliseconds();
    }

    const std::filesystem::path path = Motor::Application::Instance().Directories().Data / "notifications.json";
    Json pending = Json::array();
};

}  // namespace

NotificationPlugin& NotificationPlugin::Instance() {
    return Base::Services::Get<NotificationPlugin>();
}

std::unique_ptr<NotificationPlugin> NotificationPlugin::CreateDefault() {
    return std::make_unique<ScheduleFile>();
}

}  // namespace Platform
