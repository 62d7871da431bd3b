#pragma once

#include "foundation/notifications/Notification.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Zarel::Util {

/// The observer bus. Any thread may register, remove and post; handlers run on the posting thread, outside the lock.
///
///     center.AddObserver(this, &Table::OnHandBegin, "HandBegin", game);
///     center.PostNotification("CurrencySpent", this, Base::Dictionary{{"amount", 5}});
///
/// A registration keeps neither its observer nor its sender alive, and ends with either. An observer that may be
/// destroyed while another thread is posting to it must be owned by a `shared_ptr`: it then lasts for the call.
class NotificationCenter {
public:
    /// A name to listen for; none stands for every name.
    using NameFilter = std::optional<std::string_view>;

    /// What an error in a handler does once it has been logged.
    enum class OnError { Continue, Rethrow };

    static NotificationCenter& DefaultCenter();

    NotificationCenter();
    ~NotificationCenter();

    /// Adds a registration, even if there is one like it, and returns the observer. That must be `Trackable`, owned by
    /// a `shared_ptr` or `ObjectIdentity::OfClass`; any other, like an empty handler, raises `ArgumentError`.
    ObjectIdentity AddObserver(ObjectIdentity observer, NotificationHandler handler, NameFilter name,
                               ObjectIdentity sender = {}, OnError onError = OnError::Continue);

    /// The same for a method of the observer, which takes the notification or nothing.
    template <class Pointer, class Method>
        requires std::is_member_function_pointer_v<Method>
    ObjectIdentity AddObserver(const Pointer& observer, Method method, NameFilter name, ObjectIdentity sender = {},
                               OnError onError = OnError::Continue) {
        const auto call = [target = &*observer, method]([[maybe_unused]] const Notification& notification) {
            if constexpr (requires { (target->*method)(); })
                (target->*method)();
            else
                (target->*method)(notification);
        };
        return AddObserver(ObjectIdentity(observer), call, name, std::move(sender), onError);
    }

    /// Removes the observer's registrations; given a name or a sender, only those that were made for it.
    void RemoveObserver(const ObjectIdentity& observer, NameFilter name = {}, const ObjectIdentity& sender = {});

    /// Calls those who listen to everything, then to the name, then to the sender, then to both; each group in the
    /// order it registered. What handlers add or remove counts from the next post.
    void PostNotification(const Notification& notification);
    void PostNotification(std::string_view name, ObjectIdentity sender, Base::DictionaryPtr userInfo = {});
    void PostNotification(std::string_view name, ObjectIdentity sender, Base::Dictionary userInfo);

    /// At once on the main thread; from any other, in the dispatcher's next pump.
    void PostNotificationOnMainThread(Notification notification);
    void PostNotificationOnMainThread(std::string_view name, ObjectIdentity sender, Base::DictionaryPtr userInfo = {});
    void PostNotificationOnMainThread(std::string_view name, ObjectIdentity sender, Base::Dictionary userInfo);

private:
    std::shared_ptr<class ObserverTable> table;
};

}  // namespace Zarel::Util
