/*
 * Builds the posted message and pins its sender for as long as the message or a copy of it lives.
 */
#include "foundation/notifications/Notification.h"

#include "base/text/Format.h"

namespace Zarel::Util {

// The pin is taken from the member, since the parameter has been moved from; Sender must therefore
// stay declared before pinnedSender.
Notification::Notification(std::string_view name, ObjectIdentity sender, Base::DictionaryPtr userInfo)
    : Name(name), Sender(std::move(sender)), UserInfo(std::move(userInfo)), pinnedSender(Sender.Pin()) {}

Notification::Notification(std::string_view name, ObjectIdentity sender, Base::Dictionary userInfo)
    : Notification(name, std::move(sender), std::make_shared<Base::Dictionary>(std::move(userInfo))) {}

std::string Notification::ToString() const {
    return Base::Format("[Notification: Name={0}, Sender={1}, UserInfo={2}]", Name, Sender, Base::Variant(UserInfo));
}

}  // namespace Zarel::Util
