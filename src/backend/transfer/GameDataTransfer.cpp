#include "backend/transfer/GameDataTransfer.h"

#include "backend/Ondrel.h"
#include "backend/client/RequestParameters.h"
#include "backend/transport/OndrelRequest.h"
#include "backend/transport/ResponseObject.h"
#include "base/Services.h"
#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "engine/core/Log.h"
#include "engine/preferences/Preferences.h"
#include "foundation/json/JSONObject.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/GameTime.h"
#include "saving/manager/AbstractSaveManager.h"

#include <variant>

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::ExtendedDataOutputStream;
using Type = GameDataTransfer::Error::Type;

constexpr char NotRunning[] = "The backend client is not running";

/// Every outcome is also an error line of the log.
GameDataTransfer::Error Failure(Type type, std::string message) {
    Motor::Log::Error(message);
    return {type, std::move(message)};
}

/// Why a request was not sent. A game without a backend, which is how it ships, is not at fault: the caller hears
/// why, the log only notes it. A request that cannot be written, such as one whose key is too long for its text item,
/// is a fault.
struct Unsent {
    std::string Why;
    bool Fault = false;
};

GameDataTransfer::Error NotSentFailure(const std::string& prefix, const Unsent& unsent) {
    if (unsent.Fault)
        return Failure(Type::NetworkError, prefix + unsent.Why);
    Motor::Log::Info(prefix + unsent.Why);
    return {Type::NetworkError, prefix + unsent.Why};
}

/// The game data of an answer, or why it holds none. An answer without a usable segment, or one whose segments do not
/// fit, still gets its one answer.
GameDataTransfer::Error ReadGameData(const Base::Bytes& answer, std::optional<Base::Bytes>& data) {
    try {
        for (const Util::ResponseObject& segment :
             Util::ResponseObject::ReadResponseObjects(std::make_shared<const Base::Bytes>(answer))) {
            if (segment.Type() == Util::ResponseObject::ResponseTypeError)
                return Failure(Type::ServerError, "Server returned error: " + segment.PayloadAsString());
            if (segment.Type() == GameDataTransfer::ResponseTypeGameData) {
                const Base::ByteView payload = segment.Payload();
                data.emplace(payload.begin(), payload.end());
                return GameDataTransfer::Error::NoError();
            }
            Motor::Log::Info("Skipping unknown object type " + std::to_string(segment.Type()) + " of length " +
                             std::to_string(segment.Length()));
        }
    } catch (const std::exception& failure) {
        return Failure(Type::ServerError, GameDataTransfer::NoDataSegment + std::string(": ") + failure.what());
    }
    return Failure(Type::ServerError, GameDataTransfer::NoDataSegment);
}

/// The header, then the gzip stream of what `write` puts out, ended by the request parameters where it says so; or
/// why it cannot be sent.
template <class Write>
std::variant<Base::Bytes, Unsent> Body(Write&& write) {
    const Ondrel* const ondrel = Ondrel::Instance();
    if (!ondrel)
        return Unsent{NotRunning};
    if (Ondrel::HostName().empty())
        return Unsent{Util::OndrelRequest::NoHostError};
    try {
        Base::MemoryStream content;
        ExtendedDataOutputStream output(content);
        write(output, [&output, ondrel] {
            RequestParameters::Instance().WriteParametersToStream(output, RequestType::GameDataTransfer,
                                                                  ondrel->GetAppInstanceManager());
        });
        Base::MemoryStream body;
        Ondrel::WriteOndrelHeader(body);
        body.Write(Base::Gzip(content.Data()));
        return body.TakeData();
    } catch (const std::exception& failure) {
        return Unsent{failure.what(), true};
    }
}

/// Nothing could be sent: the caller hears so in the next frame, never inside its own call.
Base::Task NotSent(std::function<void()> report) {
    co_yield Base::NextFrame{};
    report();
}

void Start(Base::Task task) {
    ::Zarel::Util::ThreadingUtil::Instance().RunLater(std::move(task));
}

}  // namespace

GameDataTransfer& GameDataTransfer::Instance() {
    return Base::Services::Get<GameDataTransfer>();
}

std::string GameDataTransfer::UploadURL() {
    return "https://" + Ondrel::HostName() + "/uploadGameData";
}

std::string GameDataTransfer::DownloadURL() {
    return "https://" + Ondrel::HostName() + "/downloadGameData";
}

void GameDataTransfer::TransferToServer(Base::Bytes data, bool dontReplaceData, bool shortExpirationDate,
                                        bool sendRecoveryLink, UploadCallback callback) {
    auto body = Body([&](ExtendedDataOutputStream& output, const auto& writeParameters) {
        for (const auto& [flag, set] :
             {std::pair("dontReplaceData", dontReplaceData), std::pair("shortExpirationDate", shortExpirationDate),
              std::pair("sendRecoveryLink", sendRecoveryLink)})
            if (set) {
                output.WriteUTF(flag);
                output.WriteUTF("true");
            }
        writeParameters();
        output.WriteInt(static_cast<std::int32_t>(data.size()));
        output.BaseStream().Write(data);
    });
    if (Base::Bytes* const bytes = std::get_if<Base::Bytes>(&body))
        return Start(Upload(std::move(*bytes), std::move(callback)));
    Start(NotSent([callback = std::move(callback), unsent = std::get<Unsent>(std::move(body))] {
        const Error error = NotSentFailure("Failed to transfer game data to the server: ", unsent);
        if (callback)
            callback(error);
    }));
}

void GameDataTransfer::TransferFromServer(std::string gameDataKey, DownloadCallback callback) {
    auto body = Body([&](ExtendedDataOutputStream& output, const auto& writeParameters) {
        output.WriteUTF("gameDataKey");
        output.WriteUTF(gameDataKey);
        writeParameters();
    });
    if (Base::Bytes* const bytes = std::get_if<Base::Bytes>(&body))
        return Start(Download(std::move(*bytes), std::move(callback)));
    Start(NotSent([callback = std::move(callback), unsent = std::get<Unsent>(std::move(body))] {
        const Error error = NotSentFailure("Failed to transfer game data from the server: ", unsent);
        if (callback)
            callback(std::nullopt, error);
    }));
}

Base::Task GameDataTransfer::Upload(Base::Bytes body, UploadCallback callback) {
    Util::OndrelRequest request(nullptr, UploadURL(), std::move(body));
    const Base::Task exchange = request.MakeRequest(false, 15);
    co_yield exchange;

    Error result;
    if (!request.Error().empty()) {
        result = Failure(Type::NetworkError, "Failed to transfer game data to the server: " + request.Error());
    } else {
        const std::string text = request.Text().value_or("");
        const std::optional<::Zarel::Util::JSONObject> answer = ::Zarel::Util::JSONObject::Parse(text);
        if (!answer)
            result = Failure(Type::ServerError, "Invalid response while transferring game data to the server");
        else if (answer->ContainsKey("error"))
            result =
                Failure(Type::ServerError, "Error transferring game data to the server: " + answer->OptString("error"));
    }
    if (callback)
        callback(result);
}

Base::Task GameDataTransfer::Download(Base::Bytes body, DownloadCallback callback) {
    Util::OndrelRequest request(nullptr, DownloadURL(), std::move(body));
    const Base::Task exchange = request.MakeRequest(false, 15);
    co_yield exchange;

    std::optional<Base::Bytes> data;
    const Error result =
        request.Error().empty()
            ? ReadGameData(request.Bytes(), data)
            : Failure(Type::NetworkError, "Failed to transfer game data from the server: " + request.Error());
    if (callback)
        callback(std::move(data), result);
}

std::int32_t GameDataTransfer::DayNumber(const Base::DateTime& date) {
    return date.DayOfYear() + 366 * date.Year() - 737'856;
}

bool GameDataTransfer::AutoTransferSaveGame() {
    Saving::AbstractSaveManager* const saveManager = Saving::AbstractSaveManager::AbstractInstance();
    if (!saveManager)
        return false;
    const std::int32_t today = DayNumber(::Zarel::Util::GameTime::Now());
    if (today < 0)
        return false;
    const int last = Motor::Preferences::GetInt(LastTransferDateKey, 0);
    if (last == 0 || today < last) {
        Motor::Preferences::SetInt(LastTransferDateKey, today);
        return false;
    }
    if (last == today)
        return false;
    const std::optional<std::string> saved = saveManager->SaveCurrentDataToString();
    if (!saved || saved->empty())
        return false;
    Motor::Preferences::SetInt(LastTransferDateKey, today);
    TransferToServer(Base::ToBytes(*saved), true, false, false, [today](const Error& error) {
        if (error.ErrorType != Type::NoError)
            Motor::Preferences::SetInt(LastTransferDateKey, today - 1);
    });
    return true;
}

}  // namespace Zarel::Ondrel
