#pragma once

#include <cstdint>

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Ondrel {

/// The ids that one session-control answer carried; 0 for each that it did not.
struct SessionAnswerIds {
    std::uint64_t UserID = 0;
    std::uint64_t AppInstanceID = 0;
    std::int64_t AppConfigID = 0;  ///< Of the configuration it carried.

    /// Reads the user info of `Ondrel::SessionControlResponseNotification`. A value of the wrong kind counts as none.
    static SessionAnswerIds Of(const Util::Notification& note);
};

}  // namespace Zarel::Ondrel
