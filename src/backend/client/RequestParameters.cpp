/*
 * Gathers the parameters that accompany requests to the backend and keeps the user and
 * configuration ids between runs. Session answers update the ids, the economy reports balance
 * changes, and callers add custom parameters; GetParametersForServer joins all this with the app's
 * build and instance for one request. The object in force lives in a slot that creates it on first
 * use, and ResetData puts a fresh one in its place. Loading and saving share one field order and
 * one check value.
 */
#include "backend/client/RequestParameters.h"

#include "backend/Ondrel.h"
#include "backend/client/AppInstanceManager.h"
#include "backend/client/SessionAnswerIds.h"
#include "backend/client/StoredInfo.h"
#include "backend/identity/DeviceUID.h"
#include "backend/identity/TestDevice.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "foundation/Log.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/system/SaveUtil.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/game/IdentityData.h"
#include "saving/manager/AbstractSaveManager.h"
#include "script/EvaluatorVariables.h"

#include <vector>

namespace Zarel::Ondrel {
namespace {

using Util::NotificationCenter;

std::string_view CategoryName(UserSizeCategory category) {
    switch (category) {
    case UserSizeCategory::Minnow: return "minnow";
    case UserSizeCategory::Fish: return "fish";
    case UserSizeCategory::Whale: return "whale";
    // None has no name; GetParametersForServer leaves such a category out before asking for one.
    case UserSizeCategory::None: break;
    }
    return {};
}

/// The signed-in account of the current saved game, as provider and id; none without one.
std::optional<std::string> LoginID() {
    Saving::AbstractSaveManager* const manager = Saving::AbstractSaveManager::AbstractInstance();
    if (!manager)
        return std::nullopt;
    const Saving::IdentityData& identity = manager->CurrentSaveGameBase().Identity();
    if (identity.ID.empty())
        return std::nullopt;
    // The two are joined by a colon, so provider "abc" with id "42" gives "abc:42".
    return identity.Provider + ":" + identity.ID;
}

std::filesystem::path SavedInfoPath() {
    return StoredInfo::PathOf(RequestParameters::savedInfoFile);
}

}  // namespace

/// The instance in force, and those that `ResetData` replaced, which live on until the end for whoever is still in
/// one of their calls.
struct RequestParameters::Slot {
    std::unique_ptr<RequestParameters> Current;
    std::vector<std::unique_ptr<RequestParameters>> Replaced;
    // Kept in the slot and not in the instance, so the source survives ResetData.
    PushParametersSource PushParameters;

    RequestParameters& MakeCurrent() {
        // The old object is moved and not destroyed, so references that Instance() handed out
        // earlier stay valid, though they no longer lead to the current data.
        if (Current)
            Replaced.push_back(std::move(Current));
        Current.reset(new RequestParameters());
        // Published first, so that whatever the set-up sets off finds this one.
        Current->Initialize();
        return *Current;
    }
};

// The first call creates and loads the instance. Later calls return the same one until ResetData
// replaces it, so fetch it anew and don't hold on to the reference.
RequestParameters& RequestParameters::Instance() {
    Slot& slot = Base::Services::Get<Slot>();
    return slot.Current ? *slot.Current : slot.MakeCurrent();
}

void RequestParameters::SetPushParametersSource(PushParametersSource source) {
    Base::Services::Get<Slot>().PushParameters = std::move(source);
}

// The file is loaded before listening starts, so stored ids cannot overwrite newer ones from an
// answer.
void RequestParameters::Initialize() {
    LoadInfoFromFile();
    NotificationCenter::DefaultCenter().AddObserver(this, &RequestParameters::ServerResponse,
                                                    Ondrel::SessionControlResponseNotification);
}

// Also publishes the id to scripts; assigning the field directly would leave their "UserID"
// behind.
void RequestParameters::SetUserID(std::uint64_t value) {
    userID = value;
    Util::EvaluatorVariables::Instance().SetVariable("UserID", static_cast<double>(value));
}

// The first set is adopted as it is, not copied, so later additions also show in the caller's
// object. After that, new entries are merged into it one by one, and a null set changes nothing.
void RequestParameters::SetParameters(ParametersPtr parameters) {
    if (!customParams) {
        customParams = std::move(parameters);
        return;
    }
    if (parameters)
        for (const auto& [key, value] : *parameters)
            customParams->Set(key, value);
}

void RequestParameters::SetParameter(const std::string& key, std::string value) {
    if (!customParams)
        customParams = std::make_shared<Parameters>();
    customParams->Set(key, std::move(value));
}

void RequestParameters::GetParametersForServer(RequestType requestType, Parameters& parameters,
                                               const AppInstanceManager& manager) const {
    const AppVariation& variation = manager.AppVariation;
    // Without an app name nothing is added, not even the custom parameters, so
    // WriteParametersToStream then writes only its end mark.
    if (variation.AppName.empty()) {
        Util::Log::TagW("RequestParameters", "AppVariation not initialized before trying to add parameters. Not "
                                             "adding any parameters for server.");
        return;
    }
    const AppInstance& instance = manager.GetCurrentAppInstance();
    if (TestDevice::IsTestDevice())
        parameters.Set("testDevice", "true");
    parameters.Set("contentUseHttps", "true");
    // An id of 0 means that none has been assigned, so the parameter is left out and no "0" is
    // sent. The instance and configuration ids below follow the same rule.
    if (userID != 0)
        parameters.Set("userID", std::to_string(userID));
    parameters.Set("optout", DeviceUID::GetCachedDeviceUID().OptedOut ? "true" : "false");
    if (!UserCategory.empty())
        parameters.Set("userCategory", UserCategory);
    if (const std::uint64_t instanceID = instance.GetAppInstanceID(); instanceID != 0)
        parameters.Set("appInstanceID", std::to_string(instanceID));
    parameters.Set("appID", variation.AppName);
    parameters.Set("build", variation.Build);
    if (const std::optional<std::string_view> store = AppStoreExtensions::GetStoreName(variation.Store))
        parameters.Set("store", std::string(*store));
    // This is the overload that adds the build and device details, not the one that merges custom
    // parameters.
    SetParameters(parameters, instance);
    if (appConfigID != 0)
        parameters.Set("appConfigID", std::to_string(appConfigID));
    if (manager.TestConfigMode)
        parameters.Set("test_config_mode", "true");

    // A game data transfer names the login only while there is no user id to go by. Session
    // control, below, sends it whenever there is one.
    if (requestType == RequestType::GameDataTransfer && userID == 0) {
        if (const std::optional<std::string> login = LoginID())
            parameters.Set("loginID", *login);
    } else if (requestType == RequestType::SessionControl) {
        for (const auto& [name, value] : DeviceUID::GetAllDeviceIDs())
            if (!value.empty())
                parameters.Set(name, value);
        if (const std::optional<std::string> login = LoginID())
            parameters.Set("loginID", *login);
        const std::pair<std::string_view, UserSizeCategory> categories[] = {{"iapCategory", IAPCategory},
                                                                            {"offerwallCategory", OfferwallCategory},
                                                                            {"adCategory", AdCategory},
                                                                            {"socialCategory", SocialCategory}};
        // A category of None is omitted, so its key is absent and not empty.
        for (const auto& [key, category] : categories)
            if (category != UserSizeCategory::None)
                parameters.Set(std::string(key), std::string(CategoryName(category)));
        AddIntegrityReport(parameters);
        // The test is whether a level was ever recorded, not whether it is positive: a balance of
        // 0 is sent as "0".
        if (PrimaryCurrencyLevel)
            parameters.Set("primaryCurrencyLevel", std::to_string(*PrimaryCurrencyLevel));
        if (SecondaryCurrencyLevel)
            parameters.Set("secondaryCurrencyLevel", std::to_string(*SecondaryCurrencyLevel));
        // The source is optional, and it runs before the custom parameters are applied.
        if (const PushParametersSource& push = Base::Services::Get<Slot>().PushParameters)
            push(parameters);
        parameters.Set("needAppConfig", "true");
    }

    // Applied last, so a custom value has the final say over a built-in one of the same name.
    if (customParams)
        for (const auto& [key, value] : *customParams)
            parameters.Set(key, value);
}

void RequestParameters::SetParameters(Parameters& parameters, const AppInstance& appInstance) const {
    parameters.Set("version", appInstance.VersionName);
    parameters.Set("deviceType", appInstance.DeviceType);
    parameters.Set("osVersion", appInstance.OsVersionName);
    parameters.Set("screenWidth", std::to_string(appInstance.ScreenWidth));
    parameters.Set("screenHeight", std::to_string(appInstance.ScreenHeight));
    parameters.Set("deviceWidth", std::to_string(appInstance.DeviceWidth));
    parameters.Set("deviceHeight", std::to_string(appInstance.DeviceHeight));
}

// Joins the reasons that apply with commas, in a fixed order: the console and secondary currency
// flags together give "console,secondaryCurrency". With no flag set, the key is not sent at all.
void RequestParameters::AddIntegrityReport(Parameters& parameters) const {
    std::string report;
    const auto add = [&report](bool flagged, std::string_view reason) {
        if (flagged)
            report.append(report.empty() ? "" : ",").append(reason);
    };
    add(Cheated, "console");
    add(primaryMismatch, "primaryCurrency");
    add(secondaryMismatch, "secondaryCurrency");
    if (!report.empty())
        parameters.Set(IntegrityKey, report);
}

// Keys and values alternate without a count in front.
void RequestParameters::WriteParametersToStream(Util::ExtendedDataOutputStream& output, RequestType requestType,
                                                const AppInstanceManager& manager) const {
    Parameters parameters;
    GetParametersForServer(requestType, parameters, manager);
    for (const auto& [key, value] : parameters) {
        output.WriteUTF(key);
        output.WriteUTF(value);
    }
    // An empty string where the next key would stand marks the end, so a parameter must not have
    // an empty key; an empty value does no harm.
    output.WriteUTF("");
}

void RequestParameters::UpdatePrimaryValue(int delta, int amount) {
    Record(PrimaryCurrencyLevel, primaryMismatch, delta, amount);
}

void RequestParameters::UpdateSecondaryValue(int delta, int amount) {
    Record(SecondaryCurrencyLevel, secondaryMismatch, delta, amount);
}

// With a level of 100, a change of -30 must arrive with an amount of 70; an amount of 90 sets the
// flag. The first report and a change of 0 set the level without a test. The sum is made in 64
// bits so that it cannot overflow. The flag is not cleared here, and the new amount is the base
// for the next test even after a mismatch.
void RequestParameters::Record(std::optional<std::int32_t>& level, bool& mismatch, int delta, int amount) {
    // A balance that moves by other than the change reported was altered behind the economy's back.
    if (delta != 0 && level && std::int64_t{*level} + delta != amount)
        mismatch = true;
    level = amount;
}

void RequestParameters::ResetData() {
    // The file must go before the new instance is made, because that one loads it at once and
    // would take the old ids back.
    Base::DeleteFile(SavedInfoPath());
    // The replaced object lives on in the slot, so without this it would go on handling answers
    // and saving its own ids beside the new one.
    NotificationCenter::DefaultCenter().RemoveObserver(this);
    Base::Services::Get<Slot>().MakeCurrent();
}

std::int64_t RequestParameters::Check(std::uint64_t userID, std::int64_t appConfigID) {
    // Each step is a bijection of the running value, so a change to either id, as stored, changes the result.
    std::uint64_t check = 0x51B7D3A54C2E9F61U;
    // The configuration id is cut to 32 bits because that is how it is stored, so the value
    // computed when saving matches the one computed after loading.
    for (const std::uint64_t part : {userID, static_cast<std::uint64_t>(static_cast<std::uint32_t>(appConfigID))}) {
        // Multiplying by an odd number can be undone modulo 2 to the 64th, which is what makes
        // this step a bijection.
        check = (check ^ part) * 0x9E3779B97F4A7C15U;
        check ^= check >> 29;
    }
    return static_cast<std::int64_t>(check);
}

void RequestParameters::LoadInfoFromFile() {
    const std::filesystem::path path = SavedInfoPath();
    try {
        const std::optional<Base::Bytes> bytes = StoredInfo::Read(path, FileBytes);
        // Without a file the ids keep the values they started with, and nothing is logged.
        if (!bytes || bytes->empty())
            return;
        Base::MemoryStream file(*bytes);
        Util::ExtendedDataInputStream input(file);
        // A file with another version number is left where it is, unlike one that fails its check
        // or cannot be read, which is deleted.
        if (const int version = input.ReadInt(); version != dataVersion1) {
            Ondrel::LogError("Invalid RequestParameters data version: " + std::to_string(version));
            return;
        }
        // Held in local variables until the check value has been confirmed, so unconfirmed ids are
        // never put in force.
        const std::uint64_t storedUserID = input.ReadUnsignedLong();
        const std::int64_t storedConfigID = input.ReadUnsignedInt();
        if (input.ReadLong() == Check(storedUserID, storedConfigID)) {
            SetUserID(storedUserID);
            appConfigID = storedConfigID;
            return;
        }
        SetUserID(0);
        appConfigID = 0;
        Ondrel::LogError("checksum failed for RequestParameters");
        Base::DeleteFile(path);
    } catch (const std::exception& failure) {
        Util::Log::TagE("RequestParameters", "Unable to read info from file", &failure);
        // Deleting may fail as well. The inner block keeps that error from leaving the function
        // and lets the ids below still be set to 0.
        try {
            Base::DeleteFile(path);
        } catch (const std::exception&) {
            // Left for the next save to replace.
        }
        SetUserID(0);
        appConfigID = 0;
    }
}

// Writes the fields in the order in which LoadInfoFromFile reads them. An error is logged and goes
// no further, so the ids stay usable in memory for this run.
void RequestParameters::SaveInfoToFile() const {
    try {
        Base::MemoryStream file;
        Util::ExtendedDataOutputStream output(file);
        output.WriteInt(dataVersion1);
        output.WriteUnsignedLong(userID);
        output.WriteUnsignedInt(appConfigID);
        output.WriteLong(Check(userID, appConfigID));
        Util::SaveUtil::WriteAllBytes(SavedInfoPath(), file.Data());
    } catch (const std::exception& failure) {
        Ondrel::LogError(std::string("Error while saving RequestParameters: ") + failure.what());
    }
}

void RequestParameters::ServerResponse(const Util::Notification& note) {
    const SessionAnswerIds ids = SessionAnswerIds::Of(note);
    const bool newConfig = ids.AppConfigID != 0;
    // The configuration id is taken even from an answer without a user id; a 0 leaves the one
    // already held.
    if (newConfig)
        appConfigID = ids.AppConfigID;
    // Nothing is saved in this case, which is why the condition for saving below tests only the
    // other two ids.
    if (ids.UserID == 0)
        return;
    // A later user id replaces the one held, whereas AppInstanceManager keeps the first instance
    // id it gets.
    SetUserID(ids.UserID);
    // Stored only when one answer brings all three ids, as the backend has always expected.
    if (newConfig && ids.AppInstanceID != 0)
        SaveInfoToFile();
}

}  // namespace Zarel::Ondrel
