/*
 * Keeps the installed constants object behind a mutex and moves it to and from slot files as an
 * object graph. Loading reads the slot, lets the object installed so far choose the replacement,
 * and installs that; saving writes whatever is installed. Loading, writing and deleting run inside
 * `Log::Guard`, so a failure comes back as null or false.
 */
#include "foundation/constants/GameplayConfigurationConstantsManager.h"

#include "base/ObjectGraph.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/preferences/Preferences.h"
#include "foundation/system/ApplicationUtils.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace Zarel::Util::GameplayConfigurationConstantsManager {
namespace {

constexpr float TabletInches = 6.9f;

struct Installed {
    std::mutex Mutex;  ///< Workers read the game's clock, which asks the constants.
    std::shared_ptr<IConstants> Constants;
};

std::filesystem::path SlotPath(int slot) {
    return ApplicationUtils::PersistentDataPath() / ("GameplayConfigurationConstants" + std::to_string(slot));
}

// Throws when the file yields no constants object, so that the guard in `LoadFile` ends the load
// before anything is installed.
std::shared_ptr<IConstants> ReadSlot(int slot) {
    const Base::Variant stored = Base::ObjectGraph::Read(Base::ReadFile(SlotPath(slot)), &Base::TypeOf<IConstants>());
    auto constants = stored.To<std::shared_ptr<IConstants>>();
    if (!constants)
        throw Base::FormatError("The slot holds no constants");
    return constants;
}

}  // namespace

void IConstants::Describe(Base::TypeBuilder<IConstants>& type) {
    type.For(Base::Audience::Console).Property("Now", &IConstants::Now);
}

std::shared_ptr<IConstants> Instance() {
    Installed& installed = Base::Services::Get<Installed>();
    const std::scoped_lock lock(installed.Mutex);
    return installed.Constants;
}

void SetInstance(std::shared_ptr<IConstants> constants) {
    Installed& installed = Base::Services::Get<Installed>();
    const std::scoped_lock lock(installed.Mutex);
    // The swap leaves the old object in the parameter, which outlives the lock, so a destructor
    // that asks for `Instance` does not meet a mutex its own thread holds.
    installed.Constants.swap(constants);
}

std::shared_ptr<IConstants> LoadFile(int slot) {
    const auto load = [slot] {
        const auto loaded = ReadSlot(slot);
        const auto current = Instance();
        // `LoadFromInstance` runs with the mutex free, because `Instance` and `SetInstance` each
        // lock only for themselves; it may therefore ask for `Instance`.
        SetInstance(current ? current->LoadFromInstance(loaded) : loaded);
    };
    return GetSaveFileExists(slot) && Motor::Log::Guard(load) ? Instance() : nullptr;
}

bool SaveFile(int slot) {
    const Base::Variant constants = Base::ToVariant(Instance());
    if (constants.IsNone() || !Base::ObjectGraph::CanStore(constants.GetType()))
        return false;
    if (slot == NoSlot)
        slot = Motor::Preferences::GetInt(PlayerPrefsSaveSlotKey, NoSlot);
    return slot == NoSlot ||
           Motor::Log::Guard([&] { Base::WriteFileAtomically(SlotPath(slot), Base::ObjectGraph::Write(constants)); });
}

bool DeleteFile(int slot) {
    return Motor::Log::Guard([slot] { Base::DeleteFile(SlotPath(slot)); });
}

bool GetSaveFileExists(int slot) {
    return Base::FileExists(SlotPath(slot));
}

Base::DateTime GetSaveFileModificationTime(int slot) {
    using namespace std::chrono;
    std::error_code missing;
    const auto written = std::filesystem::last_write_time(SlotPath(slot), missing);
    if (missing)
        return {};
    // `file_clock` may count from another epoch than 1970, hence the change to system time first.
    const auto since1970 = duration_cast<milliseconds>(file_clock::to_sys(written).time_since_epoch());
    return Base::DateTime::FromUnixMilliseconds(since1970.count()).ToLocalTime();
}

void ResetToDefaults() {
    if (const auto current = Instance())
        SetInstance(current->ResetToDefaults());
}

bool IsTablet() {
    const Motor::Vector2 size = Motor::Screen::Size();
    // At 320 dpi, 1920 by 1200 pixels have a diagonal of about 2264 pixels or 7.1 inches, a
    // tablet; at 400 dpi, 1920 by 1080 come to 5.5 inches, not one.
    return std::hypot(size.x, size.y) / Motor::Screen::Dpi() >= TabletInches;
}

}  // namespace Zarel::Util::GameplayConfigurationConstantsManager
