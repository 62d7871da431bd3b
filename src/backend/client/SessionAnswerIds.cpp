/*
 * Picks three ids out of a session-control answer, two directly from its user info and the third
 * from inside the configuration entry.
 */
#include "backend/client/SessionAnswerIds.h"

#include "backend/AppConfig.h"
#include "backend/Ondrel.h"
#include "foundation/notifications/Notification.h"

namespace Zarel::Ondrel {
namespace {

// A missing key and a value that does not convert both give `T{}`, so a caller cannot tell either
// from a 0 that was sent.
template <class T>
T ValueOr0(const Base::Dictionary& info, std::string_view key) {
    const Base::Variant* value = info.Find(key);
    return value ? value->TryTo<T>().value_or(T{}) : T{};
}

}  // namespace

SessionAnswerIds SessionAnswerIds::Of(const Util::Notification& note) {
    if (!note.UserInfo)
        return {};
    const Base::Dictionary& info = *note.UserInfo;
    SessionAnswerIds ids{ValueOr0<std::uint64_t>(info, Ondrel::UserIDKey),
                         ValueOr0<std::uint64_t>(info, Ondrel::AppInstanceIDKey)};
    if (const Base::Variant* config = info.Find(Ondrel::AppConfigKey))
        if (const std::optional<AppConfig> received = config->TryTo<AppConfig>())
            ids.AppConfigID = received->appConfigID;
    return ids;
}

}  // namespace Zarel::Ondrel
