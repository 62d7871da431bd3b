/*
 * Carries the id that the backend assigned to this installation from one run to the next. The
 * constructor starts from the details seen now, takes over the stored instance if it has the same
 * details, and then listens for session answers. An answer fills in a missing id and, when it is
 * complete, causes a save. Loading and saving must agree on the order of version number, record
 * and integrity value.
 */
#include "backend/client/AppInstanceManager.h"

#include "backend/Ondrel.h"
#include "backend/client/SessionAnswerIds.h"
#include "backend/client/StoredInfo.h"
#include "base/io/MemoryStream.h"
#include "foundation/Log.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/system/SaveUtil.h"

namespace Zarel::Ondrel {

using Util::NotificationCenter;

AppInstanceManager::AppInstanceManager(std::string appID, std::string buildType, AppStore storeType,
                                       std::int16_t appVariationID, AppInstance current)
    : AppVariation(std::move(appID), std::move(buildType), storeType, appVariationID),
      currentAppInstance(std::move(current)) {
    // Cleared first, so that only a matching file or a session answer can supply the id.
    currentAppInstance.SetAppInstanceID(0);
    LoadInfoFromFile();
    NotificationCenter::DefaultCenter().AddObserver(this, &AppInstanceManager::ServerResponse,
                                                    Ondrel::SessionControlResponseNotification);
}

void AppInstanceManager::LoadInfoFromFile() {
    try {
        const std::optional<Base::Bytes> bytes = StoredInfo::Read(StoredInfo::PathOf(savedInfoFile), MaxFileBytes);
        // A missing or empty file is the normal case on a first run: nothing is logged and the id
        // stays 0.
        if (!bytes || bytes->empty())
            return;
        Base::MemoryStream file(*bytes);
        Util::ExtendedDataInputStream input(file);
        if (const int version = input.ReadInt(); version != dataVersion1) {
            Ondrel::LogError("Invalid AppInstanceManager data version: " + std::to_string(version));
            return;
        }
        // Read into a separate object, so that a broken file cannot disturb the details of the
        // current device.
        AppInstance stored;
        stored.Read(input);
        // The value is computed again from the fields just read, id included, and compared with
        // the one that follows the record.
        if (input.ReadLong() != Check(stored)) {
            currentAppInstance.SetAppInstanceID(0);
            Ondrel::LogError("checksum failed for AppInstanceManager: checksum failed for AppInstanceManager");
            return;
        }
        // Only the same device, system and build may keep the id; anything else is a new instance to the backend.
        if (stored.EqualsExceptForAppInstanceID(currentAppInstance))
            currentAppInstance = stored;
    } catch (const std::exception& failure) {
        Util::Log::TagE("AppInstanceManager", "Unable to read info from file", &failure);
        currentAppInstance.SetAppInstanceID(0);
    }
}

// A failure is only logged: the id still holds in memory for this run, and a later complete answer
// tries the save again.
void AppInstanceManager::SaveInfoToFile() {
    try {
        Base::MemoryStream file;
        Util::ExtendedDataOutputStream output(file);
        output.WriteInt(dataVersion1);
        currentAppInstance.Write(output, true);
        output.WriteLong(Check(currentAppInstance));
        Util::SaveUtil::WriteAllBytes(StoredInfo::PathOf(savedInfoFile), file.Data());
    } catch (const std::exception& failure) {
        Ondrel::LogError(std::string("Error while saving AppInstanceManager: ") + failure.what());
    }
}

void AppInstanceManager::ServerResponse(const Util::Notification& note) {
    // What gets saved is the instance in force, so if an id was already held, that one is written
    // and not the one in the answer.
    const SessionAnswerIds ids = SessionAnswerIds::Of(note);
    // An id once held is kept for the run, whatever later answers say.
    if (currentAppInstance.GetAppInstanceID() == 0)
        currentAppInstance.SetAppInstanceID(ids.AppInstanceID);
    // Only an answer that carries all three is stored, as the backend has always expected.
    if (ids.UserID != 0 && ids.AppInstanceID != 0 && ids.AppConfigID != 0)
        SaveInfoToFile();
}

}  // namespace Zarel::Ondrel
