#pragma once

#include "base/Bytes.h"
#include "base/Delegate.h"

#include <optional>
#include <string>

namespace Zarel::Saving {

/// How the backend's game-data transfer ended.
struct TransferError {
    enum class Type { NoError, NetworkError, ServerError };

    Type ErrorType = Type::NoError;
    std::string Detail;
};

/// Where a recovery link reaches the backend, which the app connects. Until then nothing is downloaded: the link ends
/// in the unknown-error alert.
struct RecoveryHooks {
    using TransferCallback = Base::Delegate<void(std::optional<Base::Bytes> data, TransferError error)>;

    static RecoveryHooks& Instance();

    /// Downloads what is kept under the transfer code, and calls back once on the main thread.
    Base::Delegate<void(const std::string& gameDataKey, TransferCallback callback)> TransferFromServer =
        [](const std::string&, const TransferCallback& callback) {
            callback(std::nullopt, {TransferError::Type::NoError, "No transfer is connected"});
        };

    /// Opens this app's page in the store of the build's variation.
    Base::Action OpenStore = [] {};
};

}  // namespace Zarel::Saving
