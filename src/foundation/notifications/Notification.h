#pragma once

#include "base/Delegate.h"
#include "base/Variant.h"
#include "foundation/collections/ObjectIdentity.h"

#include <string>
#include <string_view>

namespace Zarel::Util {

/// What is posted to a `NotificationCenter`.
class Notification {
public:
    explicit Notification(std::string_view name, ObjectIdentity sender = {}, Base::DictionaryPtr userInfo = {});
    Notification(std::string_view name, ObjectIdentity sender, Base::Dictionary userInfo);

    std::string Name;
    ObjectIdentity Sender;         ///< Read it with `Sender.As<Class>()`, or compare it with a pointer.
    Base::DictionaryPtr UserInfo;  ///< May be null.

    std::string ToString() const;

private:
    std::shared_ptr<const void> pinnedSender;  ///< A shared sender lasts until a queued post has been delivered.
};

using NotificationHandler = Base::Delegate<void(const Notification&)>;

}  // namespace Zarel::Util
