#pragma once

#include "base/OrderedMap.h"
#include "base/time/DateTime.h"
#include "platform/Network.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Holds the one object of values that designers and testers tune, and keeps copies of it in numbered slot files.
/// A failure with a file is logged and leaves the installed object as it was. Main thread only, but for `Instance`.
namespace Zarel::Util::GameplayConfigurationConstantsManager {

/// To be kept in a slot, a class is registered and constructible by `Audience::Archives` (`ObjectGraph::CanStore`).
class IConstants {
public:
    using ValueOverrides = Base::OrderedMap<std::string, double>;

    static void Describe(Base::TypeBuilder<IConstants>& type);

    virtual ~IConstants() = default;

    /// A fresh object of the same class.
    virtual std::shared_ptr<IConstants> ResetToDefaults() = 0;

    /// The object to install now that this one has been read from a slot.
    virtual std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loadedInstance) = 0;

    virtual Base::DateTime Now() const = 0;
    virtual bool UseLocalTime() const = 0;
    virtual ValueOverrides& DesignConsoleValueOverrides() = 0;
    virtual std::optional<Platform::NetworkReachability> OverrideReachability() const = 0;
};

/// The preference that holds the slot to load at start-up.
inline constexpr std::string_view PlayerPrefsSaveSlotKey = "GameplayConfigurationConstantsSaveSlot";
inline constexpr int NoSlot = -1;

/// Null until something is installed.
std::shared_ptr<IConstants> Instance();
void SetInstance(std::shared_ptr<IConstants> constants);

/// Installs what the slot holds and returns the installed object; null if there is no such file or it is unusable.
std::shared_ptr<IConstants> LoadFile(int slot);

/// `NoSlot` stands for the slot in the preferences; with none there either, nothing is written and that is a success.
bool SaveFile(int slot);

/// A missing file counts as deleted.
bool DeleteFile(int slot);
bool GetSaveFileExists(int slot);

/// In local time; the earliest date if there is no file.
Base::DateTime GetSaveFileModificationTime(int slot);

void ResetToDefaults();

/// Whether the screen's diagonal is at least 6.9 inches.
bool IsTablet();

/// Installs the slot's object if there is one and it is a T, and otherwise a new T.
template <std::derived_from<IConstants> T>
std::shared_ptr<T> Initialize(int slot) {
    auto constants = slot >= 0 ? std::dynamic_pointer_cast<T>(LoadFile(slot)) : nullptr;
    if (!constants)
        constants = std::make_shared<T>();
    SetInstance(constants);
    return constants;
}

}  // namespace Zarel::Util::GameplayConfigurationConstantsManager
