#pragma once

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/Reflection.h"
#include "base/Variant.h"

#include <optional>
#include <string>

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Ondrel {

/// Looks once a run, at the first configuration that arrives, for an "expired" section: then the version is out of
/// date, which "VersionExpired" announces and a dialog offers to update. A critical expiry leaves only the update,
/// and quits once it has been chosen. Main thread.
class VersionManager : public Base::Trackable {
public:
    static constexpr char VersionExpiredNotification[] = "VersionExpired";
    static constexpr char CriticalExpirationKey[] = "critical";
    static constexpr char DialogResultKey[] = "callback";
    static constexpr char TitleKey[] = "title";
    static constexpr char MessageKey[] = "message";
    static constexpr char UpdateButtonKey[] = "update";
    static constexpr char CancelButtonKey[] = "cancel";

    /// What "VersionExpired" carries under `DialogResultKey`: an observer that shows a dialog of its own answers
    /// through it, with the index of the button that was pressed. Only the first answer acts.
    class DialogResult {
    public:
        static void Describe(Base::TypeBuilder<DialogResult>& type);

        explicit DialogResult(Base::Delegate<void(int)> handler) : handler(std::move(handler)) {}

        void Invoke(int button);
        bool Finished() const { return finished; }

    private:
        Base::Delegate<void(int)> handler;
        bool finished = false;
    };

    /// The manager that waits for the first configuration; none before and after.
    static VersionManager* Instance();
    static void Initialize();

    void ConfigurationLoaded(const ::Zarel::Util::Notification& note);
    void FailVersionCheck(const Base::Dictionary& expired);

    /// A text, or from a dictionary of translations the one for the device's culture, its language, or English.
    static std::optional<std::string> GetLocalizedString(const Base::Variant* value,
                                                         std::optional<std::string> defaultValue);
    /// The message names the app as "this application".
    static std::optional<std::string> GetAppName() { return std::nullopt; }
};

}  // namespace Zarel::Ondrel
