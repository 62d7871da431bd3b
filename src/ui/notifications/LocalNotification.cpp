/*
 * Converts a notification to and from the dictionary and JSON text that the plug-in uses, and
 * guards its changes. The constructor writes the fields directly, so a notification can start out
 * read-only; the setters go through `Writable`.
 */
#include "ui/notifications/LocalNotification.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/text/Format.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/time/TimeUtil.h"

namespace Zarel::Util {

LocalNotification::LocalNotification(const Base::Dictionary& dictionary, bool startReadonly) : readOnly(startReadonly) {
    using DictionaryExtensions::Get;
    fireDate = TimeUtil::ConvertMillisecondsSince1970ToDateTime(Get<std::int64_t>(dictionary, "fireDate"));
    title = Get(dictionary, "title", "");
    body = Get(dictionary, "body", "");
    repeatInterval = CalendarUnit{Get<std::int32_t>(dictionary, "repeatInterval")};
    // Missing extras read as `{}` and give an empty dictionary, while text that does not parse
    // leaves `userInfo` null.
    if (const auto extras = JSONObject::Parse(Get(dictionary, "extras", "{}")))
        userInfo = extras->ToDictionary();
}

Base::Dictionary LocalNotification::ToDictionary() const {
    // Truncated before it is scaled: 1500.9 seconds become 1500000 milliseconds, not 1500900.
    Base::Dictionary dictionary{
        {"fireDate", Base::Truncate<std::int64_t>(TimeUtil::ToSecondsSince1970(fireDate)) * 1000},
        {"title", title},
        {"body", body},
    };
    // The extras are JSON text inside the dictionary, as the constructor expects.
    if (userInfo)
        dictionary.Set("extras", JsonExtensions::ToJson(*userInfo));
    return dictionary;
}

std::string LocalNotification::ToJSON() const {
    return JsonExtensions::ToJson(ToDictionary());
}

std::string LocalNotification::ToString() const {
    return Base::Format("[LocalNotification: FireDate={0}, Title={1}, Body={2}, UserInfo={3}, ReadOnly={4}]", fireDate,
                        title, body, Base::Variant(userInfo), readOnly);
}

LocalNotification& LocalNotification::Writable() {
    // Raised before the setter assigns, so the field keeps its value.
    if (readOnly)
        throw Base::InvalidOperationError("Notification is read-only");
    return *this;
}

}  // namespace Zarel::Util
