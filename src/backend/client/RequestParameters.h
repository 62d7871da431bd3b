#pragma once

#include "base/Delegate.h"
#include "base/OrderedMap.h"
#include "base/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Util {
class ExtendedDataOutputStream;
class Notification;
}  // namespace Zarel::Util

namespace Zarel::Ondrel {

class AppInstance;
class AppInstanceManager;

/// How much a player spends or plays, as the backend sorts players.
enum class UserSizeCategory { None = 0, Minnow = 1, Fish = 2, Whale = 3 };

/// What a list of parameters is built for.
enum class RequestType { SessionControl = 0, ContentList = 1, GameDataTransfer = 2 };

/// The client's values that the backend receives with its requests: the ids it gave us, which are kept in
/// "RequestParameters.qmd", the app and the device, the player's categories and balances, and the app's own values.
/// Main thread.
class RequestParameters : public Base::Trackable {
public:
    using Parameters = Base::OrderedMap<std::string, std::string>;
    using ParametersPtr = std::shared_ptr<Parameters>;
    /// Adds the push token's parameters to a session-control list.
    using PushParametersSource = Base::Delegate<void(Parameters&)>;

    static constexpr char savedInfoFile[] = "RequestParameters.qmd";
    static constexpr int dataVersion1 = 1;
    static constexpr std::size_t FileBytes = 24;
    /// The key of the integrity report, and what its value may name.
    static constexpr char IntegrityKey[] = "integrity";

    /// Made on first use, from the file.
    static RequestParameters& Instance();

    /// The push manager's part of every session-control list; it outlives `ResetData`.
    static void SetPushParametersSource(PushParametersSource source);

    std::uint64_t UserID() const { return userID; }
    /// Also sets the formulas' variable "UserID".
    void SetUserID(std::uint64_t value);
    std::int64_t AppConfigID() const { return appConfigID; }
    void SetAppConfigID(std::int64_t value) { appConfigID = value; }

    std::string UserCategory;
    UserSizeCategory IAPCategory = UserSizeCategory::None;
    UserSizeCategory OfferwallCategory = UserSizeCategory::None;
    UserSizeCategory AdCategory = UserSizeCategory::None;
    UserSizeCategory SocialCategory = UserSizeCategory::None;
    std::optional<std::int32_t> PrimaryCurrencyLevel;
    std::optional<std::int32_t> SecondaryCurrencyLevel;
    bool Cheated = false;  ///< The design console has been shown. Never stored.

    /// The first dictionary given becomes the custom parameters itself, so that the caller's later changes show; later
    /// ones are copied into it.
    void SetParameters(ParametersPtr parameters);
    void SetParameter(const std::string& key, std::string value);

    /// Adds the rows for that kind of request, in their order; a key given again keeps its first place.
    void GetParametersForServer(RequestType requestType, Parameters& parameters,
                                const AppInstanceManager& manager) const;
    /// The pairs of texts, then an empty text. `manager` is the backend client's.
    void WriteParametersToStream(::Zarel::Util::ExtendedDataOutputStream& output, RequestType requestType,
                                 const AppInstanceManager& manager) const;

    /// A tracked currency's new balance, after a change of `delta` (0 when it was loaded).
    void UpdatePrimaryValue(int delta, int amount);
    void UpdateSecondaryValue(int delta, int amount);

    /// Forgets everything, the file included, and puts a fresh instance in this one's place.
    void ResetData();

    static std::int64_t Check(std::uint64_t userID, std::int64_t appConfigID);

private:
    struct Slot;

    RequestParameters() = default;
    void Initialize();
    void LoadInfoFromFile();
    void SaveInfoToFile() const;
    void ServerResponse(const ::Zarel::Util::Notification& note);
    void SetParameters(Parameters& parameters, const AppInstance& appInstance) const;
    void AddIntegrityReport(Parameters& parameters) const;
    static void Record(std::optional<std::int32_t>& level, bool& mismatch, int delta, int amount);

    std::uint64_t userID = 0;
    std::int64_t appConfigID = 0;
    ParametersPtr customParams;
    bool primaryMismatch = false;
    bool secondaryMismatch = false;
};

}  // namespace Zarel::Ondrel
