#pragma once

#include "base/Bytes.h"
#include "base/Task.h"
#include "base/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Zarel::Ondrel {

/// Copies a saved game to the backend and fetches one back by its key. Each transfer is one task, started at once,
/// that calls its callback exactly once on the main thread: a transport failure, a stall included, is a
/// `NetworkError`, and an answer that says no or cannot be read is a `ServerError`. Without a running backend client
/// or a host, or with a request that cannot be written (a key longer than a text item holds), nothing is sent, and the
/// callback hears `NetworkError` in the next frame. Main thread.
class GameDataTransfer {
public:
    struct Error {
        enum class Type { NoError = 0, NetworkError = 1, ServerError = 2 };

        Error() = default;
        Error(Type type, std::optional<std::string> detail) : ErrorType(type), Detail(std::move(detail)) {}
        static Error NoError() { return {}; }

        Type ErrorType = Type::NoError;
        std::optional<std::string> Detail;  ///< None when there is no error.

        bool operator==(const Error&) const = default;
    };

    using UploadCallback = std::function<void(const Error&)>;
    using DownloadCallback = std::function<void(std::optional<Base::Bytes>, const Error&)>;

    static constexpr char LastTransferDateKey[] = "GameDataTransferLastAutoUploadDate";
    static constexpr std::uint8_t ResponseTypeGameData = 2;
    /// The message of an answer that holds no usable segment.
    static constexpr char NoDataSegment[] = "Invalid response while transferring game data from the server";

    static GameDataTransfer& Instance();

    static std::string UploadURL();
    static std::string DownloadURL();

    void TransferToServer(Base::Bytes data, bool dontReplaceData, bool shortExpirationDate, bool sendRecoveryLink,
                          UploadCallback callback);
    void TransferFromServer(std::string gameDataKey, DownloadCallback callback);

    /// The daily upload of the current saved game: none on the first day, nor after the clock went back, and a
    /// failed one is tried again at the next call. True when an upload was started.
    bool AutoTransferSaveGame();

    /// Day of the year + 366 x (year - 2016): it grows from day to day, with gaps at the ends of years.
    static std::int32_t DayNumber(const Base::DateTime& date);

private:
    static Base::Task Upload(Base::Bytes body, UploadCallback callback);
    static Base::Task Download(Base::Bytes body, DownloadCallback callback);
};

}  // namespace Zarel::Ondrel
