/*
 * Obtains identifiers for this installation from a web service and caches them in a file.
 * `Initialize` reads the cache and, if no device identifier is there, queues `Register`, a
 * coroutine that waits for the backend client, posts the device's ids and passes the parsed answer
 * to the two setters. The setters save the file, and the device setter also raises
 * `BrisvaleDeviceIDChanged`. Getters and setters load the cache on first use, so none depends on
 * `Initialize` having run. In the members, none means unknown, which the setters treat differently
 * from a known but empty value.
 */
#include "game/services/BrisvaleIDs.h"

#include "backend/Ondrel.h"
#include "backend/client/AppInstanceManager.h"
#include "backend/client/RequestParameters.h"
#include "backend/identity/DeviceUID.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"
#include "foundation/Log.h"
#include "foundation/json/JSONObject.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/BuildInfo.h"
#include "platform/Settings.h"

namespace {

using Zarel::Util::JSONObject;
using Zarel::Util::JSONValue;
namespace Log = Zarel::Util::Log;

constexpr char DeviceIDKey[] = "BrisvaleDeviceID";
constexpr char GlobalIDKey[] = "BrisvaleGlobalID";

// A holder for `Base::Services`, so that `Shared` can look for the object and find null without
// creating it.
struct SharedIDs {
    std::unique_ptr<BrisvaleIDs> IDs;
};

/// The advertising identifier may come as a kind and a value, "kind:value"; the service wants the value.
std::string AdvertisingDeviceID() {
    const std::string id = Zarel::Ondrel::DeviceUID::GetCachedDeviceUID().ID;
    const std::size_t colon = id.find(':');
    if (colon == std::string::npos)
        return id;
    // A second colon ends the value: "kind:42:x" has colons at 4 and 7, so 7 - 4 - 1 = 2
    // characters are taken, "42". For "kind:42" there is no second one and the rest is taken.
    const std::size_t end = id.find(':', colon + 1);
    return id.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
}

std::string BackendUserID() {
    return std::to_string(Zarel::Ondrel::RequestParameters::Instance().UserID());
}

// A member of another type, such as a number or null, counts as missing, while an empty text
// counts as present.
std::optional<std::string> TextMember(const JSONObject& object, std::string_view key) {
    const JSONValue* value = object.GetValue(key);
    if (!value || value->Type() != Zarel::Util::JSONValueType::String)
        return std::nullopt;
    return value->Str();
}

Base::Bytes RequestBody(const std::string& vendorDeviceID, const std::string& advertisingDeviceID,
                        const std::string& brisvaleDeviceID) {
    JSONObject body;
    // Goes through pointers, so the list does not copy the strings. An empty identifier is left
    // out of the body and not sent as "".
    for (const auto& [key, value] :
         {std::pair("vendorDeviceID", &vendorDeviceID), std::pair("advertisingDeviceID", &advertisingDeviceID),
          std::pair("brisvaleDeviceID", &brisvaleDeviceID)})
        if (!value->empty())
            body.Add(key, *value);
    return Base::ToBytes(body.ToString());
}

/// The backend client exists by now: the variation and the user id are its.
Motor::HttpHeaders RequestHeaders(const Zarel::Ondrel::Ondrel& ondrel) {
    // The variation id joins name, store and build with underscores. A store without a name leaves
    // its place empty, so name "app" and build "7" give "app__7".
    const Zarel::Ondrel::AppVariation& variation = ondrel.GetAppInstanceManager().AppVariation;
    const Motor::Application& application = Motor::Application::Instance();
    return {
        {"Content-Type", "application/json"},
        {"bvx-app-variation-id",
         variation.AppName + '_' +
             std::string(Zarel::Ondrel::AppStoreExtensions::GetStoreName(variation.Store).value_or("")) + '_' +
             variation.Build},
        {"bvx-app-version-number", application.Version},
        {"bvx-ondrel-id", BackendUserID()},
        {"bvx-device-model", application.Device.Model},
        {"bvx-app-build-number", std::to_string(BuildInfo::BuildNumber)},
    };
}

/// The answer, when the service gave one.
std::optional<BrisvaleIDs::RegisterResponse> ReadAnswer(const Motor::HttpResponse& response) {
    // Only an exact 200 is read as an answer. Another status, even 201 with a well-formed body, is
    // logged and gives none.
    if (response.Status == 200 && response.Succeeded()) {
        std::optional<BrisvaleIDs::RegisterResponse> answer = BrisvaleIDs::RegisterResponse::Parse(response.Text());
        if (!answer)
            Motor::Log::Error("The identity service's answer is not a JSON object");
        return answer;
    }
    // What the service said is worth more than the status line, where it said anything.
    if (response.Status != 0 && !response.Body.empty())
        Motor::Log::Error(response.Text());
    else
        Motor::Log::Error(response.Error.empty() ? "HTTP " + std::to_string(response.Status) : response.Error);
    return std::nullopt;
}

}  // namespace

// An object with neither member, such as {}, still gives a response, with both identifiers none,
// so the setters run for it.
std::optional<BrisvaleIDs::RegisterResponse> BrisvaleIDs::RegisterResponse::Parse(std::string_view text) {
    const std::optional<JSONObject> answer = JSONObject::Parse(text);
    if (!answer)
        return std::nullopt;
    return RegisterResponse{TextMember(*answer, "brisvaleDeviceID"), TextMember(*answer, "brisvaleGlobalID")};
}

BrisvaleIDs* BrisvaleIDs::Shared() {
    return Base::Services::Get<SharedIDs>().IDs.get();
}

BrisvaleIDs& BrisvaleIDs::CreateShared() {
    std::unique_ptr<BrisvaleIDs>& shared = Base::Services::Get<SharedIDs>().IDs;
    if (!shared)
        shared = std::make_unique<BrisvaleIDs>();
    return *shared;
}

std::string BrisvaleIDs::HostName() {
    return Platform::Settings::Instance().Text("identityHost");
}

std::filesystem::path BrisvaleIDs::SavedInfoPath() {
    return Zarel::Util::SaveUtil::PersistentDataPath() / SavedInfoFileBase;
}

void BrisvaleIDs::Initialize() {
    // A game without the service neither reads nor registers, and has nothing to say about it.
    if (HostName().empty())
        return;
    LoadCachedIds();
    if (brisvaleDeviceID && !brisvaleDeviceID->empty())
        return;
    // The identifiers are collected now and not when the request goes out, so the body carries
    // what is known at this moment. The headers are built later, once the backend client exists.
    Zarel::Util::ThreadingUtil::Instance().RunLater(
        Register(this, Zarel::Ondrel::DeviceUID::GetStandardDeviceID(), AdvertisingDeviceID(), BrisvaleDeviceID()));
}

// The parameters are values because the coroutine runs on after the caller has returned, when
// references to its temporaries would dangle. It is static and holds a `Base::Ref`, so that it can
// tell whether the object still exists.
Base::Task BrisvaleIDs::Register(Base::Ref<BrisvaleIDs> ids, std::string vendorDeviceID,
                                 std::string advertisingDeviceID, std::string brisvaleDeviceID) {
    // Looks once a frame and has no time limit: without a backend client the request is never
    // sent.
    while (!Zarel::Ondrel::Ondrel::Instance())
        co_yield Base::NextFrame{};

    Motor::HttpRequest request{.Url = "https://" + HostName() + RegisterPath,
                               .Method = "POST",
                               .Headers = RequestHeaders(*Zarel::Ondrel::Ondrel::Instance()),
                               .Body = RequestBody(vendorDeviceID, advertisingDeviceID, brisvaleDeviceID)};
    // The pointer is kept across the wait because the response is read from the exchange
    // afterwards.
    const std::shared_ptr<Motor::WebRequest> exchange = Motor::WebRequest::Send(std::move(request));
    co_yield exchange;

    const std::optional<RegisterResponse> answer = ReadAnswer(exchange->Response());
    // Without an answer both identifiers and the file stay as they are, so a later `Initialize`
    // can try again. The device identifier is set first, so handlers of its event run before the
    // new global one is in place.
    if (BrisvaleIDs* const self = ids.Get(); self && answer) {
        self->SetBrisvaleDeviceID(answer->BrisvaleDeviceID);
        self->SetBrisvaleGlobalID(answer->BrisvaleGlobalID);
    }
}

std::string BrisvaleIDs::BrisvaleDeviceID() {
    LoadCachedIds();
    if (brisvaleDeviceID && !brisvaleDeviceID->empty())
        return *brisvaleDeviceID;
    // A user id of 0 counts as none, so "0" is not returned as an identifier.
    if (Zarel::Ondrel::RequestParameters::Instance().UserID() != 0)
        return BackendUserID();
    return {};
}

std::optional<std::string> BrisvaleIDs::BrisvaleGlobalID() {
    LoadCachedIds();
    return brisvaleGlobalID;
}

void BrisvaleIDs::SetBrisvaleDeviceID(std::optional<std::string> value) {
    // Must come before the assignment, or a later first load would overwrite the new value with
    // the one from the file.
    LoadCachedIds();
    // Compared before the value is moved away. From a known "A", "B" is saved and announced, and
    // "A" again does nothing; from none, the value is taken but neither saved nor announced.
    const bool changed = brisvaleDeviceID && brisvaleDeviceID != value;
    brisvaleDeviceID = std::move(value);
    if (!changed)
        return;
    SaveIds();
    BrisvaleDeviceIDChanged();
}

// Follows the same rule as the device identifier, but raises no event.
void BrisvaleIDs::SetBrisvaleGlobalID(std::optional<std::string> value) {
    LoadCachedIds();
    const bool changed = brisvaleGlobalID && brisvaleGlobalID != value;
    brisvaleGlobalID = std::move(value);
    if (changed)
        SaveIds();
}

void BrisvaleIDs::LoadCachedIds() {
    // The flag is set before the read, so the file is tried once per object, whether or not that
    // succeeds.
    if (std::exchange(cachedIdsLoaded, true))
        return;
    const std::filesystem::path path = SavedInfoPath();
    try {
        const std::optional<Base::Bytes> saved = Base::ReadFileIfExists(path);
        if (!saved) {
            Log::W("Persistent file not found at path {0}", path.string());
            // Known values, not none: this is what lets the setters see the first answer as a
            // change and save it.
            brisvaleDeviceID = brisvaleGlobalID = "";
            return;
        }
        const std::optional<JSONObject> file = JSONObject::Parse(Base::AsText(*saved));
        // Thrown to reach the handler below, which deletes the unreadable file.
        if (!file)
            throw Base::FormatError("The file holds no JSON object");
        // A file of another version is left alone, and its identifiers stay unknown.
        if (const std::int64_t version = file->OptLongNumber(VersionKey, -1); version != DataVersion1)
            return Log::E("Invalid saved IDs file data version: {0}", nullptr, version);

        std::string device = file->OptString(DeviceIDKey);
        std::string global = file->OptString(GlobalIDKey);
        // Both identifiers wait in locals until this check has passed, so those of another device
        // never reach the members.
        if (file->OptString(SystemDeviceIDKey) != Zarel::Ondrel::DeviceUID::GetStandardDeviceID()) {
            brisvaleDeviceID = brisvaleGlobalID = "";
            Log::E("Cached device ID does not match local device ID");
            return ForgetFile(path);
        }
        brisvaleDeviceID = std::move(device);
        brisvaleGlobalID = std::move(global);
    } catch (const std::exception& failure) {
        Log::E("Unable to read info from file", &failure);
        ForgetFile(path);
        brisvaleDeviceID = brisvaleGlobalID = "";
    }
}

// Writes the file with the version and the device's own identifier, the two things that
// `LoadCachedIds` checks. A failure is logged and not passed on, and the values in memory stay in
// use.
void BrisvaleIDs::SaveIds() {
    try {
        const JSONObject file{{VersionKey, DataVersion1},
                              {DeviceIDKey, BrisvaleDeviceID()},
                              {GlobalIDKey, brisvaleGlobalID ? JSONValue(*brisvaleGlobalID) : JSONValue()},
                              {SystemDeviceIDKey, Zarel::Ondrel::DeviceUID::GetStandardDeviceID()}};
        Zarel::Util::SaveUtil::WriteAllBytes(SavedInfoPath(), Base::AsBytes(file.ToString()));
    } catch (const std::exception& failure) {
        Log::E("Error while saving IDs: {0}", &failure, failure.what());
    }
}

// Catches its own failures because it is also called from an exception handler, where a second
// exception would escape to whoever asked for an identifier.
void BrisvaleIDs::ForgetFile(const std::filesystem::path& path) {
    try {
        Base::DeleteFile(path);
    } catch (const std::exception& failure) {
        Log::E("Unable to delete file", &failure);
    }
}
