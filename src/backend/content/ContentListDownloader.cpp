/*
 * Does the file and bundle work of content lists that does not depend on the record type. `Read`
 * and `Write` catch standard exceptions and log them, so a list carries on when its file fails.
 * `EvictDropped` takes plain pointers into both lists, so the records of both must stay alive
 * until it returns.
 */
#include "backend/content/ContentListDownloader.h"

#include "backend/content/RemoteBundleManager.h"
#include "base/io/Files.h"
#include "engine/core/Log.h"
#include "foundation/system/SaveUtil.h"

#include <unordered_set>

namespace Zarel::Ondrel::ContentListFile {

using ::Zarel::Util::JSONObject;
using ::Zarel::Util::RemoteBundleManager;
using ::Zarel::Util::RemoteContentToken;

std::optional<JSONObject> Read(const std::filesystem::path& path) {
    std::optional<Base::Bytes> bytes;
    try {
        bytes = Base::ReadFileIfExists(path);
    } catch (const std::exception& failure) {
        Motor::Log::Error("Could not read " + path.filename().string() + ": " + failure.what());
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    return JSONObject::Parse(Base::AsText(*bytes)).value_or(JSONObject());
}

void Write(const std::filesystem::path& path, const JSONObject& file) {
    try {
        std::filesystem::create_directories(path.parent_path());
        ::Zarel::Util::SaveUtil::WriteAllBytes(path, Base::ToBytes(file.ToString()));
    } catch (const std::exception& failure) {
        Motor::Log::Error("Could not write " + path.filename().string() + ": " + failure.what());
    }
}

void EvictDropped(const std::vector<const ContentListItem*>& current,
                  const std::vector<const ContentListItem*>& fresh) {
    RemoteBundleManager& manager = RemoteBundleManager::Instance();
    std::unordered_set<RemoteContentToken> dropped;
    // The old tokens are gathered first and those of the new list taken out before anything is
    // deleted, so a bundle that both lists share survives. With old tokens A and B and new tokens
    // B and C, only A is deleted.
    for (const ContentListItem* record : current)
        if (const auto token = manager.GetTokenForContent(record->RCI))
            dropped.insert(*token);
    for (const ContentListItem* record : fresh)
        if (const auto token = manager.GetTokenForContent(record->RCI))
            dropped.erase(*token);
    for (const RemoteContentToken& token : dropped)
        manager.Delete(token, false);

    for (const ContentListItem* record : fresh) {
        // Both the `ID` and the `RCI` must match: a record that kept its id but now names other
        // content is not marked as used.
        const auto kept =
            std::ranges::find_if(current, [record](const ContentListItem* old) { return old->ID == record->ID; });
        if (kept != current.end() && (*kept)->RCI == record->RCI)
            manager.Use((*kept)->RCI);
    }
}

void LogRejected(const std::string& error) {
    Motor::Log::Error("Error parsing conditional content: " + error);
}

}  // namespace Zarel::Ondrel::ContentListFile
