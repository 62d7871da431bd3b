/*
 * Saves, loads and deletes the game and the statistics as object graphs in files. Loading runs
 * through Load, Deserialize and DeserializeFromStream, saving through Serialize, and deletion
 * through Change. Writes finish on a background thread, so DataExists and Deserialize wait for
 * them before they look at the disk.
 */
#include "game/records/PersistentData.h"

#include "base/Errors.h"
#include "base/ObjectGraph.h"
#include "base/Reflection.h"
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "engine/core/FilesInBackground.h"
#include "engine/core/Log.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/system/StreamUtil.h"
#include "game/records/SavedGameCheck.h"
#include "game/records/Stats.h"
#include "game/rules/HeartsGame.h"

#include <fmt/core.h>

namespace PersistentData {
namespace {

void LogUnreadable(std::string_view fileName, const std::exception& error) {
    Motor::Log::Error(fmt::format("Error while loading {}: {}", fileName, Base::ErrorText(error)));
}

/// Makes the change on the thread of background writes. A failure is logged.
Written Change(std::function<void()> change) {
    return Base::BackgroundWrites::Instance().Post([change = std::move(change)] { Motor::Log::Guard(change); });
}

/// Null if the file is missing or unreadable.
template <class T>
std::shared_ptr<T> Load(std::string_view fileName) {
    // Asked first because opening a missing file in Deserialize would raise instead of giving
    // null.
    if (!DataExists(fileName))
        return nullptr;
    return Base::Variant(Deserialize(fileName, Base::TypeOf<T>())).To<std::shared_ptr<T>>();
}

}  // namespace

bool HasSaveGame() {
    return DataExists(GameFileName);
}

std::shared_ptr<HeartsGame> LoadGame() {
    const std::shared_ptr<HeartsGame> game = Load<HeartsGame>(GameFileName);
    // A file can parse and still hold impossible values, such as a turn that does not fit the
    // trick. That FormatError ends here as null, while a failure to open the file passes on to the
    // caller.
    try {
        if (game)
            CheckSavedGame(*game);
        return game;
    } catch (const Base::FormatError& error) {
        LogUnreadable(GameFileName, error);
        return nullptr;
    }
}

Written SaveGame(const HeartsGame& game) {
    return Serialize(Base::ToVariant(game), GameFileName);
}

Written DeleteSaveGame() {
    return Change([file = GetFilePath(GameFileName)] { Base::DeleteFile(file); });
}

bool HasSavedStats() {
    return DataExists(StatsFileName);
}

std::shared_ptr<Stats> LoadStats() {
    return Load<Stats>(StatsFileName);
}

Written SaveStats(const Stats& stats) {
    return Serialize(Base::ToVariant(stats), StatsFileName);
}

bool DataExists(std::string_view fileName) {
    // Without the wait, a save still under way could look missing and a file about to be deleted
    // could look present.
    Base::BackgroundWrites::AwaitAll();
    return Base::FileExists(GetFilePath(fileName));
}

std::filesystem::path GetFilePath(std::string_view fileName) {
    return Zarel::Util::SaveUtil::PersistentDataPath() / fileName;
}

Written Serialize(const Base::Variant& object, std::string_view fileName) {
    // The graph is written out on the caller's thread, so changes made to the object after the
    // return do not reach the file.
    return Motor::ReplaceFileInBackground(GetFilePath(fileName), Base::ObjectGraph::Write(object));
}

Base::ObjectRef Deserialize(std::string_view fileName, const Base::Type& wanted) {
    Base::BackgroundWrites::AwaitAll();
    // Opened outside the try block of DeserializeFromStream, so a failure here is raised rather
    // than logged.
    Base::FileStream file(GetFilePath(fileName), Base::FileMode::Read);
    return DeserializeFromStream(file, fileName, wanted);
}

Base::ObjectRef DeserializeFromStream(Base::Stream& stream, std::string_view fileName, const Base::Type& wanted) {
    try {
        const Base::Variant root = Base::ObjectGraph::Read(Zarel::Util::StreamUtil::ReadAllBytes(stream));
        // An object of another type ends in the log and the empty result, just as no object does.
        if (const Base::ObjectRef object = root.AsObject(); object && object.As(wanted))
            return object;
        Motor::Log::Error(fmt::format("Unexpected object when loading {}: Found {}", fileName,
                                      root.IsNone() ? "nothing" : root.GetType().Name));
    } catch (const std::exception& error) {
        LogUnreadable(fileName, error);
    }
    return {};
}

}  // namespace PersistentData
