#pragma once

#include "backend/client/AppInstance.h"
#include "backend/client/AppVariation.h"
#include "base/Ref.h"

#include <cstdint>
#include <string>

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Ondrel {

/// Holds this build's variation and the app instance in force for the backend client, and keeps the id that the
/// backend gave the instance in "appInstanceManager.qmd". A stored instance is taken up again only while the device,
/// the system and the app are as they were; otherwise the backend is left to give the new one an id. Main thread. It
/// stops listening to the exchange's answers when it ends.
class AppInstanceManager : public Base::Trackable {
public:
    static constexpr char savedInfoFile[] = "appInstanceManager.qmd";
    static constexpr int dataVersion1 = 1;
    /// The longest file that can be ours: the record with the longest device name.
    static constexpr std::size_t MaxFileBytes = 4 + 4 + 2 + 0xFFFF + 4 + 4 * 2 + 8 + 8;

    /// `current` is this device and build as seen now, with no id: the lifecycle handler's `GetCurrentAppInstance`.
    AppInstanceManager(std::string appID, std::string buildType, AppStore storeType, std::int16_t appVariationID,
                       AppInstance current);
    AppInstanceManager(const AppInstanceManager&) = delete;
    AppInstanceManager& operator=(const AppInstanceManager&) = delete;

    const AppInstance& GetCurrentAppInstance() const { return currentAppInstance; }
    std::uint64_t GetCurrentAppInstanceID() const { return currentAppInstance.GetAppInstanceID(); }

    ::Zarel::Ondrel::AppVariation AppVariation;
    bool TestConfigMode = false;  ///< Asks the backend for its test configuration. Nothing switches it on.

    static std::int64_t Check(const AppInstance& currentValues) { return currentValues.Check(); }

private:
    void LoadInfoFromFile();
    void SaveInfoToFile();
    void ServerResponse(const Util::Notification& note);

    AppInstance currentAppInstance;
};

}  // namespace Zarel::Ondrel
