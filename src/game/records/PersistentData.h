#pragma once

#include "base/reflection/ObjectRef.h"

#include <filesystem>
#include <future>
#include <memory>
#include <string_view>

class HeartsGame;
class Stats;

namespace Base {
class Stream;
}

/// The game's own files in the persistent data directory, each an object graph that is replaced all or nothing. A file
/// that cannot be opened raises `IOError`; one that makes no sense is logged and read as null.
///
/// A save is written beside its file at once, and put in its place on the thread of background writes, which waits for
/// the disk. Saves and deletions take effect in the order asked, and whatever reads the files first waits for them. A
/// save whose contents cannot be written raises `IOError`; a later failure, and a failed deletion, is logged.
namespace PersistentData {

inline constexpr std::string_view GameFileName = "game.qmd";
inline constexpr std::string_view StatsFileName = "stats.qmd";

/// Ready once a save or deletion has taken effect, or failed.
using Written = std::shared_future<void>;

bool HasSaveGame();
/// Null also if there is none, or if what it holds cannot be a game. The game comes without its `ActionQueue`.
std::shared_ptr<HeartsGame> LoadGame();
Written SaveGame(const HeartsGame& game);
Written DeleteSaveGame();

bool HasSavedStats();
/// Null also if there are none.
std::shared_ptr<Stats> LoadStats();
Written SaveStats(const Stats& stats);

bool DataExists(std::string_view fileName);
std::filesystem::path GetFilePath(std::string_view fileName);

Written Serialize(const Base::Variant& object, std::string_view fileName);

/// The root object if it is a `wanted`: use `As` on it, or convert it to a `shared_ptr`.
Base::ObjectRef Deserialize(std::string_view fileName, const Base::Type& wanted);
/// The name only serves the log.
Base::ObjectRef DeserializeFromStream(Base::Stream& stream, std::string_view fileName, const Base::Type& wanted);

}  // namespace PersistentData
